// Asking the terminal, once at start-up, what it can show: kitty's graphics
// query, the cell size in pixels, the largest sixel image (XTSMGRAPHICS),
// and the device attributes (DA1), which every terminal answers and so ends
// the wait.
#pragma once

#include <string>

#include "pictures/graphics_mode.h"
#include "terminal/probe_replies.h"

// How long a terminal that never answers may hold up the start: long enough
// for a terminal across a slow link, short enough not to be felt.
inline constexpr int PROBE_DEADLINE_MS = 500;

struct probe_questions {
    bool kitty = true;        // the graphics query
    bool cell_size = true;    // CSI 16 t, when the window size has no pixels
    bool sixel_limit = true;  // CSI ? 2 ; 1 S, of a terminal whose DA1 lists sixel
    // The terminal is known to show sixel (asked again after a resize):
    // XTSMGRAPHICS goes with the first questions.
    bool sixel_known = false;
};

// The bytes of the first questions: kitty's query, the cell size, then
// DA1. XTSMGRAPHICS is not among them: a terminal that knows no sixel may
// complain of it (kitty logs a parse error), so it is asked, with DA1
// again behind it, only once DA1 has listed sixel.
std::string first_questions(probe_questions questions);
std::string sixel_limit_question();

// Writes the questions to output_fd (a terminal in raw mode) and reads
// input_fd until DA1's answer (the second one when XTSMGRAPHICS followed
// the first) or the deadline, one deadline for the whole. Every byte read
// is used up here: none is left for the key reader.
probe_answers probe_terminal(int input_fd, int output_fd, probe_questions questions,
                             int deadline_ms = PROBE_DEADLINE_MS);


// The mode graphics screens are shown in, from the one asked for and the
// answers. `auto`: kitty when its graphics query was answered OK (never
// inside a multiplexer), else sixel when the device attributes list sixel
// graphics, else braille. kitty or sixel asked for: that mode when the
// terminal said it shows it, else braille. Braille and blocks as asked.
graphics_mode graphics_mode_from_answers(graphics_mode asked, const probe_answers& answers, bool multiplexer);

// The line for standard error when kitty or sixel was asked for and braille
// is used instead; "" when the mode asked for is the one used.
std::string graphics_fallback_note(graphics_mode asked, graphics_mode used, bool multiplexer);
