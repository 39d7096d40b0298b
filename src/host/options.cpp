#include "host/options.h"

#include <cstring>

#include "calendar/date.h"

const char USAGE_TEXT[] =
    "Usage: zorvantic [OPTION]...\n"
    "Body cycles (physical 23 days, emotional 28, intellectual 33) in the terminal.\n"
    "\n"
    "Options:\n"
    "  --today YYYY-MM-DD  take this date as today instead of the host's date\n"
    "  --keys FILE         read the keys from FILE ('-' for standard input)\n"
    "                      instead of the keyboard; no terminal is needed\n"
    "  --dump PATH         with --keys: write the screen to PATH when the keys\n"
    "                      run out or at exit (PATH.pbm too in graphics mode)\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n"
    "\n"
    "Keys: Up/Down or a digit move the menu highlight, Enter runs the entry,\n"
    "Backspace edits a typed line, Ctrl-C leaves at once.\n"
    "In a key file: printable characters are themselves, a line end is Enter,\n"
    "{Up} {Down} {Left} {Right} {Enter} {Esc} {Bksp} {Tab} {F1}..{F10} and\n"
    "{lbrace} name the other keys.\n"
    "\n"
    "Exit status: 0 normally, 2 for a usage or terminal error (a key file that\n"
    "cannot be read or is over 1 MiB included), 3 when the keys of a --keys file\n"
    "ran out before the program ended, 4 when the --dump file or its picture\n"
    "could not be written.\n";

std::optional<system_date> parse_iso_date(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const auto number = [&](int at, int digits) {
        int value = 0;
        for (int k = 0; k < digits; ++k) value = value * 10 + (text[at + k] - '0');
        return static_cast<std::int16_t>(value);
    };
    date_rec date = {number(8, 2), number(5, 2), number(0, 4), 0, 0};
    if (date_check(date) != 0) return std::nullopt;
    return system_date{date.day, date.month, date.year};
}

parsed_options parse_options(int argc, const char* const* argv) {
    parsed_options parsed;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (argument == "--help" || argument == "-h") {
            parsed.values.show_help = true;
        } else if (argument == "--version") {
            parsed.values.show_version = true;
        } else if (argument == "--keys" || argument == "--dump" || argument == "--today") {
            const auto given = value();
            if (!given) {
                parsed.error = "option " + argument + " needs a value";
                return parsed;
            }
            if (argument == "--keys") parsed.values.keys_path = *given;
            if (argument == "--dump") parsed.values.dump_path = *given;
            if (argument == "--today") {
                parsed.values.today = parse_iso_date(*given);
                if (!parsed.values.today) {
                    parsed.error = "--today wants a date from 1800-01-01 on as YYYY-MM-DD, not '" + *given + "'";
                    return parsed;
                }
            }
        } else {
            parsed.error = "unknown option '" + argument + "'";
            return parsed;
        }
    }
    if (parsed.values.dump_path && !parsed.values.keys_path) parsed.error = "--dump works only with --keys";
    return parsed;
}
