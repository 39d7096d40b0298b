#include "terminal/terminal_session.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "os/safe_text.h"
#include "os/write_all.h"
#include "terminal/signals.h"

namespace {

bool locale_is_utf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

bool has_capability(const char* name) {
    const char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

// Why the terminal named by TERM cannot be used, or "" when it can. Asked

// through setupterm with an error out-parameter, so curses never exits the

// program over it.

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

// A terminal without an alternate screen would go on showing the last

// screen after the program; it is cleared instead.

std::string exit_clear_sequence() {
    std::string sequence;
    if (!has_capability("smcup")) append_without_padding(sequence, "clear");
    return sequence;
}

// What a crash writes before it puts the modes back: normal colours, the

// keypad and cursor as they were, out of the alternate screen (or cleared).

// The no-colour convention: NO_COLOR set and not empty.

bool colours_refused(const terminal_environment& environment) {
    return environment.no_color != nullptr && *environment.no_color != '\0';
}

}  // namespace

// Only the character type is taken from the locale: the system's numbers
// are formatted without one.
bool use_utf8_locale() {
    if (std::setlocale(LC_CTYPE, "") != nullptr && locale_is_utf8()) return true;
    return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && locale_is_utf8();
}

std::string terminal_problem(const char* term) {
    if (term == nullptr || *term == '\0') return "TERM is not set; the terminal type is needed";
    const std::string named = "TERM " + printable(quoted_echo(term));
    const std::string unknown = named + " is unknown, or not a screen terminal (no usable terminfo entry; "
                                        "Debian's ncurses-term package has descriptions of many more terminals)";
    // No terminfo entry has a name longer than a file's: curses would only
    // say it found no database for it.
    if (std::strlen(term) > NAME_MAX) return unknown;
    int error = 0;
    if (setupterm(term, STDOUT_FILENO, &error) != OK)
        return error == -1 ? "no terminfo database was found to look up " + named : unknown;
    const bool usable = has_capability("cup") && has_capability("clear");
    del_curterm(cur_term);
    if (!usable) return named + " cannot place the cursor or clear the screen";
    return "";
}

std::string crash_reset_sequence() {
    std::string sequence;
    for (const char* name : {"sgr0", "rmkx", "cnorm", "rmcup"}) append_without_padding(sequence, name);
    return sequence + exit_clear_sequence();
}

// The window's size in cells, as the terminal reports it; none when it
// reports none.
std::optional<terminal_extent> reported_extent() {
    winsize size = {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return std::nullopt;
    return terminal_extent{size.ws_row, size.ws_col};
}

namespace {

// Curses takes the size at newterm from LINES and COLUMNS when they are
// set, before the size the window reports: a LINES=30000 left in the
// environment would have it make screens of 30000 rows whatever the
// window. So the variables are set to the window's own size, cut to the
// bound, for newterm alone; where the window reports no size, those set
// are cut to the bound. They are put back as they were afterwards.
class bounded_size_for_newterm {
  public:
    // The values of LINES and COLUMNS as the run found them.
    bounded_size_for_newterm(const char* lines_found, const char* columns_found) {
        if (lines_found != nullptr) lines_ = lines_found;
        if (columns_found != nullptr) columns_ = columns_found;
        const std::optional<terminal_extent> reported = reported_extent();
        if (reported) {
            const terminal_extent bounded = bounded_extent(*reported);
            setenv("LINES", std::to_string(bounded.height).c_str(), 1);
            setenv("COLUMNS", std::to_string(bounded.width).c_str(), 1);
            return;
        }
        cut_to("LINES", lines_, MOST_TERMINAL_ROWS);
        cut_to("COLUMNS", columns_, MOST_TERMINAL_COLUMNS);
    }
    ~bounded_size_for_newterm() {
        put_back("LINES", lines_);
        put_back("COLUMNS", columns_);
    }
    bounded_size_for_newterm(const bounded_size_for_newterm&) = delete;
    bounded_size_for_newterm& operator=(const bounded_size_for_newterm&) = delete;

  private:
    // A number over the bound, however many digits, becomes the bound.
    static void cut_to(const char* name, const std::optional<std::string>& kept, int most) {
        if (!kept || kept->empty() || kept->find_first_not_of("0123456789") != std::string::npos) return;
        if (kept->size() > 9 || std::stol(*kept) > most) setenv(name, std::to_string(most).c_str(), 1);
    }
    static void put_back(const char* name, const std::optional<std::string>& kept) {
        if (kept)
            setenv(name, kept->c_str(), 1);
        else
            unsetenv(name);
    }
    std::optional<std::string> lines_;
    std::optional<std::string> columns_;
};

}  // namespace

bool start_session(session& s, const terminal_environment& environment) {
    if (!terminal_signals::install(STDIN_FILENO, s.found)) return false;
    {
        const bounded_size_for_newterm bounded(environment.lines_variable, environment.columns_variable);
        s.curses_screen = newterm(environment.identity.term, stdout, stdin);
    }
    if (s.curses_screen == nullptr) {
        terminal_signals::uninstall();
        return false;
    }
    terminal_signals::set_crash_reset(STDOUT_FILENO, crash_reset_sequence().c_str());
    s.exit_clear = exit_clear_sequence();
    raw();
    noecho();
    nonl();
    // Only for the keypad-transmit mode it asks of the terminal: the keys'
    // bytes are read and decoded here, never by curses.
    keypad(stdscr, TRUE);
    // Curses would otherwise look at the keyboard in the middle of an
    // update and break the frame off when a key is waiting.
    typeahead(-1);
    start_view(s.view, !colours_refused(environment));
    return true;
}

// Every way out but a crash comes through here, after the picture is gone.
void end_session(session& s) {
    stop_view(s.view);
    endwin();
    delscreen(s.curses_screen);
    s.curses_screen = nullptr;
    std::fflush(stdout);
    write_all(STDOUT_FILENO, s.exit_clear);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &s.found);
    terminal_signals::uninstall();
    if (!s.fallback_note.empty()) std::cerr << "zorvantic: " << s.fallback_note << '\n';
    s.fallback_note.clear();
}

[[noreturn]] void quit_at_once(int signal_number) { throw quit_signalled{signal_number}; }
