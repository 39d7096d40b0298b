#include "cli/option_syntax.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "cli/option_wants.h"
#include "os/safe_text.h"
#include "texts/language.h"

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

constexpr const char* PEOPLE_DESCRIPTION =
    "The people book: names and birth dates kept between runs, so that\n"
    "--person NAME stands for --name NAME --birth DATE on the program and on\n"
    "every command, and --with-person NAME for --with (and --with-name).\n";

constexpr const char* PEOPLE_FOOTER =
    "The book is one text file, $XDG_DATA_HOME/zorvantic/people.txt\n"
    "(~/.local/share/zorvantic/people.txt without XDG_DATA_HOME): one person a\n"
    "line, 'YYYY-MM-DD NAME', and 'default NAME' for the person the program\n"
    "starts with; lines starting with # are comments. It may be edited by hand.\n"
    "--today YYYY-MM-DD takes that date as today.\n"
    "\n"
    "Exit status: 0 done; 2 a usage error, a name there already or not there,\n"
    "or a book that cannot be read whole (nothing is changed); 4 the book or\n"
    "the output could not be written (the book is as it was).\n";

constexpr const char* DATES_FOOTER =
    "Dates: YYYY-MM-DD (years 1800 to 32767, four or five digits), or as the\n"
    "prompts take them, D/M/YY or D/M/YYYY (a two-digit year means 19YY).\n"
    "--today YYYY-MM-DD takes that date as today.\n"
    "\n";

// Every option's value goes through here, so --opt value and --opt=value
// are both taken, a repeated option keeps its last value, and anything
// CLI11 does not recognise is reported in our own words.
void configure(CLI::App& app) {
    app.description(DESCRIPTION);
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.allow_extras();
    app.footer(FOOTER);
    app.set_help_flag("-h,--help", "show this help and exit");
    app.get_formatter()->column_width(24);
}

// --birth, --person and --start, the same on every command that counts days
// and on the interactive program.
void add_person_dates(CLI::App& app, typed_options& typed, bool with_start = true, bool with_name = false) {
    app.add_option("--birth", typed.birth, "the birth date, not after today")->type_name("DATE");
    app.add_option("--person", typed.person,
                   with_name ? "a person of the people book: the name and birth\ndate, in place of --name and --birth"
                             : "a person of the people book: the birth date, in\nplace of --birth")
        ->type_name("NAME");
    if (with_start)
        app.add_option("--start", typed.start, "the day counting starts from (default: today),\nnot before the birth date")
            ->type_name("DATE");
}

// --language on the program and on every command: the screens' language,
// the names and headings of a command's text and calendar, the chart's
// labels. `what` says which of them the help is for.
void add_language(CLI::App& app, typed_options& typed, const char* what) {
    std::string codes;
    for (const char* code : LANGUAGE_CODES) codes += (codes.empty() ? "" : "|") + std::string(code);
    app.add_option("--language", typed.language,
                   std::string("the language of ") + what + ": " + codes + "\n(default " + LANGUAGE_CODES[0] +
                       ", or ZORVANTIC_LANGUAGE)")
        ->type_name("LANG");
}

void add_format(CLI::App& app, typed_options& typed, const command_entry& entry, const char* by_default = "text") {
    app.add_option("--format", typed.format,
                   "the output: " + joined(format_names(entry), " or ") + " (default " + by_default + ")")
        ->type_name("FORMAT");
}

void add_days(CLI::App& app, typed_options& typed, std::int64_t default_days) {
    app.add_option("--days", typed.days, "how many days from the start date, the start\nincluded (default " +
                                             std::to_string(default_days) + ", at most 100000000)")
        ->type_name("N");
}

// A command of the program, or of the people book: it takes the program's
// own options too (--today above all), through its parent; those it has
// no use for are refused after the parse.
CLI::App* add_subcommand_of(CLI::App& parent, const char* name, const char* summary, const std::string& footer) {
    CLI::App* command = parent.add_subcommand(name, summary);
    command->fallthrough();
    command->allow_extras();
    command->set_help_flag("-h,--help", "show this command's help and exit");
    command->get_formatter()->column_width(24);
    command->footer(footer);
    return command;
}

