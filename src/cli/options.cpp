#include "cli/options.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "calendar/date.h"
#include "calendar/iso_date.h"
#include "os/safe_text.h"
#include "os/whole_files.h"

namespace {

// The parser's own messages name the option and may repeat its value: cut
// a little later than a value alone, so the option's name stays whole.
constexpr std::size_t LIBRARY_MESSAGE_CHARACTERS = 2 * ECHO_CHARACTERS + 40;

constexpr const char* DESCRIPTION =
    "Body cycles (physical 23 days, emotional 28, intellectual 33) on an emulated PC\n"
    "screen in the terminal. The screens and their texts are in Russian, or in\n"
    "English with --language en.\n";

// What the generated option list cannot say: the keys, how dates are typed,
// the terminal needed and every exit status.
constexpr const char* FOOTER =
    "Dates at the prompts are typed as D/M/YY or D/M/YYYY (1/3/43 or 1/3/1943);\n"
    "a two-digit year means 19YY. Options take YYYY-MM-DD too. Years run from\n"
    "1800 to 32767.\n"
    "\n"
    "Keys: Up/Down or a digit move the menu highlight, Enter runs the entry,\n"
    "Backspace edits a typed line, Ctrl-Z suspends, Ctrl-L redraws the screen,\n"
    "Ctrl-C leaves at once.\n"
    "In a key file: printable characters are themselves, a line end is Enter,\n"
    "{Up} {Down} {Left} {Right} {Enter} {Esc} {Bksp} {Tab} {F1}..{F10} and\n"
    "{lbrace} name the other keys.\n"
    "\n"
    "Each command has its own help: zorvantic critical --help, and so on; the\n"
    "manual is zorvantic(1). zorvantic people --help tells of the people book.\n"
    "\n"
    "Terminal: 80 columns by 25 rows (80x24 works too: a row that shows nothing\n"
    "is left out), a UTF-8 locale, and a font with box-drawing characters and\n"
    "braille for the charts, which grow with the window. A terminal that shows\n"
    "sixel or kitty graphics gets them as the exact 640x200 picture, growing\n"
    "likewise (--graphics auto asks it at start-up; inside tmux or screen the\n"
    "charts are braille).\n"
    "\n"
    "Exit status:\n"
    "  0    the exit was confirmed (or --help, --version)\n"
    "  2    a usage error, or no usable terminal; a key file that cannot be\n"
    "       read or is over 1 MiB; a name not in the people book, or a book\n"
    "       that does not read\n"
    "  3    the keys of a --keys file ran out before the program ended\n"
    "  4    the --dump file, its picture, the --png picture, a command's\n"
    "       output, the help or the version could not be written\n"
    "  129  SIGHUP, or the terminal went away\n"
    "  130  Ctrl-C or SIGINT\n"
    "  141  the reader of standard output went away (SIGPIPE)\n"
    "  143  SIGTERM\n"
    "  128+N  any other signal N that ends a program (SIGQUIT 131, SIGUSR1 138),\n"
    "       the terminal given back first";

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
    const std::optional<date_rec> date = iso_date(text);
    if (!date) return std::nullopt;
    return system_date{date->day, date->month, date->year};
}

std::string refuse_date(const char* option, const std::string& text, bool iso_only) {
    const auto numbers = iso_date_numbers(text);
    const bool out_of_range = numbers && ((*numbers)[0] < FIRST_YEAR || (*numbers)[0] > LAST_YEAR);
    if (out_of_range)
        return std::string(option) + " wants a date from 1800-01-01 to 32767-12-31, not " + quoted_echo(text);
    return std::string(option) + " wants a date as " +
           (iso_only ? "YYYY-MM-DD" : "YYYY-MM-DD, D/M/YY or D/M/YYYY") + " (years 1800 to 32767), not " + quoted_echo(text);
}

