#include "cli/option_syntax.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "cli/option_table.h"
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

constexpr const char* REMIND_FOOTER =
    "remind tells of the critical days from today: today's, tomorrow's and as\n"
    "many days' more as --days asks, one line each, nothing when there are\n"
    "none. --notify sends them as a desktop notification too (notify-send).\n"
    "remind install --at HH:MM has a systemd user timer do that every day at\n"
    "that time, a day the machine was off told at the next start; without a\n"
    "user manager it prints the crontab line that does the same.\n"
    "--today YYYY-MM-DD takes that date as today.\n"
    "\n"
    "Exit status: 0 done (whether or not a day was critical); 2 a usage\n"
    "error, a name not in the people book, or no reminder to uninstall;\n"
    "4 the lines, the notification or the units could not be written or sent.\n";

// Stands at the head of every command's footer, where add_command puts the exit statuses after it.
constexpr const char* DATES_FOOTER =
    "Dates: YYYY-MM-DD (years 1800 to 32767, four or five digits), or as the\n"
    "prompts take them, D/M/YY or D/M/YYYY (a two-digit year means 19YY).\n"
    "--today YYYY-MM-DD takes that date as today.\n"
    "\n";

// Every option's value goes through here, so --opt value and --opt=value
// are both taken, a repeated option keeps its last value, and anything
// CLI11 does not recognise is reported in our own words.
void configure(CLI::App& app) {
    // Has to run before any option or command is declared: CLI11 copies the option defaults at the
    // moment an option is added, so a policy set later would miss those already there.
    app.description(DESCRIPTION);
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // Without this CLI11 would throw at the first unknown word. Now it is kept, and
    // app.remaining() hands it over after the parse.
    app.allow_extras();
    app.footer(FOOTER);
    app.set_help_flag("-h,--help", "show this help and exit");
    app.get_formatter()->column_width(24);
}

// The help line of an option where it is taken, its {words} filled in from
// the command (none for the program).
std::string help_of(const option_row& row, std::uint32_t scope, const command_entry* entry) {
    std::string text;
    for (const option_help& help : row.help)
        if (help.text != nullptr && (help.scopes & scope) != 0) {
            text = help.text;
            break;
        }
    std::string codes;
    for (const char* code : LANGUAGE_CODES) codes += (codes.empty() ? "" : "|") + std::string(code);
    const auto fill = [&](const std::string& word, const std::string& value) {
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + value.size()))
            text.replace(at, word.size(), value);
    };
    fill("{codes}", codes);
    fill("{default_code}", LANGUAGE_CODES[0]);
    if (entry != nullptr) {
        fill("{formats}", joined(format_names(*entry), " or "));
        fill("{days}", std::to_string(entry->default_days));
        fill("{language}", entry->language_what);
    }
    return text;
}

// Where an option's value is typed: a text, a text that may be absent, or
// a flag; chart --png has a field of its own, apart from the program's.
std::string* text_field(option_id id, std::uint32_t scope, typed_options& typed) {
    switch (id) {
        case option_id::today: return &typed.today;
        case option_id::keys: return &typed.keys;
        case option_id::dump: return &typed.dump;
        case option_id::png: return scope == on_chart ? &typed.chart_png : &typed.png;
        case option_id::size: return &typed.size;
        case option_id::graphics: return &typed.graphics;
        case option_id::picture_limit: return &typed.picture_limit;
        case option_id::days: return &typed.days;
        case option_id::min: return &typed.min;
        case option_id::format: return &typed.format;
        case option_id::width: return &typed.width;
        case option_id::language: return &typed.language;
        case option_id::at: return &typed.at;
        default: return nullptr;
    }
}
std::optional<std::string>* optional_field(option_id id, typed_options& typed) {
    switch (id) {
        case option_id::name: return &typed.name;
        case option_id::birth: return &typed.birth;
        case option_id::person: return &typed.person;
        case option_id::start: return &typed.start;
        case option_id::with: return &typed.with;
        case option_id::with_person: return &typed.with_person;
        case option_id::with_name: return &typed.with_name;
        default: return nullptr;
    }
}
bool* flag_field(option_id id, typed_options& typed) {
    switch (id) {
        case option_id::version: return &typed.version;
        case option_id::replace: return &typed.replace;
        case option_id::no_default: return &typed.no_default;
        case option_id::notify: return &typed.notify;
        default: return nullptr;
    }
}