CLI::App* add_command(CLI::App& app, const command_entry& entry) {
    if (entry.command == batch_command::people) {
        // The summary heads its help and stands in the program's list; the
        // longer words go below the options.
        CLI::App* people =
            add_subcommand_of(app, entry.name, entry.summary, std::string(PEOPLE_DESCRIPTION) + "\n" + PEOPLE_FOOTER);
        people->require_subcommand(0, 1);
        return people;
    }
    return add_subcommand_of(app, entry.name, entry.summary,
                             std::string(DATES_FOOTER) + "Exit status: 0 done; 2 a usage error (nothing written);\n4 " +
                                 entry.written + " could not be written.\n");
}

// people add, list, remove and default, in the order of PEOPLE_ACTIONS.
void declare_people(CLI::App& people, const command_entry& entry, typed_options& typed) {
    // Taken as on every command, though the book holds names and dates alone.
    add_language(people, typed, "the other commands' words");
    for (const people_entry& action : PEOPLE_ACTIONS) {
        CLI::App& command = *add_subcommand_of(people, action.name, action.summary, PEOPLE_FOOTER);
        switch (action.action) {
            case people_action::add:
                command.add_option("name", typed.book_name, "the name (any letters, at most 200 bytes)")->type_name("NAME");
                command.add_option("--birth", typed.birth, "the birth date, not after today: YYYY-MM-DD,\nD/M/YY or D/M/YYYY")
                    ->type_name("DATE");
                command.add_flag("--replace", typed.replace, "change the date of a name already there");
                break;
            case people_action::list: add_format(command, typed, entry); break;
            case people_action::remove:
                command.add_option("name", typed.book_name, "the name")->type_name("NAME");
                break;
            case people_action::set_default:
                command.add_option("name", typed.book_name, "a name of the book")->type_name("NAME");
                command.add_flag("--none", typed.no_default, "no default: the program asks at start-up");
                break;
        }
    }
}

void declare_program(CLI::App& app, typed_options& typed) {
    app.add_option("--today", typed.today, "take this date as today instead of the host's date")->type_name("YYYY-MM-DD");
    app.add_option("--keys", typed.keys,
                   "read the keys from FILE ('-' for standard input)\n"
                   "instead of the keyboard; no terminal is needed")
        ->type_name("FILE");
    app.add_option("--dump", typed.dump,
                   "with --keys: write the screen to PATH when the keys\n"
                   "run out or at exit (PATH.pbm too in graphics mode)")
        ->type_name("PATH");
    app.add_option("--png", typed.png,
                   "with --keys: write the screen as a PNG picture to PATH\n"
                   "when the keys run out or at exit ('-' for standard\n"
                   "output; 640x200 for a chart, 640x400 for a text screen)")
        ->type_name("PATH");
    app.add_option("--size", typed.size,
                   "with --png: the chart's picture scaled to WxH, or 4:3\n"
                   "for the 640x480 the PC's monitor showed")
        ->type_name("WxH");
    app.add_option("--graphics", typed.graphics,
                   "how the charts are shown: auto (ask the terminal),\n"
                   "kitty or sixel (the exact picture), braille, or\n"
                   "blocks (for fonts without braille); default auto")
        ->type_name("MODE");
    app.add_option("--picture-limit", typed.picture_limit,
                   "the largest sixel image a terminal that does not\n"
                   "tell it draws (default 1000x1000, xterm's own, or\n"
                   "ZORVANTIC_PICTURE_LIMIT)")
        ->type_name("WxH");
    app.add_option("--name", typed.name, "answer the start-up dialog: the name (characters\n"
                                         "32..127, at most 79); with --birth, the program\n"
                                         "opens on the menu")
        ->type_name("NAME");
    add_person_dates(app, typed, true, true);
    app.add_flag("--version", typed.version, "show the version and exit");
    add_language(app, typed, "the screens and their help");
}