namespace {

constexpr std::int64_t DEFAULT_CRITICAL_DAYS = 200;
constexpr std::int64_t DEFAULT_VALUES_DAYS = 30;
// Far more than anyone asks for, and the day count stays within 32 bits.
constexpr std::int64_t MAX_DAYS = 100'000'000;
constexpr const char* DAYS_WANTED = "a whole number from 0 to 100000000";

// Every value is taken as it was typed and judged here, so each refusal
// names the option and what it wants in the words of this program.
struct command_line {
    std::string today;
    std::string keys;
    std::string dump;
    std::string png;
    std::string size;
    std::string graphics;
    std::string picture_limit;
    std::string format = "text";
    std::string width;
    std::string days;
    std::string min;
    std::string language;
};

constexpr char SIZE_WANTED[] = "WxH (each 1 to 8192) or 4:3";
constexpr char LIMIT_WANTED[] = "WxH, each 1 to 8192";
// The chart in text: as wide as the screen at least, and no wider than the
// widest terminal the program draws in.
constexpr int NARROWEST_CHART = 80;
constexpr int WIDEST_CHART = 2048;
constexpr char WIDTH_WANTED[] = "a whole number of columns from 80 to 2048";

// What an option given without its value wanted.
struct option_want {
    const char* name;
    const char* wants;
};
constexpr option_want OPTION_WANTS[] = {
    {"--today", "a date as YYYY-MM-DD"},
    {"--keys", "a key file ('-' for standard input)"},
    {"--dump", "the path to write the screen to"},
    {"--png", "the path to write the picture to"},
    {"--size", SIZE_WANTED},
    {"--graphics", "auto, kitty, sixel, braille or blocks"},
    {"--picture-limit", LIMIT_WANTED},
    {"--width", WIDTH_WANTED},
    {"--name", "a name"},
    {"--with-name", "a name"},
    {"--person", "a name of the people book"},
    {"--with-person", "a name of the people book"},
    {"--birth", "a date"},
    {"--start", "a date"},
    {"--with", "the second birth date"},
    {"--days", DAYS_WANTED},
    {"--min", "1, 2 or 3"},
    {"--format", "the name of an output format"},
    {"--language", "ru or en"},
};

// The option a CLI11 refusal is about: its messages start "--name: ".
std::string refused_option(const std::string& message) {
    const std::size_t colon = message.find(':');
    if (message.rfind("--", 0) != 0 || colon == std::string::npos) return "";
    return message.substr(0, colon);
}

std::string our_words_for(const CLI::ParseError& error) {
    const std::string option = refused_option(error.what());
    if (option == "--help" || option == "--version") return option + " takes no value";
    for (const option_want& want : OPTION_WANTS)
        if (option == want.name) return option + " wants " + want.wants + "; none was given";
    // Its messages may repeat a value typed.
    return "the command line cannot be read: " + cut_message(error.what(), LIBRARY_MESSAGE_CHARACTERS);
}

// --birth and --start, the same on every command that counts days and on
// the interactive program.
void add_person_dates(CLI::App& app, options& values, bool with_start = true, bool with_name = false) {
    app.add_option("--birth", values.birth, "the birth date, not after today")->type_name("DATE");
    app.add_option("--person", values.person,
                   with_name ? "a person of the people book: the name and birth\ndate, in place of --name and --birth"
                             : "a person of the people book: the birth date, in\nplace of --birth")
        ->type_name("NAME");
    if (with_start)
        app.add_option("--start", values.start, "the day counting starts from (default: today),\nnot before the birth date")
            ->type_name("DATE");
}

std::string joined(const std::vector<std::string>& names, const char* last_separator) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? last_separator : ", ") + names[i];
    return out;
}

struct command_formats {
    CLI::App* app;
    std::vector<std::string> names;
};

// --language on the program and on every command: the screens' language,
// the names and headings of a command's text and calendar, the chart's
// labels. `what` says which of them the help is for.
CLI::Option* add_language(CLI::App& app, command_line& line, const char* what) {
    std::string codes;
    for (const char* code : LANGUAGE_CODES) codes += (codes.empty() ? "" : "|") + std::string(code);
    return app.add_option("--language", line.language,
                          std::string("the language of ") + what + ": " + codes + "\n(default " + LANGUAGE_CODES[0] +
                              ", or ZORVANTIC_LANGUAGE)")
        ->type_name("LANG");
}

CLI::Option* add_format(CLI::App& app, command_line& line, const std::vector<std::string>& formats,
                        const char* by_default = "text") {
    return app.add_option("--format", line.format, "the output: " + joined(formats, " or ") + " (default " + by_default + ")")
        ->type_name("FORMAT");
}

CLI::Option* add_days(CLI::App& app, command_line& line, std::int64_t default_days) {
    return app.add_option("--days", line.days, "how many days from the start date, the start\nincluded (default " +
                                            std::to_string(default_days) + ", at most 100000000)")
        ->type_name("N");
}