// The options of the table taken where `scope` says, on `app`.
void declare_scope(CLI::App& app, std::uint32_t scope, const command_entry* entry, typed_options& typed) {
    for (const option_row& row : OPTIONS) {
        if ((row.scopes & scope) == 0) continue;
        const std::string help = help_of(row, scope, entry);
        if (row.value == nullptr) {
            app.add_flag(row.name, *flag_field(row.id, typed), help);
        } else if (row.id == option_id::alarm) {
            // The one option given as often as there are values.
            app.add_option(row.name, typed.alarms, help)
                ->type_name(row.value)
                ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                ->expected(1)
                ->allow_extra_args(false);
        } else if (std::string* text = text_field(row.id, scope, typed)) {
            app.add_option(row.name, *text, help)->type_name(row.value);
        } else {
            app.add_option(row.name, *optional_field(row.id, typed), help)->type_name(row.value);
        }
    }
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
    if (entry.command == batch_command::remind) {
        CLI::App* remind = add_subcommand_of(app, entry.name, entry.summary, std::string(REMIND_FOOTER));
        remind->require_subcommand(0, 1);
        return remind;
    }
    return add_subcommand_of(app, entry.name, entry.summary,
                             std::string(DATES_FOOTER) + "Exit status: 0 done; 2 a usage error (nothing written);\n4 " +
                                 entry.written + " could not be written.\n");
}

// people add, list, remove and default, in the order of PEOPLE_ACTIONS: the
// NAME that add, remove and default take, and their options.
void declare_people(CLI::App& people, const command_entry& entry, typed_options& typed) {
    declare_scope(people, on_people, &entry, typed);
    for (const people_entry& action : PEOPLE_ACTIONS) {
        CLI::App& command = *add_subcommand_of(people, action.name, action.summary, PEOPLE_FOOTER);
        switch (action.action) {
            case people_action::add:
                command.add_option("name", typed.book_name, "the name (any letters, at most 200 bytes)")->type_name("NAME");
                break;
            case people_action::remove: command.add_option("name", typed.book_name, "the name")->type_name("NAME"); break;
            case people_action::set_default:
                command.add_option("name", typed.book_name, "a name of the book")->type_name("NAME");
                break;
            case people_action::list: break;
        }
        declare_scope(command, scope_of(action.action), &entry, typed);
    }
}

// remind install, uninstall and list, each with its own options alone.
void declare_remind(CLI::App& remind, const command_entry& entry, typed_options& typed) {
    declare_scope(remind, on_remind, &entry, typed);
    for (const remind_entry& action : REMIND_ACTIONS) {
        CLI::App& command = *add_subcommand_of(remind, action.name, action.summary, REMIND_FOOTER);
        declare_scope(command, scope_of(action.action), &entry, typed);
    }
}

// The commands' own parsers, in the order of COMMANDS.
struct command_parsers {
    // Plain pointers into `app`, which owns the parsers, so they are good only while it lives. An
    // index here is the same index in COMMANDS, and read_options relies on that to find the table
    // entry.
    CLI::App* of[std::size(COMMANDS)];
};

// Declaring an option costs the parser thousands of instructions, more
// than the rest of a short command's run: a run declares the command its
// arguments name and no other. The command is the first word that is no
// option's value, as the parser will read it; the help, which lists every
// command, declares them all.
struct declared_commands {
    bool all = false;
    const command_entry* only = nullptr;
};
declared_commands commands_to_declare(int argc, const char* const* argv) {
    declared_commands declared;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "-h" || word == "--help") return {true, nullptr};
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") break;
        if (word.rfind('-', 0) == 0) {
            if (word.find('=') == std::string_view::npos)
                for (const option_row& row : OPTIONS)
                    if (row.value != nullptr && word == row.name) ++i;  // its value follows
            continue;
        }
        for (const command_entry& entry : COMMANDS)
            if (word == entry.name) declared.only = &entry;
        break;
    }
    return declared;
}

