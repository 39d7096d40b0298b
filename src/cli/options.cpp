#include "cli/options.h"

#include <CLI/CLI.hpp>

#include "calendar/date.h"
#include "host/safe_text.h"

namespace {

// The parser's own messages name the option and may repeat its value: cut
// a little later than a value alone, so the option's name stays whole.
constexpr std::size_t LIBRARY_MESSAGE_CHARACTERS = 2 * ECHO_CHARACTERS + 40;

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
    "Backspace edits a typed line, Ctrl-Z suspends, Ctrl-L redraws the screen,\n"
    "Ctrl-C leaves at once.\n"
    "In a key file: printable characters are themselves, a line end is Enter,\n"
    "{Up} {Down} {Left} {Right} {Enter} {Esc} {Bksp} {Tab} {F1}..{F10} and\n"
    "{lbrace} name the other keys.\n"
    "\n"
    "Each command has its own help: zorvantic critical --help, and so on; the\n"
    "manual is zorvantic(1).\n"
    "\n"
    "Terminal: 80 columns by 25 rows (80x24 works too: a row that shows nothing\n"
    "is left out), a UTF-8 locale, and a font with box-drawing characters and\n"
    "braille for the charts. A terminal that shows sixel or kitty graphics gets\n"
    "the charts as the exact 640x200 picture, growing with the window\n"
    "(--graphics auto asks it at start-up; inside tmux or screen the charts are\n"
    "braille).\n"
    "\n"
    "Exit status:\n"
    "  0    the exit was confirmed (or --help, --version)\n"
    "  2    a usage error, or no usable terminal; a key file that cannot be\n"
    "       read or is over 1 MiB\n"
    "  3    the keys of a --keys file ran out before the program ended\n"
    "  4    the --dump file, its picture, the --png picture or a command's\n"
    "       output could not be written\n"    "  129  SIGHUP, or the terminal went away\n"
    "  130  Ctrl-C or SIGINT\n"
    "  143  SIGTERM";

constexpr const char* COMMAND_FOOTER =
    "Dates: YYYY-MM-DD, or as the prompts take them, D/M/YY or D/M/YYYY (a\n"
    "two-digit year means 19YY). --today YYYY-MM-DD works here too.\n"
    "\n"
    "Exit status: 0 done; 2 a usage error (nothing written); 4 the output or\n"
    "the picture could not be written.\n";

// Every option's value goes through here, so --opt value and --opt=value
// are both taken, a repeated option keeps its last value, and anything
// CLI11 does not recognise is reported in our own words.
void configure(CLI::App& app) {
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.allow_extras();
    app.footer(FOOTER);
    app.set_help_flag("-h,--help", "show this help and exit");
    app.get_formatter()->column_width(24);
}

}  // namespace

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

namespace {

constexpr std::int64_t DEFAULT_CRITICAL_DAYS = 200;
constexpr std::int64_t DEFAULT_VALUES_DAYS = 30;
// Far more than anyone asks for, and the day count stays within 32 bits.
constexpr std::int64_t MAX_DAYS = 100'000'000;

struct command_line {
    std::string today;
    std::string keys;
    std::string dump;
    std::string format = "text";
    std::int64_t days = -1;
};

// --birth and --start, the same on every command and on the interactive program.
void add_person_dates(CLI::App& app, options& values) {
    app.add_option("--birth", values.birth, "the birth date (YYYY-MM-DD, D/M/YY or D/M/YYYY),\nnot after today")
        ->type_name("DATE");
    app.add_option("--start", values.start, "the day counting starts from (default: today),\nnot before the birth date")
        ->type_name("DATE");
}

void add_format(CLI::App& app, command_line& line, const std::vector<std::string>& formats) {
    std::string names;
    for (const auto& name : formats) names += (names.empty() ? "" : "|") + name;
    app.add_option("--format", line.format, "the output: " + names + " (default text)")
        ->type_name("FORMAT")
        ->check(CLI::IsMember(formats).description(""));
}

void add_days(CLI::App& app, command_line& line, std::int64_t default_days) {
    app.add_option("--days", line.days, "how many days from the start date, the start\nincluded (default " +
                                            std::to_string(default_days) + ")")
        ->type_name("N")
        ->check(CLI::Range(std::int64_t{0}, MAX_DAYS).description(""));
}

CLI::App* add_command(CLI::App& app, const char* name, const char* description) {
    CLI::App* command = app.add_subcommand(name, description);
    // A command takes the program's own options too (--today above all).
    command->fallthrough();
    command->allow_extras();
    command->set_help_flag("-h,--help", "show this command's help and exit");
    command->get_formatter()->column_width(24);
    command->footer(COMMAND_FOOTER);
    return command;
}

output_format format_named(const std::string& name) {
    if (name == "csv") return output_format::csv;
    if (name == "json") return output_format::json;
    if (name == "ics") return output_format::ics;
    return output_format::text;
}

}  // namespace

