// Fitting the PC's 25 rows into a terminal of 24: one row that shows
// nothing is left out and the rows below it move up by one.
#pragma once

#include "console/screen_model.h"

// The visible cursor of the active page, when the screen shows one.
bool cursor_shown_at(const screen_model& screen, int row);

// True when the row shows nothing: in text mode every cell a blank glyph
// (NUL, space or the code page's no-break space) on one background, and
// in graphics mode no pixel set and no text written; and the cursor not
// shown on it.
bool row_shows_nothing(const screen_model& screen, int row);

// The row a 24-row terminal leaves out: the lowest row that shows
// nothing; when every row shows something (a full page of help or of a
// list), row 0, unless the cursor is on it, then row 24.
int row_to_leave_out(const screen_model& screen);