void declare_command(CLI::App& command, const command_entry& entry, typed_options& typed) {
    switch (entry.command) {
        case batch_command::critical:
            add_person_dates(command, typed, true, true);
            add_days(command, typed, DEFAULT_CRITICAL_DAYS);
            command.add_option("--min", typed.min, "how many cycles must be critical: 1, 2 or 3\n(default 1)")
                ->type_name("1|2|3");
            command.add_option("--name", typed.name, "the name the calendar's events carry (ics)")->type_name("NAME");
            add_format(command, typed, entry);
            add_language(command, typed, "the text and the calendar");
            break;
        case batch_command::triple:
            add_person_dates(command, typed);
            add_format(command, typed, entry);
            add_language(command, typed, "the text");
            break;
        case batch_command::values:
            add_person_dates(command, typed);
            add_days(command, typed, DEFAULT_VALUES_DAYS);
            add_format(command, typed, entry);
            add_language(command, typed, "the text");
            break;
        case batch_command::compat:
            // The percentages depend on the two birth dates alone: no --start.
            add_person_dates(command, typed, false);
            command.add_option("--with", typed.with, "the second person's birth date")->type_name("DATE");
            command.add_option("--with-person", typed.with_person, "a person of the people book, in place of --with")
                ->type_name("NAME");
            add_format(command, typed, entry);
            add_language(command, typed, "the text");
            break;
        case batch_command::chart:
            add_person_dates(command, typed, true, true);
            command.add_option("--with", typed.with, "draw the compatibility chart with this second\nbirth date")
                ->type_name("DATE");
            command.add_option("--name", typed.name, "the first name of the compatibility chart")->type_name("NAME");
            command.add_option("--with-name", typed.with_name, "the second name of the compatibility chart")
                ->type_name("NAME");
            command.add_option("--with-person", typed.with_person,
                               "a person of the people book, in place of\n"
                               "--with and --with-name")
                ->type_name("NAME");
            command.add_option("--png", typed.chart_png, "write the picture to FILE ('-' for stdout, not a\nterminal)")
                ->type_name("FILE");
            add_format(command, typed, entry, "text, or png\nwith --png");
            command.add_option("--width", typed.width,
                               "the text's columns, 80 to 2048 (default 80);\n"
                               "the chart grows to keep the screen's shape")
                ->type_name("N");
            command.add_option("--size", typed.size,
                               "the picture scaled to WxH, or 4:3 for the 640x480\n"
                               "the PC's monitor showed (default: the exact 640x200)")
                ->type_name("WxH");
            add_language(command, typed, "the chart's labels");
            break;
        case batch_command::people: declare_people(command, entry, typed); break;
        case batch_command::none: break;
    }
}

// The commands' own parsers, in the order of COMMANDS.
struct command_parsers {
    CLI::App* of[std::size(COMMANDS)];
};

// The program's options and its commands declared on `app`, each bound to
// its field of `typed`, which must outlive the parse.
command_parsers declare_options(CLI::App& app, typed_options& typed) {
    configure(app);
    declare_program(app, typed);
    command_parsers parsers{};
    for (std::size_t i = 0; i < std::size(COMMANDS); ++i) {
        parsers.of[i] = add_command(app, COMMANDS[i]);
        declare_command(*parsers.of[i], COMMANDS[i], typed);
    }
    return parsers;
}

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

std::vector<std::string> given_names(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options())
        if (option->count() > 0) names.push_back(option->get_name());
    return names;
}

// Which options were given where, once the parse is through. A people
// command's options are its own and those of people it falls through to.
void note_what_was_given(const CLI::App& app, const CLI::App* command, const CLI::App* action,
                         read_command_line& line) {
    line.program_given = given_names(app);
    line.extras = app.remaining(true);
    if (command == nullptr) return;
    line.command_given = given_names(*command);
    if (action != nullptr)
        for (const std::string& name : given_names(*action)) line.command_given.push_back(name);
    for (const std::string& name : line.program_given) {
        if (name == "--today" || name == "--help" || name == "--version") continue;
        if (command->get_option_no_throw(name) == nullptr) line.unused_by_command.push_back(name);
    }
}

}  // namespace

read_command_line read_options(int argc, const char* const* argv) {
    read_command_line line;
    CLI::App app{"", "zorvantic"};
    const command_parsers parsers = declare_options(app, line.typed);
    const CLI::App* command = nullptr;
    const CLI::App* action = nullptr;
    const auto find_command = [&] {
        for (std::size_t i = 0; i < std::size(COMMANDS); ++i)
            if (parsers.of[i]->parsed()) {
                command = parsers.of[i];
                line.command = &COMMANDS[i];
            }
        if (command == nullptr) return;
        for (const CLI::App* found : command->get_subcommands())
            for (const people_entry& entry : PEOPLE_ACTIONS)
                if (found->get_name() == entry.name) {
                    action = found;
                    line.people = &entry;
                }
    };
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        find_command();
        line.help_asked = true;
        line.help_text = app.help();
        return line;
    } catch (const CLI::ParseError& error) {
        find_command();
        line.refusal = our_words_for(error);
        return line;
    }
    find_command();
    note_what_was_given(app, command, action, line);
    return line;
}
