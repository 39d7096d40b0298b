// The screen in the terminal: each frame as cells, or a graphics screen as
// a picture where the terminal shows pixels; how graphics screens are
// shown, settled at start-up; what a resize, a suspension and a redraw ask
// of the screen.
#pragma once

#include "pictures/graphics_mode.h"
#include "terminal/terminal_identity.h"
#include "terminal/terminal_picture.h"
#include "terminal/terminal_session.h"

// One frame of the screen: a graphics screen as a picture where the
// terminal shows pixels and the picture is large enough to read, every
// other screen as cells.
void show_screen(session& s, const screen_model& screen);

// Before the terminal is given back: no picture left standing.
void clear_picture_for_leaving(session& s);

// Settles how graphics screens are shown, before the first frame: asks the
// terminal when the mode is left to it or the cell size is not known.
// False when Ctrl-C was typed while the answers were awaited.
bool settle_graphics(session& s, graphics_mode asked, pixel_limit untold_sixel_limit,
                     const terminal_identity& identity);

// The window's new size taken, and the picture's cell and limit with it.
void follow_resize(session& s);

// Ctrl-Z or a SIGTSTP: the terminal given back exactly as it was found,
// the process stopped; on SIGCONT the terminal taken again and `screen`
// drawn anew.
void suspend_session(session& s, const screen_model& screen);

// Everything drawn anew at the next frame, the picture included.
void repaint_screen(session& s);
