// The program's entry on the host: options, then a screenless command, the
// scripted runner or the terminal frontend, each of which runs the system.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "commands/output_fd.h"
#include "commands/commands.h"
#include "formats/record_sink.h"
#include "cli/options.h"
#include "cli/people_command.h"
#include "cli/remind_command.h"
#include "cli/run_request.h"
#include "os/exit_status.h"
#include "os/clock.h"
#include "os/safe_text.h"
#include "book/book_place.h"
#include "script/script_runner.h"
#include "shell/program.h"
#include "terminal/terminal_frontend.h"
#include "machine/machine.h"

namespace {

int refuse(const std::string& error, const std::string& command) {
    std::cerr << refusal_line(error, command);
    return exit_status::usage_error;
}

// --help and --version fail as any output does: a full disk is one line
// and status 4, not a quiet 0.
int write_answer(const std::string& text, const char* what) {
    record_sink sink(record_fd(STDOUT_FILENO));
    sink.add(text);
    if (sink.finish()) return 0;
    std::cerr << "zorvantic: cannot write " << what << "\n";
    return exit_status::write_failed;
}

}  // namespace

int main(int argc, char** argv) {
    // One status for a reader of standard output that went away, whatever
    // the parent left set: the program ends as any program in a pipe does,
    // by SIGPIPE (141), without a word.
    std::signal(SIGPIPE, SIG_DFL);
    // A file size limit (ulimit -f) makes a write fail with EFBIG, which is
    // status 4 with nothing left behind, rather than a signal that ends the
    // program in the middle of a file.
    std::signal(SIGXFSZ, SIG_IGN);
    const parsed_options parsed = parse_options(argc, argv, std::getenv("ZORVANTIC_LANGUAGE"),
                                                std::getenv("ZORVANTIC_PICTURE_LIMIT"));
    if (!parsed.error.empty()) return refuse(parsed.error, parsed.help_command);
    options given = parsed.values;
    if (given.show_help) return write_answer(parsed.help_text, "the help");
    if (given.show_version) return write_answer("zorvantic " ZORVANTIC_VERSION "\n", "the version");

    // The whole request judged before anything is written or the screen is
    // taken: the command's, the people book's or the program's.
    const book_place place = find_book_place(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    const judged_run judged = judge_run(given, given.today ? *given.today : local_today(), place);
    if (!judged.note.empty()) std::cerr << "zorvantic: " << printable(judged.note) << '\n';
    if (!judged.book_error.empty()) {
        std::cerr << "zorvantic: " << printable(judged.book_error) << '\n';
        return exit_status::usage_error;
    }
    if (!judged.refusal.empty()) return refuse(judged.refusal, parsed.help_command);
    if (const auto* people = std::get_if<people_request>(&*judged.request)) return run_people(*people, place);
    if (const auto* remind = std::get_if<remind_request>(&*judged.request))
        return run_remind(*remind, {std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), std::getenv("XDG_DATA_HOME")});
    if (const auto* command = std::get_if<batch_request>(&*judged.request)) {
        std::string error;
        const int status = run_batch_command(*command, STDOUT_FILENO, error);
        if (status == exit_status::usage_error) return refuse(error, parsed.help_command);
        if (!error.empty()) std::cerr << "zorvantic: " << printable(error) << '\n';
        return status;
    }
    const program_request& asked = std::get<program_request>(*judged.request);

    // The machine the program runs on, in the language chosen for the whole
    // run; each runner plugs its own host in.
    machine m;
    m.speaks = given.screen_language;
    const program_body program = [&](machine& on) { return run_program(on, asked.answers ? &*asked.answers : nullptr); };
    if (given.keys_path)
        return run_with_key_script({*given.keys_path, given.dump_path, given.png_path, given.png_size, given.today}, m,
                                   program);
    // What the terminal is known by: the frontend reads no environment itself.
    const terminal_environment environment = {
        {std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY"), std::getenv("XTERM_VERSION")},
        std::getenv("NO_COLOR"),
        std::getenv("LINES"),
        std::getenv("COLUMNS")};
    terminal_settings settings = {given.graphics, given.today, UNTOLD_SIXEL_LIMIT, environment};
    if (given.picture_limit.width > 0) settings.untold_sixel_limit = {given.picture_limit.width, given.picture_limit.height};
    return run_in_terminal(settings, m, program);
}
