// The tty writer: draws the screen model into a curses window of 80x25
// cells, centred in the terminal (80x24 at the top of a terminal of 24
// rows, one row that shows nothing left out), and leaves it to curses to
// send only the cells that changed since the last frame. A graphics screen
// drawn in characters grows with a terminal larger each way: it takes the
// largest block of the screen's 80:25 shape the terminal holds.
#pragma once

#include <curses.h>

#include "console/screen_model.h"
#include "pictures/picture_layout.h"
#include "terminal/terminal_cells.h"
#include "terminal/terminal_colours.h"
#include "texts/language.h"

// The most of the terminal the program uses. Curses keeps every cell of
// its screen several times over and counts cells in a short, so a window
// of 32768 cells a side breaks it and a huge one costs memory in
// proportion: the size the terminal reports is taken up to this bound,
// which is over ten times the 80x25 every screen needs and more than any
// real terminal shows (a display 7680 pixels wide at a 4-pixel font is
// 1920 columns). In a larger terminal the frame is centred within the
// bound, at its top left.
inline constexpr int MOST_TERMINAL_ROWS = 1024;
inline constexpr int MOST_TERMINAL_COLUMNS = 2048;

// Rows and columns (named so because term.h takes `lines` and `columns`).
struct terminal_extent {
    int height;
    int width;
};

// A reported size as used: each side cut to the bound.
constexpr terminal_extent bounded_extent(terminal_extent reported) {
    return {reported.height < MOST_TERMINAL_ROWS ? reported.height : MOST_TERMINAL_ROWS,
            reported.width < MOST_TERMINAL_COLUMNS ? reported.width : MOST_TERMINAL_COLUMNS};
}

// How one attribute byte is drawn: curses attributes and colour pair.
struct cell_style {
    attr_t attributes;
    short pair;
};

struct terminal_view {
    WINDOW* frame = nullptr;  // null while the terminal is smaller than 80x24
    // The graphics screen's block in a terminal larger than 80x25 each
    // way, centred over the frame, drawn into stdscr itself: a window of
    // its own would cost as much again as the screen curses keeps. False
    // where the graphics screen is the frame's 80x25.
    bool grows = false;
    cell_block grown_cells;
    int grown_top = 0;
    int grown_left = 0;
    int frame_rows = 0;       // 25, or 24 with one row left out
    colour_depth depth = colour_depth::none;
    pixel_cells drawing = pixel_cells::braille;  // graphics cells without a picture
    language speaks = language::russian;  // of the message for a window too small
    short pair_of[256] = {};  // colour pair per attribute key, 0 = not made yet
    int next_pair = 1;
    int cursor_shown = -1;  // curses' cursor state as last set, -1 unknown
    // Worked out once instead of for every cell of every frame: the style
    // of each attribute, the glyph of each byte (one the locale would show
    // wide replaced), whether braille and half blocks show one cell wide.
    cell_style style_of[256] = {};
    bool style_known[256] = {};
    wchar_t glyph_of_byte[256] = {};
    bool braille_fits = false;
    bool half_blocks_fit = false;
    // The model as the window holds it, so rows that did not change are
    // not drawn again; invalid after a new layout.
    screen_model drawn;
    bool drawn_valid = false;
    int drawn_left_out = -1;
    pixel_cells drawn_drawing = pixel_cells::braille;
    bool drawn_grown = false;  // what was drawn last went into the grown block
};

// After newterm: colours (none when use_colours is false, as NO_COLOR
// asks) and the first layout.
void start_view(terminal_view& view, bool use_colours);

// After the terminal changed size: the frame re-placed (or the size
// message shown) and the whole terminal redrawn at the next frame. The
// terminal around the frame is the screen's own black.
void lay_out_view(terminal_view& view);

bool view_fits(const terminal_view& view);

// The whole terminal drawn anew at the next frame, whatever it shows now
// (Ctrl-L, or after something else wrote to it).
void repaint_view(terminal_view& view);

// After curses left the terminal for a while (suspended): nothing known
// of what the terminal shows, the cursor state included.
void resume_view(terminal_view& view);

// One frame: every cell of the model into the window, the cursor as the
// model says, then one doupdate.
void show_frame(terminal_view& view, const screen_model& screen);

void stop_view(terminal_view& view);
