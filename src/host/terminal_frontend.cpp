#include "host/terminal_frontend.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "host/host_clock.h"
#include "host/safe_text.h"
#include "host/signals.h"
#include "host/terminal_keys.h"
#include "host/terminal_view.h"
#include "shell/program.h"

namespace {

constexpr int TERMINAL_ERROR_STATUS = 2;
// Long enough for an escape sequence's bytes to arrive together, short
// enough that Escape feels immediate.
constexpr int ESCAPE_DELAY_MS = 25;

// ---- Set-up -------------------------------------------------------------

bool locale_is_utf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

// Only the character type is taken from the locale: the system's numbers
// are formatted without one.
bool use_utf8_locale() {
    if (std::setlocale(LC_CTYPE, "") != nullptr && locale_is_utf8()) return true;
    return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && locale_is_utf8();
}

bool has_capability(const char* name) {
    const char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

// Why the terminal named by TERM cannot be used, or "" when it can. Asked
// through setupterm with an error out-parameter, so curses never exits the
// program over it.
std::string terminal_problem(const char* term) {
    if (term == nullptr || *term == '\0') return "TERM is not set; the terminal type is needed";
    const std::string named = "TERM '" + printable(term) + "'";
    int error = 0;
    if (setupterm(term, STDOUT_FILENO, &error) != OK)
        return error == -1 ? "no terminfo database was found to look up " + named
                           : named + " is unknown, or not a screen terminal (no usable terminfo entry)";
    const bool usable = has_capability("cup") && has_capability("clear");
    del_curterm(cur_term);
    if (!usable) return named + " cannot place the cursor or clear the screen";
    return "";
}

// Appends a terminfo string without its padding ($<5> and the like).
void append_without_padding(std::string& out, const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return;
    for (const char* p = value; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end != nullptr) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
}

// What a crash writes before it puts the modes back: normal colours, the
// keypad and cursor as they were, out of the alternate screen.
std::string crash_reset_sequence() {
    std::string sequence;
    for (const char* name : {"sgr0", "rmkx", "cnorm", "rmcup"}) append_without_padding(sequence, name);
    return sequence;
}

// ---- The session --------------------------------------------------------

// The one terminal session: the key wait and every way out reach it.
struct session {
    termios found = {};
    SCREEN* screen = nullptr;
    terminal_view view;
};

session active;

bool start_session(const char* term) {
    if (!terminal_signals::install(STDIN_FILENO, active.found)) return false;
    active.screen = newterm(term, stdout, stdin);
    if (active.screen == nullptr) {
        terminal_signals::uninstall();
        return false;
    }
    terminal_signals::set_crash_reset(STDOUT_FILENO, crash_reset_sequence().c_str());
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(ESCAPE_DELAY_MS);
    start_view(active.view);
    return true;
}

// Every way out but a crash comes through here.
void end_session() {
    stop_view(active.view);
    endwin();
    delscreen(active.screen);
    active.screen = nullptr;
    tcsetattr(STDIN_FILENO, TCSADRAIN, &active.found);
    terminal_signals::uninstall();
}

[[noreturn]] void quit_at_once(int signal_number) {
    end_session();
    std::exit(terminal_signals::exit_status_for(signal_number));
}

void follow_resize() {
    winsize size = {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resize_term(size.ws_row, size.ws_col);
    lay_out_view(active.view);
}

// ---- Keys ---------------------------------------------------------------

// Blocks until the keyboard or a signal has something. A terminal that is
// gone ends the program as a hang-up would.
void wait_for_input() {
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {terminal_signals::wake_fd(), POLLIN, 0}};
    if (poll(watched, 2, -1) < 0) return;  // a signal: looked at by the caller
    if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) quit_at_once(SIGHUP);
}

class terminal_host final : public console_host {
  public:
    explicit terminal_host(const options& given) : given_(given) {}

    key_press wait_key(const screen_model& screen) override {
        show_frame(active.view, screen);
        wtimeout(stdscr, 0);
        for (;;) {
            const terminal_signals::noted_signals noted = terminal_signals::take_noted();
            if (noted.quit_signal != 0) quit_at_once(noted.quit_signal);
            if (noted.resized) {
                follow_resize();
                show_frame(active.view, screen);
            }
            wint_t code = 0;
            const int got = wget_wch(stdscr, &code);
            if (got == ERR) {
                wait_for_input();
                continue;
            }
            const key_event event = decode_key(got == KEY_CODE_YES, code);
            switch (event.kind) {
                case key_event_kind::interrupt:
                    quit_at_once(SIGINT);
                case key_event_kind::resize:
                    follow_resize();
                    show_frame(active.view, screen);
                    break;
                case key_event_kind::key:
                    // Keys typed at a screen the user cannot see are dropped.
                    if (view_fits(active.view)) return event.key;
                    break;
            }
        }
    }

    system_date today() override { return given_.today ? *given_.today : local_today(); }

  private:
    const options& given_;
};

}  // namespace

int run_in_terminal(const options& given) { return run_in_terminal(given, run_program); }

int run_in_terminal(const options& given, int (*program)()) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::cerr << "zorvantic: standard input and output must be a terminal; "
                     "without one, give the keys with --keys FILE\n";
        return TERMINAL_ERROR_STATUS;
    }
    if (!use_utf8_locale()) {
        std::cerr << "zorvantic: a UTF-8 locale is needed (set LANG, for example LANG=C.UTF-8)\n";
        return TERMINAL_ERROR_STATUS;
    }
    const char* term = std::getenv("TERM");
    const std::string problem = terminal_problem(term);
    if (!problem.empty()) {
        std::cerr << "zorvantic: " << problem << '\n';
        return TERMINAL_ERROR_STATUS;
    }
    if (tcgetattr(STDIN_FILENO, &active.found) != 0 || !start_session(term)) {
        std::cerr << "zorvantic: the terminal cannot be set up\n";
        return TERMINAL_ERROR_STATUS;
    }
    terminal_host host(given);
    attach_console_host(host);
    int status = program();
    // A quit signal that came after the last key wait still decides the status.
    const int late_signal = terminal_signals::take_noted().quit_signal;
    if (late_signal != 0) status = terminal_signals::exit_status_for(late_signal);
    end_session();
    return status;
}
