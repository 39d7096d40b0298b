/*
 * Turns the command line into a parsed_options value without printing or exiting. CLI11 gathers
 * the option texts into local strings; after the parse they are checked and copied into the
 * result's fields. A failure comes back as text in parsed.error, and the help as text in
 * parsed.help_text, so the caller looks at error before it uses the values.
 */
#include "host/options.h"

#include <CLI/CLI.hpp>

#include "calendar/date.h"

namespace {

constexpr const char* DESCRIPTION =
    "Body cycles (physical 23 days, emotional 28, intellectual 33) on an emulated PC\n"
    "screen in the terminal. The screens and their texts are in Russian.\n";

// What the generated option list cannot say: the keys, how dates are typed,
// the terminal needed and every exit status.
constexpr const char* FOOTER =
    "Dates at the prompts are typed as D/M/YY or D/M/YYYY (1/3/43 or 1/3/1943);\n"
    "a two-digit year means 19YY. Birth years run from 1800 to 32767.\n"
    "\n"
    "Keys: Up/Down or a digit move the menu highlight, Enter runs the entry,\n"
    "Backspace edits a typed line, Ctrl-C leaves at once.\n"
    "In a key file: printable characters are themselves, a line end is Enter,\n"
    "{Up} {Down} {Left} {Right} {Enter} {Esc} {Bksp} {Tab} {F1}..{F10} and\n"
    "{lbrace} name the other keys.\n"
    "\n"
    "Terminal: at least 80 columns by 25 rows, a UTF-8 locale, and a font with\n"
    "box-drawing characters and braille for the charts. A terminal that shows\n"
    "sixel or kitty graphics gets the charts as the exact 640x200 picture,\n"
    "growing with the window (--graphics auto asks it at start-up; inside tmux\n"
    "or screen the charts are braille).\n"
    "\n"
    "Exit status:\n"
    "  0    the exit was confirmed (or --help, --version)\n"
    "  2    a usage error, or no usable terminal; a key file that cannot be\n"
    "       read or is over 1 MiB\n"
    "  3    the keys of a --keys file ran out before the program ended\n"
    "  4    the --dump file, its picture or the --png picture could not be written\n"
    "  129  SIGHUP, or the terminal went away\n"
    "  130  Ctrl-C or SIGINT\n"
    "  143  SIGTERM";

// Every option's value goes through here, so --opt value and --opt=value
// are both taken, a repeated option keeps its last value, and anything
// CLI11 does not recognise is reported in our own words.
void configure(CLI::App& app) {
    // CLI11 copies these defaults into an option when it is added, so they must be set before the
    // first add_option.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // Unknown arguments then stay in app.remaining() instead of making the parse throw;
    // parse_options words the error from there.
    app.allow_extras();
    app.footer(FOOTER);
    app.set_help_flag("-h,--help", "show this help and exit");
    app.get_formatter()->column_width(24);
}

}  // namespace

// Checks the shape first, then the digits, then the calendar through date_check; text failing at
// one stage gives nullopt. The length test comes first because it makes the fixed positions below
// valid to index.
std::optional<system_date> parse_iso_date(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // Reads digits at a fixed place, already known to be digits: for "1987-03-12", number(5, 2)
    // goes 0, then 3. Four digits give at most 9999, so the cast to 16 bits loses nothing.
    const auto number = [&](int at, int digits) {
        int value = 0;
        for (int k = 0; k < digits; ++k) value = value * 10 + (text[at + k] - '0');
        return static_cast<std::int16_t>(value);
    };
    // The text runs year, month, day, so the pieces are taken from back to front: "1987-03-12"
    // gives 12, 3, 1987.
    date_rec date = {number(8, 2), number(5, 2), number(0, 4), 0, 0};
    if (date_check(date) != 0) return std::nullopt;
    return system_date{date.day, date.month, date.year};
}

parsed_options parse_options(int argc, const char* const* argv) {
    parsed_options parsed;
    // A reference into the result, so what is written through it is also there on the early
    // returns.
    options& values = parsed.values;
    CLI::App app{DESCRIPTION, "zorvantic"};
    configure(app);

    // CLI11 keeps references to these strings and fills them during the parse, so they must stay
    // alive until it is done.
    std::string today_text;
    std::string keys_path;
    std::string dump_path;
    auto* today = app.add_option("--today", today_text, "take this date as today instead of the host's date")
                      ->type_name("YYYY-MM-DD");
    auto* keys = app.add_option("--keys", keys_path,
                                "read the keys from FILE ('-' for standard input)\n"
                                "instead of the keyboard; no terminal is needed")
                     ->type_name("FILE");
    auto* dump = app.add_option("--dump", dump_path,
                                "with --keys: write the screen to PATH when the keys\n"
                                "run out or at exit (PATH.pbm too in graphics mode)")
                     ->type_name("PATH");
    std::string png_path;
    std::string graphics_text;
    auto* png = app.add_option("--png", png_path,
                               "with --keys: write the screen as a PNG picture to PATH\n"
                               "when the keys run out or at exit (640x200 for a chart,\n"
                               "640x400 for a text screen)")
                    ->type_name("PATH");
    auto* graphics = app.add_option("--graphics", graphics_text,
                                    "how the charts are shown: auto (ask the terminal),\n"
                                    "kitty or sixel (the exact picture), braille, or\n"
                                    "blocks (for fonts without braille); default auto")
                         ->type_name("MODE");
    // Bound straight to the result, unlike the options above, because a flag needs no check or
    // conversion.
    app.add_flag("--version", values.show_version, "show the version and exit");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a kind of ParseError, so its handler stands first; in the other
        // order a request for help would come back as an error. The text is made here because app
        // does not outlive this function.
        values.show_help = true;
        parsed.help_text = app.help();
        return parsed;
    } catch (const CLI::ParseError& error) {
        parsed.error = error.what();
        return parsed;
    }

    const std::vector<std::string> extras = app.remaining();
    if (!extras.empty()) {
        // Only the first leftover is reported. A leading dash chooses the wording: "--foo" is an
        // unknown option, "foo" an unexpected argument.
        const std::string& first = extras.front();
        parsed.error = (first.rfind("-", 0) == 0 ? "unknown option '" : "unexpected argument '") + first + "'";
        return parsed;
    }
    // count() tells an option that was given from one that was not, which the string alone cannot
    // do when the given value is empty. An option left out keeps its field unset.
    if (keys->count() > 0) values.keys_path = keys_path;
    if (dump->count() > 0) values.dump_path = dump_path;
    if (today->count() > 0) {
        values.today = parse_iso_date(today_text);
        // An empty result here means the text was refused, since this branch runs only when the
        // option was given. Without --today the field stays empty and no error is set.
        if (!values.today) {
            parsed.error = "--today wants a date from 1800-01-01 on as YYYY-MM-DD, not '" + today_text + "'";
            return parsed;
        }
    }
    if (png->count() > 0) values.png_path = png_path;
    if (graphics->count() > 0) {
        const std::optional<graphics_mode> named = graphics_mode_named(graphics_text);
        if (!named) {
            parsed.error = "--graphics wants auto, kitty, sixel, braille or blocks, not '" + graphics_text + "'";
            return parsed;
        }
        values.graphics = *named;
    }
    // Checked last, when keys_path is settled, so the order of the options on the command line
    // does not matter. With both --dump and --png but no --keys, the second message replaces the
    // first.
    if (values.dump_path && !values.keys_path) parsed.error = "--dump works only with --keys";
    if (values.png_path && !values.keys_path) parsed.error = "--png works only with --keys";
    return parsed;
}
