// The program's entry on the host: options, then a screenless command, the
// scripted runner or the terminal frontend, each of which runs the system.
#include <unistd.h>

#include <cstring>
#include <iostream>

#include "batch/commands.h"
#include "cli/options.h"
#include "cli/person_arguments.h"
#include "host/exit_status.h"
#include "host/help_files.h"
#include "host/host_clock.h"
#include "host/safe_text.h"
#include "script/script_runner.h"
#include "shell/program.h"
#include "terminal/terminal_frontend.h"

namespace {

// One line, so a script's log keeps the reason next to the command.
int refuse(const std::string& error) {
    std::cerr << "zorvantic: " << printable(error) << " (see zorvantic --help)\n";
    return exit_status::usage_error;
}

}  // namespace

int main(int argc, char** argv) {
    const parsed_options parsed = parse_options(argc, argv);
    if (!parsed.error.empty()) return refuse(parsed.error);
    const options& given = parsed.values;
    if (given.show_help) {
        std::cout << parsed.help_text;
        return 0;
    }
    if (given.show_version) {
        std::cout << "zorvantic " ZORVANTIC_VERSION "\n";
        return 0;
    }

    // A command's person, or the start-up dialog's answers, are judged
    // before anything is written or the screen is taken.
    batch_request request;
    if (given.command != batch_command::none || given.birth) {
        const std::string error = judge_person_arguments(given, given.today ? *given.today : local_today(), request);
        if (!error.empty()) return refuse(error);
    }
    if (given.command != batch_command::none) {
        std::string error;
        const int status = run_batch_command(request, STDOUT_FILENO, error);
        if (!error.empty()) std::cerr << "zorvantic: " << printable(error) << '\n';
        return status;
    }
    if (given.birth) {
        startup_answers answers = {};
        std::memcpy(answers.name, request.name, sizeof answers.name);
        answers.birth = request.birth;
        answers.start = request.start;
        answer_startup_dialog(answers);
    }

    // Both runners show the help file; it is looked for the same way in each.
    attach_default_help_files();
    if (given.keys_path) return run_with_key_script({*given.keys_path, given.dump_path, given.png_path, given.today});
    return run_in_terminal({given.graphics, given.today});
}
