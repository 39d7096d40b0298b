// The key loop: the terminal's bytes read and decoded into the PC's keys,
// with the signals and resizes that come between them, until the program
// has its key. Apart from the host so that a test can drive it in-process.
#pragma once

#include "console/platform.h"
#include "terminal/terminal_session.h"

// Shows the screen, then waits for the next PC key typed at it. A resize,
// Ctrl-L or a SIGCONT redraws it; Ctrl-Z suspends; Ctrl-C, a quit signal
// or a terminal that went away throws quit_signalled. Keys typed at a
// screen the user cannot see (the window too small) are dropped.
key_press next_key(session& s, const screen_model& screen);
