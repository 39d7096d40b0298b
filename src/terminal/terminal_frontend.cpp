#include "terminal/terminal_frontend.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <optional>
#include <string>

#include "os/clock.h"
#include "os/exit_status.h"
#include "os/help_files.h"
#include "os/safe_text.h"
#include "os/write_all.h"
#include "terminal/signals.h"
#include "keys/key_decoder.h"
#include "pictures/kitty_picture.h"
#include "pictures/terminal_picture.h"
#include "terminal/terminal_probe.h"
#include "terminal/terminal_view.h"

namespace {

// How long the rest of an escape sequence may take to follow its ESC:
// long enough for a sequence's bytes to arrive together, short enough that
// Escape feels immediate. An ESC with nothing after it for this long is
// the Escape key; a key within it after an ESC is that key pressed with Alt.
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
std::string crash_reset_sequence() {
    std::string sequence;
    for (const char* name : {"sgr0", "rmkx", "cnorm", "rmcup"}) append_without_padding(sequence, name);
    return sequence + exit_clear_sequence();
}

// The no-colour convention: NO_COLOR set and not empty.
bool colours_refused(const terminal_environment& environment) {
    return environment.no_color != nullptr && *environment.no_color != '\0';
}
// ---- The session --------------------------------------------------------

// The terminal session, made by run_in_terminal and handed to everything
// below it: the key wait and every way out reach it.
struct session {
    termios found = {};
    SCREEN* screen = nullptr;
    terminal_view view;
    std::string exit_clear;
    // Keys decoded from the bytes read but not asked for yet.
    key_decoder decoder;
    std::deque<key_event> keys;
    // Graphics screens as pictures, on a terminal that shows pixels.
    terminal_picture picture;
    // The terminal told its largest sixel image, and so is asked again
    // after a resize (xterm's follows the window).
    bool limit_told = false;
    // Why the mode asked for is not used, said once the terminal is given back.
    std::string fallback_note;
};


// The window's size in cells, as the terminal reports it; none when it
// reports none.
std::optional<terminal_extent> reported_extent() {
    winsize size = {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return std::nullopt;
    return terminal_extent{size.ws_row, size.ws_col};
}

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

bool start_session(session& s, const terminal_environment& environment) {
    if (!terminal_signals::install(STDIN_FILENO, s.found)) return false;
    {
        const bounded_size_for_newterm bounded(environment.lines_variable, environment.columns_variable);
        s.screen = newterm(environment.identity.term, stdout, stdin);
    }
    if (s.screen == nullptr) {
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

// ---- Pictures -----------------------------------------------------------

// The cell size the window size reports, or none.
cell_size window_cell_size() {
    winsize size = {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return {};
    return {size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
}

bool cell_known(cell_size cell) { return cell.width > 0 && cell.height > 0; }

// The picture off the terminal. A sixel picture is only pixels in the
// cells: the whole screen is drawn again at the next frame to cover it.
void take_picture_away(session& s) {
    terminal_picture& picture = s.picture;
    if (!picture.shown) return;
    const bool sixel = picture.mode == graphics_mode::sixel;
    write_all(STDOUT_FILENO, picture_removal(picture));
    if (sixel) repaint_view(s.view);
}

// The text screen the cells under a picture show: all blank, no cursor.
constexpr screen_model BLANK_TEXT_SCREEN = [] {
    screen_model screen{};
    for (auto& row : screen.chars)
        for (auto& cell : row) cell = ' ';
    for (auto& row : screen.attrs)
        for (auto& cell : row) cell = BLANK_ATTRIBUTE;
    screen.cursor_start = CURSOR_HIDDEN_BIT;
    return screen;
}();

const char* mode_name(graphics_mode mode) { return mode == graphics_mode::kitty ? "kitty" : "sixel"; }

// Said once the terminal is given back, when a picture too small to read
// was drawn in braille instead (the first reason found is the one given).
void note_picture_too_small(session& s, const picture_area& area) {
    if (!s.fallback_note.empty()) return;
    const terminal_picture& picture = s.picture;
    const picture_area sent = picture_as_sent(picture, area);
    s.fallback_note = std::string("the ") + mode_name(picture.mode) + " picture would be " +
                      std::to_string(sent.picture_width) + "x" + std::to_string(sent.picture_height) +
                      " pixels here (cells of " + std::to_string(picture.cell.width) + "x" +
                      std::to_string(picture.cell.height) + "), under half the chart's " +
                      std::to_string(GRAPHICS_WIDTH) + "x" + std::to_string(GRAPHICS_HEIGHT) + ": braille used";
}

// One frame of the screen: a graphics screen as a picture where the
// terminal shows pixels and the picture is large enough to read, every
// other screen as cells.
void show_screen(session& s, const screen_model& screen) {
    terminal_picture& picture = s.picture;
    const bool as_picture = draws_pixels(picture.mode) && screen.mode == GRAPHICS_MODE && view_fits(s.view);
    const picture_area area = as_picture ? place_picture(COLS, LINES, picture.cell) : picture_area{};
    const bool worth_it = as_picture && picture_worth_sending(picture, area);
    if (as_picture && !worth_it) note_picture_too_small(s, area);
    if (!worth_it) {
        take_picture_away(s);
        show_frame(s.view, screen);
        return;
    }
    show_frame(s.view, BLANK_TEXT_SCREEN);
    write_all(STDOUT_FILENO, picture_update(picture, screen, area));
}

// Before the terminal is given back: no picture left standing. Sixel
// pixels go only when cells are drawn over them.
void clear_picture_for_leaving(session& s) {
    take_picture_away(s);
    if (s.picture.mode == graphics_mode::sixel) show_frame(s.view, BLANK_TEXT_SCREEN);
}

// What came back with the answers, to the key decoder: the keys typed
// meanwhile when they count, and an answer the deadline cut off, whose
// rest is swallowed whenever it comes (the device attributes come last: with
// them in, nothing begun after them is an answer).
void hand_on_probe_bytes(session& s, const probe_answers& answers, bool typed_keys_count) {
    const auto decode = [&](const std::string& bytes) {
        for (const char byte : bytes)
            if (const auto event = decode_key_byte(s.decoder, static_cast<std::uint8_t>(byte))) s.keys.push_back(*event);
    };
    if (typed_keys_count) decode(answers.other_bytes);
    if (answers.unfinished.empty()) return;
    if (!answers.device_attributes)
        decode_late_answer(s.decoder, answers.unfinished);
    else if (typed_keys_count)
        decode(answers.unfinished);
}

// Settles how graphics screens are shown, before the first frame: asks the
// terminal when the mode is left to it or the cell size is not known.
// False when Ctrl-C was typed while the answers were awaited.
bool settle_graphics(session& s, graphics_mode asked, pixel_limit untold_sixel_limit,
                     const terminal_identity& identity) {
    const bool multiplexer = inside_multiplexer(identity);
    graphics_mode mode = asked;
    if (mode == graphics_mode::automatic) mode = graphics_mode_without_probe(identity).value_or(mode);
    const cell_size window = window_cell_size();
    probe_answers answers;
    // kitty or sixel asked for are asked about too: a terminal that cannot
    // show them would show a blank screen.
    if (mode == graphics_mode::automatic || draws_pixels(mode)) {
        probe_questions questions;
        questions.kitty = !multiplexer && mode != graphics_mode::sixel;
        questions.cell_size = !cell_known(window);
        questions.sixel_limit = mode != graphics_mode::kitty;
        // Into the alternate screen first: a terminal that prints what it
        // does not understand prints it there, and the first frame clears it.
        doupdate();
        answers = probe_terminal(STDIN_FILENO, STDOUT_FILENO, questions);
        repaint_view(s.view);
        if (answers.interrupt) return false;
        // Keys typed before the first screen was shown are dropped.
        hand_on_probe_bytes(s, answers, false);
    }
    const graphics_mode asked_for = mode;
    mode = graphics_mode_from_answers(mode, answers, multiplexer);
    s.fallback_note = graphics_fallback_note(asked_for, mode, multiplexer);
    s.picture.mode = mode;
    if (cell_known(window))
        s.picture.cell = window;
    else if (answers.cell_width > 0 && answers.cell_height > 0)
        s.picture.cell = {answers.cell_width, answers.cell_height};
    s.picture.sixel_limit = untold_sixel_limit;
    s.picture.cursor_below_image = !cursor_stays_on_sixel_image(identity);
    s.limit_told = answers.sixel_limit_width > 0;
    if (s.limit_told) s.picture.sixel_limit = {answers.sixel_limit_width, answers.sixel_limit_height};
    s.view.drawing = mode == graphics_mode::blocks ? pixel_cells::half_blocks : pixel_cells::braille;
    // A crash must not leave a kitty picture standing.
    if (mode == graphics_mode::kitty)
        terminal_signals::set_crash_reset(STDOUT_FILENO, (kitty_delete() + crash_reset_sequence()).c_str());
    return true;
}

// Every way out but a crash comes through here.
void end_session(session& s) {
    clear_picture_for_leaving(s);
    stop_view(s.view);
    endwin();
    delscreen(s.screen);
    s.screen = nullptr;
    std::fflush(stdout);
    write_all(STDOUT_FILENO, s.exit_clear);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &s.found);
    terminal_signals::uninstall();
    if (!s.fallback_note.empty()) std::cerr << "zorvantic: " << s.fallback_note << '\n';
    s.fallback_note.clear();
}

// A quit signal (or Ctrl-C, or a terminal that is gone) ends the run at
// once: the program below is unwound to run_in_terminal, which gives the
// terminal back and returns the signal's status.
struct quit_signalled {
    int signal_number;
};

[[noreturn]] void quit_at_once(int signal_number) { throw quit_signalled{signal_number}; }

void follow_resize(session& s) {
    if (const std::optional<terminal_extent> reported = reported_extent()) {
        const terminal_extent bounded = bounded_extent(*reported);
        resize_term(bounded.height, bounded.width);
    }
    lay_out_view(s.view);
    // The terminal redraws what it keeps after a resize; the picture is sent
    // again in the new place, at the new cell size if the window tells one.
    const cell_size window = window_cell_size();
    if (cell_known(window)) s.picture.cell = window;
    // A terminal that told its largest sixel image may tell another now
    // (xterm's is the window's size, within its own maximum). Only such a
    // terminal is asked, and only here, never per key.
    if (s.limit_told && s.picture.mode == graphics_mode::sixel) {
        const probe_answers answers = probe_terminal(STDIN_FILENO, STDOUT_FILENO, {false, false, true, true});
        if (answers.interrupt) quit_at_once(SIGINT);
        // The screen stands: a key typed while the answer was awaited counts.
        hand_on_probe_bytes(s, answers, true);
        if (answers.sixel_limit_width > 0)
            s.picture.sixel_limit = {answers.sixel_limit_width, answers.sixel_limit_height};
    }
    forget_picture(s.picture);
}

// Ctrl-Z or a SIGTSTP: the terminal given back exactly as it was found,
// the process stopped; on SIGCONT the terminal taken again and the whole
// screen drawn anew (its size may have changed meanwhile).
void suspend_session(session& s, const screen_model& screen) {
    clear_picture_for_leaving(s);
    endwin();
    std::fflush(stdout);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &s.found);
    terminal_signals::stop_until_continued();
    // Continued: curses takes the terminal back at the next update.
    resume_view(s.view);
    follow_resize(s);
    show_screen(s, screen);
    // The SIGCONT that woke us asks for nothing more; a quit still counts.
    const terminal_signals::noted_signals noted = terminal_signals::take_noted();
    if (noted.quit_signal != 0) quit_at_once(noted.quit_signal);
}

// Everything drawn anew at the next frame, the picture included.
void repaint_screen(session& s) {
    repaint_view(s.view);
    forget_picture(s.picture);
}

// ---- Keys ---------------------------------------------------------------

enum class input_wait { forever, escape_delay };

// Blocks until the keyboard or a signal has something, or for the escape
// delay only. False when the delay passed with nothing. A terminal that is
// gone ends the program as a hang-up would.
bool wait_for_input(input_wait how_long) {
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {terminal_signals::wake_fd(), POLLIN, 0}};
    const int ready = poll(watched, 2, how_long == input_wait::forever ? -1 : ESCAPE_DELAY_MS);
    if (ready < 0) return true;  // a signal: looked at by the caller
    if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) quit_at_once(SIGHUP);
    return ready > 0;
}

// Whatever bytes the keyboard has (poll said it has some) into the decoder.
void read_key_bytes(session& s) {
    unsigned char bytes[256];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    // Nothing to read from a terminal that polls readable: it is gone.
    if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) quit_at_once(SIGHUP);
    for (ssize_t i = 0; i < count; ++i)
        if (const auto event = decode_key_byte(s.decoder, bytes[i])) s.keys.push_back(*event);
}

bool keyboard_has_bytes() {
    pollfd keyboard = {STDIN_FILENO, POLLIN, 0};
    return poll(&keyboard, 1, 0) > 0 && (keyboard.revents & POLLIN) != 0;
}

// Reads until at least one event is decoded or a signal is noted.
void gather_keys(session& s) {
    if (keyboard_has_bytes()) {
        read_key_bytes(s);
        return;
    }
    if (key_decoder_waiting(s.decoder)) {
        if (!wait_for_input(input_wait::escape_delay)) {
            if (const auto event = decode_key_pause(s.decoder)) s.keys.push_back(*event);
        }
        return;
    }
    wait_for_input(input_wait::forever);
}

class terminal_host final : public console_host {
  public:
    terminal_host(session& s, const terminal_settings& given) : s_(s), given_(given) {}

