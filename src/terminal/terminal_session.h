// The terminal session: the terminal checked (a UTF-8 locale, a terminfo
// entry that can place the cursor), taken over through curses, and given
// back exactly as it was found. Everything else of the frontend is handed
// the session it works on.
#pragma once

#include <termios.h>

#include <deque>
#include <optional>
#include <string>

#include "keys/key_decoder.h"
#include "terminal/terminal_identity.h"
#include "terminal/terminal_picture.h"
#include "terminal/terminal_view.h"

// curses' own record of the terminal (SCREEN), known here by name only:
// no header outside the .cpp files of this folder speaks curses.
struct screen;

// The terminal session, made by run_in_terminal and handed to everything
// below it: the key wait and every way out reach it.
struct session {
    termios found = {};
    struct screen* curses_screen = nullptr;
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
    // The terminal said it has no such limit: its window's pixels are the
    // limit, taken again after a resize.
    bool limit_is_window = false;
    // Why the mode asked for is not used, said once the terminal is given back.
    std::string fallback_note;
};

// A quit signal (or Ctrl-C, or a terminal that is gone) ends the run at
// once: the program below is unwound to run_in_terminal, which gives the
// terminal back and returns the signal's status.
struct quit_signalled {
    int signal_number;
};

[[noreturn]] void quit_at_once(int signal_number);

// Takes LC_CTYPE from the environment, or C.UTF-8; false when neither is
// UTF-8.
bool use_utf8_locale();

// Why the terminal named by TERM cannot be used, or "" when it can.
std::string terminal_problem(const char* term);

// What a crash writes before it puts the modes back.
std::string crash_reset_sequence();

// The window's size in cells, as the terminal reports it; none when it
// reports none.
std::optional<terminal_extent> reported_extent();

// Takes the terminal: the signals, curses in raw mode, the view. False
// when curses cannot start on it.
bool start_session(session& s, const terminal_environment& environment);

// Gives the terminal back as it was found (the caller has taken any
// picture away first), and says why a mode asked for was not used.
void end_session(session& s);
