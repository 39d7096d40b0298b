#include "cli/people_options.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstring>
#include <iostream>

#include "batch/people_commands.h"
#include "cli/options.h"
#include "cli/person_arguments.h"
#include "os/clock.h"
#include "os/exit_status.h"
#include "os/safe_text.h"
#include "people/book.h"
#include "people/book_place.h"

namespace {

constexpr const char* PEOPLE_DESCRIPTION =
    "The people book: names and birth dates kept between runs, so that\n"
    "--person NAME stands for --name NAME --birth DATE on the program and on\n"
    "every command, and --with-person NAME for --with (and --with-name).\n";

constexpr const char* PEOPLE_FOOTER =
    "The book is one text file, $XDG_DATA_HOME/zorvantic/people.txt\n"
    "(~/.local/share/zorvantic/people.txt without XDG_DATA_HOME): one person a\n"
    "line, 'YYYY-MM-DD NAME', and 'default NAME' for the person the program\n"
    "starts with; lines starting with # are comments. It may be edited by hand.\n"
    "\n"
    "Exit status: 0 done; 2 a usage error, a name there already or not there,\n"
    "or a book that cannot be read whole (nothing is changed); 4 the book or\n"
    "the output could not be written (the book is as it was).\n";

CLI::App* add_people_command(CLI::App& people, const char* name, const char* description) {
    CLI::App* command = people.add_subcommand(name, description);
    command->set_help_flag("-h,--help", "show this command's help and exit");
    command->get_formatter()->column_width(24);
    command->footer(PEOPLE_FOOTER);
    return command;
}

}  // namespace

bool asks_for_people(int argc, const char* const* argv) { return argc >= 2 && std::strcmp(argv[1], "people") == 0; }

parsed_people_options parse_people_options(int argc, const char* const* argv) {
    parsed_people_options parsed;
    people_request& request = parsed.request;
    std::string today;
    std::string birth;
    std::string format = "text";
    bool none = false;

    CLI::App people{PEOPLE_DESCRIPTION, "zorvantic people"};
    people.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    people.set_help_flag("-h,--help", "show this help and exit");
    people.get_formatter()->column_width(24);
    people.footer(PEOPLE_FOOTER);
    people.require_subcommand(0, 1);

    CLI::App* add = add_people_command(people, "add", "keep a person's birth date under a name");
    add->add_option("name", request.name, "the name (any letters, at most 200 bytes)")->type_name("NAME");
    auto* birth_option = add->add_option("--birth", birth, "the birth date, not after today: YYYY-MM-DD,\nD/M/YY or D/M/YYYY")
                             ->type_name("DATE");
    add->add_flag("--replace", request.replace, "change the date of a name already there");
    auto* today_option = add->add_option("--today", today, "take this date as today")->type_name("YYYY-MM-DD");

    CLI::App* list = add_people_command(people, "list", "the people of the book, the default marked *");
    list->add_option("--format", format, "the output: text, csv or json (default text)")->type_name("FORMAT");

    CLI::App* remove = add_people_command(people, "remove", "take a person out of the book");
    remove->add_option("name", request.name, "the name")->type_name("NAME");

    CLI::App* chosen = add_people_command(people, "default", "the person the program starts with");
    std::string default_name;
    auto* default_option = chosen->add_option("name", default_name, "a name of the book")->type_name("NAME");
    chosen->add_flag("--none", none, "no default: the program asks at start-up");

    const auto command_name = [&]() -> std::string {
        for (CLI::App* command : {add, list, remove, chosen})
            if (command->parsed()) return "people " + command->get_name();
        return "people";
    };
    try {
        people.parse(argc - 1, argv + 1);
    } catch (const CLI::CallForHelp&) {
        parsed.help_command = command_name();
        parsed.show_help = true;
        parsed.help_text = people.help();
        return parsed;
    } catch (const CLI::ParseError& error) {
        parsed.help_command = command_name();
        parsed.error = "the command line cannot be read: " + cut_message(error.what(), 2 * ECHO_CHARACTERS + 40);
        return parsed;
    }
    parsed.help_command = command_name();
    if (today_option->count() > 0) {
        parsed.today = parse_iso_date(today);
        if (!parsed.today) {
            parsed.error = refuse_date("--today", today, true);
            return parsed;
        }
    }
    if (add->parsed()) {
        request.action = people_action::add;
        if (request.name.empty() && add->count("name") == 0) parsed.error = "people add needs a NAME";
        else if (birth_option->count() == 0) parsed.error = "people add needs --birth DATE";
        else parsed.birth = birth;
    } else if (list->parsed()) {
        request.action = people_action::list;
        if (format == "csv") request.format = output_format::csv;
        else if (format == "json") request.format = output_format::json;
        else if (format != "text") parsed.error = "--format wants text, csv or json, not " + quoted_echo(format);
    } else if (remove->parsed()) {
        request.action = people_action::remove;
        if (remove->count("name") == 0) parsed.error = "people remove needs a NAME";
    } else if (chosen->parsed()) {
        request.action = people_action::set_default;
        if (none == (default_option->count() > 0)) parsed.error = "people default wants a NAME or --none";
        if (!none) request.default_name = default_name;
    } else {
        parsed.error = "people wants a command: add, list, remove or default";
    }
    return parsed;
}

int run_people_command_line(int argc, const char* const* argv, const char* data_home, const char* home) {
    parsed_people_options parsed = parse_people_options(argc, argv);
    const auto refuse = [&](const std::string& error) {
        std::cerr << refusal_line(error, parsed.help_command);
        return exit_status::usage_error;
    };
    if (!parsed.error.empty()) return refuse(parsed.error);
    if (parsed.show_help) {
        if (write(STDOUT_FILENO, parsed.help_text.data(), parsed.help_text.size()) ==
            static_cast<ssize_t>(parsed.help_text.size()))
            return 0;
        std::cerr << "zorvantic: cannot write the help\n";
        return exit_status::write_failed;
    }
    people_request& request = parsed.request;
    if (request.action == people_action::add) {
        if (std::string fault = name_fault(request.name); !fault.empty())
            return refuse(fault + ", not " + quoted_echo(request.name));
        const auto birth = parse_date_argument(*parsed.birth);
        if (!birth) return refuse(refuse_date("--birth", *parsed.birth, false));
        const system_date today = parsed.today ? *parsed.today : local_today();
        date_rec today_date = {today.day, today.month, today.year, 0, 0};
        date_check(today_date);
        if (date_after(*birth, today_date)) return refuse("--birth must not be after today, not " + quoted_echo(*parsed.birth));
        request.birth = *birth;
    }

    const book_place place = find_book_place(data_home, home);
    if (!place.note.empty()) std::cerr << "zorvantic: " << printable(place.note) << "\n";
    if (place.path.empty()) {
        std::cerr << "zorvantic: " << printable(place.error) << "\n";
        return exit_status::usage_error;
    }
    request.book_path = place.path;
    // A file size limit makes a write fail with EFBIG, reported and the
    // book kept, rather than end the process with the new book half made.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    std::string note;
    const int status = run_people_command(request, STDOUT_FILENO, error, note);
    if (!note.empty()) std::cerr << "zorvantic: " << printable(note) << "\n";
    if (!error.empty()) std::cerr << "zorvantic: " << printable(error) << "\n";
    return status;
}
