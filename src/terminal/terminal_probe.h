// Asking the terminal, once at start-up, what it can show: kitty's graphics
// query, the cell size in pixels, and the device attributes (DA1), which
// every terminal answers and so ends the wait.
#pragma once

#include <string>

#include "pictures/graphics_mode.h"
#include "terminal/probe_replies.h"

// How long a terminal that never answers may hold up the start: long enough
// for a terminal across a slow link, short enough not to be felt.
inline constexpr int PROBE_DEADLINE_MS = 500;

struct probe_questions {
    bool kitty = true;      // the graphics query
    bool cell_size = true;  // CSI 16 t, when the window size has no pixels
};

// Writes the questions to output_fd (a terminal in raw mode) and reads
// input_fd until DA1's answer or the deadline. Every byte read is used up
// here: none is left for the key reader.
probe_answers probe_terminal(int input_fd, int output_fd, probe_questions questions,
                             int deadline_ms = PROBE_DEADLINE_MS);

// Writes all of text, across partial writes and interruptions; false when
// the terminal is gone.
bool write_all(int fd, const std::string& text);

// What `auto` settles on from the terminal's answers: kitty when its
// graphics query was answered OK, else sixel when the device attributes list
// sixel graphics, else braille.
graphics_mode graphics_mode_from_answers(const probe_answers& answers);
