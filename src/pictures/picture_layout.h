// Where the 640x200 picture stands on a terminal that shows pixels; the
// framebuffer is scaled to that place by raster/framebuffer_scaling.h.
#pragma once

#include "console/screen_model.h"
#include "raster/framebuffer_scaling.h"

struct cell_size {
    int width = 0;  // pixels; 0 when the terminal did not say
    int height = 0;
};

// The cell the picture is sized by when the terminal tells no size: the
// PC's own 8x16 text cell.
inline constexpr cell_size FALLBACK_CELL = {8, 16};

struct picture_area {
    int terminal_rows = 0;  // the rows of the terminal it was placed in
    int column = 0;   // top-left cell of the area in the terminal, from 0
    int row = 0;
    int cells_across = 0;  // cells the area covers (not "columns": curses takes that name)
    int cells_down = 0;
    int width = 0;         // pixels: cells_across * cell width, cells_down * cell height
    int height = 0;
    // The picture's rectangle inside the area, in pixels; the rest is black.
    int picture_x = 0;
    int picture_y = 0;
    int picture_width = 0;
    int picture_height = 0;

    bool operator==(const picture_area&) const = default;
};

// The area with its picture shrunk (keeping its shape, centred across) so
// that it ends above the given pixel row of the area; unchanged when it
// does already.
picture_area picture_above(const picture_area& area, int bottom);

// The most pixels a picture sent has on either side. The cell size and the
// terminal's size are what the terminal says; a terminal that claims huge
// cells or many thousands of columns must not make the program build (and
// send) a picture of gigabytes. 8192 is more than any screen shows.
inline constexpr int LARGEST_PICTURE_SIDE = 8192;

// The area the 80x25 text screen takes, centred like it; in a terminal
// larger each way, the largest picture of the same shape (80 cells across
// for 25 down, at the cell size) that it holds, at any size between whole
// multiples, its cells within LARGEST_PICTURE_SIDE pixels, in the cells it
// touches, centred. A terminal shorter than 25 rows (the 80x24 one) gets
// the rows it has, with the picture shrunk to keep its shape, centred
// across.
picture_area place_picture(int terminal_columns, int terminal_rows, cell_size cell);

// Cells across and down.
struct cell_block {
    int across = 0;
    int down = 0;
    bool operator==(const cell_block&) const = default;
};

// The cells a graphics screen drawn in characters (braille, half blocks)
// takes: the screen's own 80x25, or in a terminal larger each way the
// largest block of the same 80:25 shape it holds, at any size. 160x50
// cells of braille are 320x200 dots, a dot row for each framebuffer row;
// 320x100 are 640x400, each pixel one dot across and two down.
cell_block character_picture_cells(int terminal_columns, int terminal_rows);