constexpr const char* DATES_FOOTER =
    "Dates: YYYY-MM-DD (years 1800 to 32767, four or five digits), or as the\n"
    "prompts take them, D/M/YY or D/M/YYYY (a two-digit year means 19YY).\n"
    "--today YYYY-MM-DD takes that date as today.\n"
    "\n";

CLI::App* add_command(CLI::App& app, const char* name, const char* description, const char* written) {
    CLI::App* command = app.add_subcommand(name, description);
    // A command takes the program's own options too (--today above all);
    // those it has no use for are refused after the parse.
    command->fallthrough();
    command->allow_extras();
    command->set_help_flag("-h,--help", "show this command's help and exit");
    command->get_formatter()->column_width(24);
    command->footer(std::string(DATES_FOOTER) + "Exit status: 0 done; 2 a usage error (nothing written);\n4 " + written +
                    " could not be written.\n");
    return command;
}

output_format format_named(const std::string& name) {
    if (name == "csv") return output_format::csv;
    if (name == "json") return output_format::json;
    if (name == "ics") return output_format::ics;
    return output_format::text;
}

// A whole number of digits alone, at most `most`.
std::optional<std::int64_t> whole_number(const std::string& text, std::int64_t most) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > most) return std::nullopt;
    return value;
}

// The interactive program's options that no command takes.
bool interactive_only(const std::string& name) {
    return name == "--keys" || name == "--dump" || name == "--png" || name == "--graphics" || name == "--size" ||
           name == "--picture-limit";
}

// Two of the files a run reads and writes that are one file: the key file
// would be overwritten by the dump, or one output by another. Standard
// input and output count as the file they are redirected from or to
// (`--keys - <screen --dump screen`). "" when all differ.
std::string files_named_twice(const options& values) {
    struct named_file {
        std::string option;
        std::string path;
        int standard_fd;  // -1, or the stream "-" names
    };
    std::vector<named_file> named;
    if (values.keys_path) named.push_back({"--keys", *values.keys_path, *values.keys_path == "-" ? STDIN_FILENO : -1});
    if (values.dump_path) {
        named.push_back({"--dump", *values.dump_path, -1});
        named.push_back({"--dump's picture", *values.dump_path + ".pbm", -1});
    }
    if (values.png_path) named.push_back({"--png", *values.png_path, *values.png_path == "-" ? STDOUT_FILENO : -1});
    const auto one_file = [](const named_file& a, const named_file& b) {
        if (a.standard_fd >= 0 && b.standard_fd >= 0) return false;
        if (a.standard_fd >= 0) return names_open_file(b.path, a.standard_fd);
        if (b.standard_fd >= 0) return names_open_file(a.path, b.standard_fd);
        return same_file(a.path, b.path);
    };
    for (std::size_t i = 0; i < named.size(); ++i)
        for (std::size_t j = i + 1; j < named.size(); ++j)
            if (one_file(named[i], named[j])) {
                const named_file& shown = named[j].standard_fd >= 0 ? named[i] : named[j];
                const std::string first = named[i].standard_fd == STDIN_FILENO ? "--keys - (standard input)"
                                                                                : named[i].option;
                const std::string second = named[j].standard_fd == STDOUT_FILENO ? "--png - (standard output)"
                                                                                 : named[j].option;
                return first + " and " + second + " name the same file, " + quoted_echo(shown.path);
            }
    return "";
}

// chart writes a picture with --png, else the text; each format refuses
// the other's options, and the names are the compatibility chart's.
std::string judge_chart_output(options& values, const command_line& line, bool format_given, bool width_given,
                               bool size_given) {
    const bool png_given = !values.chart_png_path.empty();
    const bool png = format_given ? line.format == "png" : png_given;
    if (png && !png_given) return "chart --format png needs --png FILE";
    if (!png && png_given) return "--png is for chart --format png, not text";
    if (png && width_given) return "--width is for chart --format text, not png";
    if (!png && size_given) return "--size is for chart --format png, not text";
    const bool second = values.with || values.with_person;
    if (!second && values.name) return "chart takes --name only with --with: the names are the compatibility chart's";
    if (!second && values.with_name) return "chart takes --with-name only with --with";
    if (width_given) {
        const auto width = whole_number(line.width, WIDEST_CHART);
        if (!width || *width < NARROWEST_CHART) return std::string("--width wants ") + WIDTH_WANTED + ", not " + quoted_echo(line.width);
        values.chart_width = static_cast<int>(*width);
    }
    return "";
}

}  // namespace

