#include "cli/options.h"

#include <CLI/CLI.hpp>

#include "cli/option_declarations.h"
#include "cli/option_judging.h"
#include "cli/option_wants.h"
#include "os/safe_text.h"

namespace {

// The parser's own messages name the option and may repeat its value: cut
// a little later than a value alone, so the option's name stays whole.
constexpr std::size_t LIBRARY_MESSAGE_CHARACTERS = 2 * ECHO_CHARACTERS + 40;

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

// Which options were given where, once the parse is through.
void note_what_was_given(const CLI::App& app, read_command_line& line, const CLI::App* command) {
    line.program_given = given_names(app);
    line.extras = app.remaining();
    if (command == nullptr) return;
    line.command_given = given_names(*command);
    for (const std::string& name : line.program_given) {
        if (name == "--today" || name == "--help" || name == "--version") continue;
        if (command->get_option_no_throw(name) == nullptr) line.unused_by_command.push_back(name);
    }
}

}  // namespace

std::string refusal_line(const std::string& error, const std::string& command) {
    return "zorvantic: " + printable(error) + " (see zorvantic " + (command.empty() ? "" : command + " ") + "--help)\n";
}

parsed_options parse_options(int argc, const char* const* argv, const char* language_variable) {
    parsed_options parsed;
    read_command_line line;
    CLI::App app{"", "zorvantic"};
    const command_parsers parsers = declare_options(app, line.typed);
    const CLI::App* command = nullptr;
    const auto find_command = [&] {
        for (std::size_t i = 0; i < std::size(COMMANDS); ++i)
            if (parsers.of[i]->parsed()) {
                command = parsers.of[i];
                line.command = &COMMANDS[i];
                parsed.values.command = COMMANDS[i].command;
                parsed.help_command = COMMANDS[i].name;
            }
    };

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        find_command();
        parsed.values.show_help = true;
        parsed.help_text = app.help();
        return parsed;
    } catch (const CLI::ParseError& error) {
        find_command();
        parsed.error = our_words_for(error);
        return parsed;
    }
    find_command();
    note_what_was_given(app, line, command);
    judge_options(line, language_variable, parsed);
    return parsed;
}
