/*
 * Runs the program on a real terminal, with a host object that supplies its keys, date and help
 * files. Refusals before the session has started return usage_error. Once it has started, a normal
 * end, a quit signal and an interrupted graphics set-up all clear the picture before ending the
 * session. A quit signal either comes out of the program as an exception or is found noted after
 * it returns.
 */
#include "terminal/terminal_frontend.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

#include "os/clock.h"
#include "os/exit_status.h"
#include "os/help_files.h"
#include "terminal/signals.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_screen.h"
#include "terminal/terminal_session.h"

namespace {

class terminal_host final : public console_host {
  public:
    terminal_host(session& s, const terminal_settings& given) : s_(s), given_(given) {}

    key_press wait_key(const screen_model& screen) override { return next_key(s_, screen); }

    // A given date is returned at every call; without one the clock is asked anew each time.
    system_date today() override { return given_.today ? *given_.today : local_today(); }

    bool open_read(const char* dos_name) override { return files_.open_read(dos_name); }
    int read_byte() override { return files_.read_byte(); }
    void close() override { files_.close(); }

  private:
    // Both are references, so the session and the settings must outlive the host.
    session& s_;
    const terminal_settings& given_;
    help_directories files_{default_help_directories()};
};

}  // namespace

int run_in_terminal(const terminal_settings& given, machine& m, program_body program) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::cerr << "zorvantic: standard input and output must be a terminal; "
                     "without one, give the keys with --keys FILE\n";
        return exit_status::usage_error;
    }
    if (!use_utf8_locale()) {
        std::cerr << "zorvantic: a UTF-8 locale is needed (set LANG, for example LANG=C.UTF-8)\n";
        return exit_status::usage_error;
    }
    const std::string problem = terminal_problem(given.environment.identity.term);
    if (!problem.empty()) {
        std::cerr << "zorvantic: " << problem << '\n';
        return exit_status::usage_error;
    }
    session s;
    s.view.speaks = m.speaks;
    // The modes are read into s.found first; if that fails, start_session is not called at all.
    if (tcgetattr(STDIN_FILENO, &s.found) != 0 || !start_session(s, given.environment)) {
        std::cerr << "zorvantic: the terminal cannot be set up\n";
        return exit_status::usage_error;
    }
    if (!settle_graphics(s, given.graphics, given.untold_sixel_limit, given.environment.identity)) {
        clear_picture_for_leaving(s);
        end_session(s);
        // Stopping here counts as an interrupt: SIGINT is 2, so the status is 130.
        return terminal_signals::exit_status_for(SIGINT);
    }
    terminal_host host(s, given);
    attach_console_host(m, host);
    int status = 0;
    try {
        status = program(m);
        // A quit signal that came after the last key wait still decides the status.
        const int late_signal = terminal_signals::take_noted().quit_signal;
        // The signal outranks the program's own result: SIGTERM, 15, turns a returned 0 into 143.
        if (late_signal != 0) status = terminal_signals::exit_status_for(late_signal);
    } catch (const quit_signalled& quit) {
        status = terminal_signals::exit_status_for(quit.signal_number);
    }
    clear_picture_for_leaving(s);
    end_session(s);
    return status;
}