    key_press wait_key(const screen_model& screen) override {
        session& s = s_;
        show_screen(s, screen);
        for (;;) {
            const terminal_signals::noted_signals noted = terminal_signals::take_noted();
            if (noted.quit_signal != 0) quit_at_once(noted.quit_signal);
            if (noted.stop_asked) suspend_session(s, screen);
            if (noted.resized) follow_resize(s);
            if (noted.continued) repaint_screen(s);
            if (noted.resized || noted.continued) show_screen(s, screen);
            if (s.keys.empty()) {
                gather_keys(s);
                continue;
            }
            const key_event event = s.keys.front();
            s.keys.pop_front();
            switch (event.kind) {
                case key_event_kind::interrupt:
                    quit_at_once(SIGINT);
                case key_event_kind::suspend:
                    suspend_session(s, screen);
                    break;
                case key_event_kind::repaint:
                    repaint_screen(s);
                    show_screen(s, screen);
                    break;
                case key_event_kind::key:
                    // Keys typed at a screen the user cannot see are dropped.
                    if (view_fits(s.view)) return event.key;
                    break;
            }
        }
    }

    system_date today() override { return given_.today ? *given_.today : local_today(); }

    bool open_read(const char* dos_name) override { return files_.open_read(dos_name); }
    int read_byte() override { return files_.read_byte(); }
    void close() override { files_.close(); }

  private:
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
    if (tcgetattr(STDIN_FILENO, &s.found) != 0 || !start_session(s, given.environment)) {
        std::cerr << "zorvantic: the terminal cannot be set up\n";
        return exit_status::usage_error;
    }
    if (!settle_graphics(s, given.graphics, given.untold_sixel_limit, given.environment.identity)) {
        end_session(s);
        return terminal_signals::exit_status_for(SIGINT);
    }
    terminal_host host(s, given);
    attach_console_host(m, host);
    int status = 0;
    try {
        status = program(m);
        // A quit signal that came after the last key wait still decides the status.
        const int late_signal = terminal_signals::take_noted().quit_signal;
        if (late_signal != 0) status = terminal_signals::exit_status_for(late_signal);
    } catch (const quit_signalled& quit) {
        status = terminal_signals::exit_status_for(quit.signal_number);
    }
    end_session(s);
    return status;
}
