/*
 * Settles a command line in a fixed order once read_options has taken it apart. A request for help
 * is answered first, then a refusal found while reading, then the version; each returns at once,
 * so judge_options sees only a line that read without refusal.
 */
#include "cli/options.h"

#include "cli/option_judging.h"
#include "cli/option_syntax.h"
#include "os/safe_text.h"

std::string refusal_line(const std::string& error, const std::string& command) {
    return "zorvantic: " + printable(error) + " (see zorvantic " + (command.empty() ? "" : command + " ") + "--help)\n";
}

parsed_options parse_options(int argc, const char* const* argv, const char* language_variable,
                             const char* picture_limit_variable) {
    const read_command_line line = read_options(argc, argv);
    parsed_options parsed;
    // Noted ahead of the returns below, so a refusal can point to the nearest help: a command
    // "people" with its action "add" gives "people add", while no command leaves it empty.
    if (line.command != nullptr) {
        parsed.values.command = line.command->command;
        parsed.help_command = line.command->name;
        if (line.people != nullptr) parsed.help_command += std::string(" ") + line.people->name;
        if (line.remind != nullptr) parsed.help_command += std::string(" ") + line.remind->name;
    }
    if (line.help_asked) {
        parsed.values.show_help = true;
        parsed.help_text = line.help_text;
        return parsed;
    }
    if (!line.refusal.empty()) {
        parsed.error = line.refusal;
        return parsed;
    }
    // --version answers whatever else is given, as --help does (a wrong
    // ZORVANTIC_LANGUAGE included): both are how a user finds out what to give.
    if (line.typed.version) {
        parsed.values.show_version = true;
        return parsed;
    }
    judge_options(line, {language_variable, picture_limit_variable}, parsed);
    return parsed;
}