parsed_options parse_options(int argc, const char* const* argv) {
    parsed_options parsed;
    options& values = parsed.values;
    command_line line;
    CLI::App app{DESCRIPTION, "zorvantic"};
    configure(app);

    auto* today = app.add_option("--today", line.today, "take this date as today instead of the host's date")
                      ->type_name("YYYY-MM-DD");
    auto* keys = app.add_option("--keys", line.keys,
                                "read the keys from FILE ('-' for standard input)\n"
                                "instead of the keyboard; no terminal is needed")
                     ->type_name("FILE");
    auto* dump = app.add_option("--dump", line.dump,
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
    app.add_option("--name", values.name, "answer the start-up dialog: the name (characters\n"
                                          "32..127, at most 79); with --birth, the program\n"
                                          "opens on the menu")
        ->type_name("NAME");
    add_person_dates(app, values);
    app.add_flag("--version", values.show_version, "show the version and exit");

    CLI::App* critical = add_command(app, "critical", "the days on which at least --min cycles are critical");
    add_person_dates(*critical, values);
    add_days(*critical, line, DEFAULT_CRITICAL_DAYS);
    critical->add_option("--min", values.min_critical, "how many cycles must be critical: 1, 2 or 3\n(default 1)")
        ->type_name("1|2|3")
        ->check(CLI::Range(1, 3).description(""));
    critical->add_option("--name", values.name, "the name the calendar's events carry (ics)")->type_name("NAME");
    add_format(*critical, line, {"text", "csv", "json", "ics"});

    CLI::App* triple = add_command(app, "triple", "the next day on which all three cycles are critical");
    add_person_dates(*triple, values);
    add_format(*triple, line, {"text", "json"});

    CLI::App* value_list = add_command(app, "values", "the three cycles' values in percent, day by day");
    add_person_dates(*value_list, values);
    add_days(*value_list, line, DEFAULT_VALUES_DAYS);
    add_format(*value_list, line, {"text", "csv", "json"});

    CLI::App* compat = add_command(app, "compat", "the compatibility percentages of two people");
    add_person_dates(*compat, values);
    compat->add_option("--with", values.with, "the second person's birth date")->type_name("DATE");
    add_format(*compat, line, {"text", "json"});

    CLI::App* chart = add_command(app, "chart", "the chart of the cycles (with --with, of two people)\nas PNG");
    add_person_dates(*chart, values);
    chart->add_option("--with", values.with, "draw the compatibility chart with this second\nbirth date")
        ->type_name("DATE");
    chart->add_option("--name", values.name, "the first name of the compatibility chart")->type_name("NAME");
    chart->add_option("--with-name", values.with_name, "the second name of the compatibility chart")
        ->type_name("NAME");
    chart->add_option("--png", values.chart_png_path, "write the picture to FILE")->type_name("FILE");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        values.show_help = true;
        parsed.help_text = app.help();
        return parsed;
    } catch (const CLI::ParseError& error) {
        // Its messages may repeat a value typed.
        parsed.error = cut_message(error.what(), LIBRARY_MESSAGE_CHARACTERS);
        return parsed;
    }

    std::vector<std::string> extras = app.remaining();
    if (!extras.empty()) {
        const std::string& first = extras.front();
        parsed.error = (first.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + quoted_echo(first);
        return parsed;
    }
    if (keys->count() > 0) values.keys_path = line.keys;
    if (dump->count() > 0) values.dump_path = line.dump;
    if (today->count() > 0) {
        values.today = parse_iso_date(line.today);
        if (!values.today) {
            parsed.error = "--today wants a date from 1800-01-01 on as YYYY-MM-DD, not " + quoted_echo(line.today);
            return parsed;
        }
    }
    if (png->count() > 0) values.png_path = png_path;
    if (graphics->count() > 0) {
        const std::optional<graphics_mode> named = graphics_mode_named(graphics_text);
        if (!named) {
            parsed.error = "--graphics wants auto, kitty, sixel, braille or blocks, not " + quoted_echo(graphics_text);
            return parsed;
        }
        values.graphics = *named;
    }
    if (values.dump_path && !values.keys_path) {
        parsed.error = "--dump works only with --keys";
        return parsed;
    }
    if (values.png_path && !values.keys_path) {
        parsed.error = "--png works only with --keys";
        return parsed;
    }

    const std::pair<CLI::App*, batch_command> commands[] = {
        {critical, batch_command::critical}, {triple, batch_command::triple}, {value_list, batch_command::values},
        {compat, batch_command::compat},     {chart, batch_command::chart},
    };
    for (const auto& [app_of_command, command] : commands)
        if (app_of_command->parsed()) values.command = command;
    values.format = format_named(line.format);
    values.days = line.days >= 0 ? line.days
                                 : values.command == batch_command::values ? DEFAULT_VALUES_DAYS : DEFAULT_CRITICAL_DAYS;

    const char* command_name = values.command == batch_command::none ? nullptr : app.get_subcommands().front()->get_name().c_str();
    if (command_name != nullptr && values.keys_path) {
        parsed.error = std::string("--keys is for the interactive program, not for ") + command_name;
    } else if (values.command == batch_command::none && (values.start || values.name) && !values.birth) {
        parsed.error = "--name and --start need --birth";
    } else if (values.command == batch_command::none && values.birth && !values.name) {
        parsed.error = "--birth needs --name to answer the start-up dialog";
    } else if (command_name != nullptr && !values.birth) {
        parsed.error = std::string(command_name) + " needs --birth";
    } else if (values.command == batch_command::compat && !values.with) {
        parsed.error = "compat needs --with, the second birth date";
    } else if (values.command == batch_command::chart && values.chart_png_path.empty()) {
        parsed.error = "chart needs --png FILE";
    }
    return parsed;
}