// The program's options and the commands `declared` says declared on `app`,
// each bound to its field of `typed`, which must outlive the parse.
command_parsers declare_options(CLI::App& app, typed_options& typed, const declared_commands& declared) {
    configure(app);
    declare_scope(app, on_program, nullptr, typed);
    command_parsers parsers{};
    for (std::size_t i = 0; i < std::size(COMMANDS); ++i) {
        if (!declared.all && declared.only != &COMMANDS[i]) continue;
        parsers.of[i] = add_command(app, COMMANDS[i]);
        if (COMMANDS[i].command == batch_command::people)
            declare_people(*parsers.of[i], COMMANDS[i], typed);
        else if (COMMANDS[i].command == batch_command::remind)
            declare_remind(*parsers.of[i], COMMANDS[i], typed);
        else
            declare_scope(*parsers.of[i], scope_of(COMMANDS[i].command), &COMMANDS[i], typed);
    }
    return parsers;
}

// The option a CLI11 refusal is about: its messages start "--name: ".
std::string refused_option(const std::string& message) {
    // Both tests are needed: "--days: ..." gives "--days", while a message that does not begin
    // with two dashes, or has no colon, gives "" and so falls to the general sentence.
    const std::size_t colon = message.find(':');
    if (message.rfind("--", 0) != 0 || colon == std::string::npos) return "";
    return message.substr(0, colon);
}

std::string our_words_for(const CLI::ParseError& error) {
    const std::string option = refused_option(error.what());
    if (option == "--help") return option + " takes no value";
    for (const option_row& row : OPTIONS)
        if (option == row.name && row.value == nullptr) return option + " takes no value";
    for (const option_row& row : OPTIONS)
        if (option == row.name && row.value != nullptr) return option + " wants " + row.wants + "; none was given";
    // Its messages may repeat a value typed.
    return "the command line cannot be read: " + cut_message(error.what(), LIBRARY_MESSAGE_CHARACTERS);
}

// Lists the options of this one parser, not those of its commands. A long name comes back with its
// dashes, "--help" rather than "-h", which is the form the judging compares with.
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
        // Taken wherever they stand.
        if (name == option_name(option_id::today) || name == option_name(option_id::version) || name == "--help")
            continue;
        if (command->get_option_no_throw(name) == nullptr) line.unused_by_command.push_back(name);
    }
}

}  // namespace

read_command_line read_options(int argc, const char* const* argv) {
    read_command_line line;
    // --version alone needs no parser: the answer is read as the parser
    // would read it, without the cost of declaring one.
    if (argc == 2 && std::string_view(argv[1]) == option_name(option_id::version)) {
        line.typed.version = true;
        return line;
    }
    CLI::App app{"", "zorvantic"};
    const command_parsers parsers = declare_options(app, line.typed, commands_to_declare(argc, argv));
    const CLI::App* command = nullptr;
    const CLI::App* action = nullptr;
    const auto find_command = [&] {
        for (std::size_t i = 0; i < std::size(COMMANDS); ++i)
            if (parsers.of[i] != nullptr && parsers.of[i]->parsed()) {
                command = parsers.of[i];
                line.command = &COMMANDS[i];
            }
        if (command == nullptr) return;
        // The command's own command, of those its table lists.
        const auto find_action = [&](const auto& actions, auto& taken) {
            for (const CLI::App* found : command->get_subcommands())
                for (const auto& entry : actions)
                    if (found->get_name() == entry.name) {
                        action = found;
                        taken = &entry;
                    }
        };
        if (line.command->command == batch_command::people) find_action(PEOPLE_ACTIONS, line.people);
        if (line.command->command == batch_command::remind) find_action(REMIND_ACTIONS, line.remind);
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