std::string refusal_line(const std::string& error, const std::string& command) {
    return "zorvantic: " + printable(error) + " (see zorvantic " + (command.empty() ? "" : command + " ") + "--help)\n";
}

std::optional<language> language_named(const std::string& code) {
    for (int i = 0; i < LANGUAGES; ++i)
        if (code == LANGUAGE_CODES[i]) return static_cast<language>(i);
    return std::nullopt;
}

parsed_options parse_options(int argc, const char* const* argv, const char* language_variable,
                             const char* picture_limit_variable) {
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
    auto* png = app.add_option("--png", line.png,
                               "with --keys: write the screen as a PNG picture to PATH\n"
                               "when the keys run out or at exit ('-' for standard\n"
                               "output; 640x200 for a chart, 640x400 for a text screen)")
                    ->type_name("PATH");
    auto* size = app.add_option("--size", line.size,
                                "with --png: the chart's picture scaled to WxH, or 4:3\n"
                                "for the 640x480 the PC's monitor showed")
                     ->type_name("WxH");
    auto* graphics = app.add_option("--graphics", line.graphics,
                                    "how the charts are shown: auto (ask the terminal),\n"
                                    "kitty or sixel (the exact picture), braille, or\n"
                                    "blocks (for fonts without braille); default auto")
                         ->type_name("MODE");
    auto* picture_limit = app.add_option("--picture-limit", line.picture_limit,
                                         "the largest sixel image a terminal that does not\n"
                                         "tell it draws (default 1000x1000, xterm's own, or\n"
                                         "ZORVANTIC_PICTURE_LIMIT)")
                              ->type_name("WxH");
    app.add_option("--name", values.name, "answer the start-up dialog: the name (characters\n"
                                          "32..127, at most 79); with --birth, the program\n"
                                          "opens on the menu")
        ->type_name("NAME");
    add_person_dates(app, values, true, true);
    app.add_flag("--version", values.show_version, "show the version and exit");
    std::vector<CLI::Option*> language_options = {add_language(app, line, "the screens and their help")};

    CLI::App* critical =
        add_command(app, "critical", "the days on which at least --min cycles are critical", "the output");
    add_person_dates(*critical, values, true, true);
    const CLI::Option* critical_days = add_days(*critical, line, DEFAULT_CRITICAL_DAYS);
    const CLI::Option* min = critical->add_option("--min", line.min, "how many cycles must be critical: 1, 2 or 3\n(default 1)")
        ->type_name("1|2|3");
    critical->add_option("--name", values.name, "the name the calendar's events carry (ics)")->type_name("NAME");
    add_format(*critical, line, {"text", "csv", "json", "ics"});
    language_options.push_back(add_language(*critical, line, "the text and the calendar"));

    CLI::App* triple = add_command(app, "triple", "the next day on which all three cycles are critical", "the output");
    add_person_dates(*triple, values);
    add_format(*triple, line, {"text", "json"});
    language_options.push_back(add_language(*triple, line, "the text"));

    CLI::App* value_list = add_command(app, "values", "the three cycles' values in percent, day by day", "the output");
    add_person_dates(*value_list, values);
    const CLI::Option* values_days = add_days(*value_list, line, DEFAULT_VALUES_DAYS);
    add_format(*value_list, line, {"text", "csv", "json"});
    language_options.push_back(add_language(*value_list, line, "the text"));

    // The percentages depend on the two birth dates alone: no --start.
    CLI::App* compat = add_command(app, "compat", "the compatibility percentages of two people", "the output");
    add_person_dates(*compat, values, false);
    compat->add_option("--with", values.with, "the second person's birth date")->type_name("DATE");
    compat->add_option("--with-person", values.with_person, "a person of the people book, in place of --with")
        ->type_name("NAME");
    add_format(*compat, line, {"text", "json"});
    language_options.push_back(add_language(*compat, line, "the text"));

    CLI::App* chart = add_command(app, "chart", "the chart, in braille or as PNG (two people: --with)",
                                  "the picture or the text");
    add_person_dates(*chart, values, true, true);
    chart->add_option("--with", values.with, "draw the compatibility chart with this second\nbirth date")
        ->type_name("DATE");
    chart->add_option("--name", values.name, "the first name of the compatibility chart")->type_name("NAME");
    chart->add_option("--with-name", values.with_name, "the second name of the compatibility chart")
        ->type_name("NAME");
    chart->add_option("--with-person", values.with_person, "a person of the people book, in place of\n"
                                                           "--with and --with-name")
        ->type_name("NAME");
    chart->add_option("--png", values.chart_png_path, "write the picture to FILE ('-' for stdout, not a\nterminal)")
        ->type_name("FILE");
    const CLI::Option* chart_format = add_format(*chart, line, {"text", "png"}, "text, or png\nwith --png");
    const CLI::Option* chart_width = chart->add_option("--width", line.width,
                                                       "the text's columns, 80 to 2048 (default 80);\n"
                                                       "the chart grows to keep the screen's shape")
                                         ->type_name("N");
    auto* chart_size = chart->add_option("--size", line.size,
                                         "the picture scaled to WxH, or 4:3 for the 640x480\n"
                                         "the PC's monitor showed (default: the exact 640x200)")
                           ->type_name("WxH");
    language_options.push_back(add_language(*chart, line, "the chart's labels"));

    const command_formats commands[] = {
        {critical, {"text", "csv", "json", "ics"}}, {triple, {"text", "json"}}, {value_list, {"text", "csv", "json"}},
        {compat, {"text", "json"}},                  {chart, {"text", "png"}},
    };
    const batch_command command_kinds[] = {batch_command::critical, batch_command::triple, batch_command::values,
                                           batch_command::compat, batch_command::chart};
    const command_formats* given_command = nullptr;
    const auto find_command = [&] {
        for (std::size_t i = 0; i < std::size(commands); ++i)
            if (commands[i].app->parsed()) {
                given_command = &commands[i];
                values.command = command_kinds[i];
            }
        if (given_command != nullptr) parsed.help_command = given_command->app->get_name();
    };

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        find_command();
        values.show_help = true;
        parsed.help_text = app.help();
        return parsed;
    } catch (const CLI::ParseError& error) {
        find_command();
        parsed.error = our_words_for(error);
        return parsed;
    }
    find_command();
    // --version answers whatever else is given, as --help does (a wrong
    // ZORVANTIC_LANGUAGE included): both are how a user finds out what to give.
    if (values.show_version) return parsed;
    const std::string command_name = parsed.help_command;

    std::vector<std::string> extras = app.remaining();
    if (!extras.empty()) {
        const std::string& first = extras.front();
        parsed.error = (first.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + quoted_echo(first);
        return parsed;
    }
    // An option a command falls through to the program with, which the
    // command has no use for, is refused rather than quietly left unused.
    if (given_command != nullptr) {
        for (const CLI::Option* option : app.get_options()) {
            const std::string name = option->get_name();
            if (option->count() == 0 || name == "--today" || name == "--help" || name == "--version") continue;
            if (given_command->app->get_option_no_throw(name) != nullptr) continue;
            if (interactive_only(name))
                parsed.error = name + " is for the interactive program, not for " + command_name;
            else if (values.command == batch_command::compat && name == "--start")
                parsed.error = "compat takes no --start: its percentages depend on the two birth dates alone";
            else
                parsed.error = command_name + " takes no " + name;
            return parsed;
        }
    }
    if (keys->count() > 0) values.keys_path = line.keys;
    if (dump->count() > 0) values.dump_path = line.dump;
    if (today->count() > 0) {
        values.today = parse_iso_date(line.today);
        if (!values.today) {
            parsed.error = refuse_date("--today", line.today, true);
            return parsed;
        }
    }
    bool language_given = false;
    for (const CLI::Option* option : language_options) language_given = language_given || option->count() > 0;
    std::vector<std::string> codes(std::begin(LANGUAGE_CODES), std::end(LANGUAGE_CODES));
    if (language_given) {
        const std::optional<language> named = language_named(line.language);
        if (!named) {
            parsed.error = "--language wants " + joined(codes, " or ") + ", not " + quoted_echo(line.language);
            return parsed;
        }
        values.screen_language = *named;
    } else if (language_variable != nullptr && *language_variable != '\0') {
        const std::optional<language> named = language_named(language_variable);
        if (!named) {
            parsed.error = "ZORVANTIC_LANGUAGE wants " + joined(codes, " or ") + ", not " + quoted_echo(language_variable);
            return parsed;
        }
        values.screen_language = *named;
    }
    if (png->count() > 0) values.png_path = line.png;
    if (size->count() > 0 || chart_size->count() > 0) {
        const std::optional<picture_size> named = picture_size_named(line.size);
        if (!named) {
            parsed.error = std::string("--size wants ") + SIZE_WANTED + ", not " + quoted_echo(line.size);
            return parsed;
        }
        values.png_size = *named;
    }
    if (picture_limit->count() > 0) {
        const std::optional<picture_size> named = pixel_limit_named(line.picture_limit);
        if (!named) {
            parsed.error = std::string("--picture-limit wants ") + LIMIT_WANTED + ", not " + quoted_echo(line.picture_limit);
            return parsed;
        }
        values.picture_limit = *named;
    } else if (picture_limit_variable != nullptr && *picture_limit_variable != '\0' &&
               values.command == batch_command::none) {
        const std::optional<picture_size> named = pixel_limit_named(picture_limit_variable);
        if (!named) {
            parsed.error = std::string("ZORVANTIC_PICTURE_LIMIT wants ") + LIMIT_WANTED + ", not " +
                           quoted_echo(picture_limit_variable);
            return parsed;
        }
        values.picture_limit = *named;
    }
    if (graphics->count() > 0) {
        const std::optional<graphics_mode> named = graphics_mode_named(line.graphics);
        if (!named) {
            parsed.error = "--graphics wants auto, kitty, sixel, braille or blocks, not " + quoted_echo(line.graphics);
            return parsed;
        }
        values.graphics = *named;
    }
    if (values.dump_path && *values.dump_path == "-") {
        // A graphics screen's dump is two files, PATH and PATH.pbm beside
        // it: standard output cannot hold them apart.
        parsed.error = "--dump wants a file's path, not '-': a chart's dump is two files, PATH and PATH.pbm "
                       "(--png - writes the picture to standard output; ./- names a file called -)";
        return parsed;
    }
    if (values.dump_path && !values.keys_path) {
        parsed.error = "--dump works only with --keys";
        return parsed;
    }
    if (values.png_path && !values.keys_path) {
        parsed.error = "--png works only with --keys";
        return parsed;
    }
    if (size->count() > 0 && !values.png_path) {
        parsed.error = "--size works only with --png";
        return parsed;
    }
    parsed.error = files_named_twice(values);
    if (!parsed.error.empty()) return parsed;

    if (given_command != nullptr && !given_command->names.empty()) {
        const auto& names = given_command->names;
        if (std::find(names.begin(), names.end(), line.format) == names.end()) {
            parsed.error = "--format wants " + joined(names, " or ") + ", not " + quoted_echo(line.format);
            return parsed;
        }
    }
    values.format = format_named(line.format);
    values.days = values.command == batch_command::values ? DEFAULT_VALUES_DAYS : DEFAULT_CRITICAL_DAYS;
    if (critical_days->count() > 0 || values_days->count() > 0) {
        const auto days = whole_number(line.days, MAX_DAYS);
        if (!days) {
            parsed.error = std::string("--days wants ") + DAYS_WANTED + ", not " + quoted_echo(line.days);
            return parsed;
        }
        values.days = *days;
    }
    if (min->count() > 0) {
        const auto cycles = whole_number(line.min, 3);
        if (!cycles || *cycles < 1) {
            parsed.error = "--min wants 1, 2 or 3, not " + quoted_echo(line.min);
            return parsed;
        }
        values.min_critical = static_cast<std::int16_t>(*cycles);
    }

    if (values.person && (values.birth || values.name)) {
        parsed.error = std::string("--person stands for --name and --birth: give it or ") +
                       (values.birth ? "--birth" : "--name") + ", not both";
    } else if (values.with_person && (values.with || values.with_name)) {
        parsed.error = std::string("--with-person stands for --with") +
                       (values.command == batch_command::chart ? " and --with-name" : "") + ": give it or " +
                       (values.with ? "--with" : "--with-name") + ", not both";
    } else if (values.command == batch_command::none && (values.start || values.name) && !values.birth &&
               !values.person) {
        parsed.error = "--name and --start need --birth";
    } else if (values.command == batch_command::none && values.birth && !values.name) {
        parsed.error = "--birth needs --name to answer the start-up dialog";
    } else if (values.command != batch_command::none && !values.birth && !values.person) {
        parsed.error = command_name + " needs --birth (or --person)";
    } else if (values.command == batch_command::compat && !values.with && !values.with_person) {
        parsed.error = "compat needs --with, the second birth date (or --with-person)";
    } else if (values.command == batch_command::chart) {
        parsed.error = judge_chart_output(values, line, chart_format->count() > 0, chart_width->count() > 0,
                                          chart_size->count() > 0);
    }
    return parsed;
}
