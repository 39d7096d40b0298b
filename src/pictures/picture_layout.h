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

// The area the 80x25 text screen takes, centred like it; in a terminal with
// room for twice that each way, the largest area of the same 80:25 cell
// shape that stays within LARGEST_PICTURE_SIDE pixels. A terminal shorter
// than 25 rows (the 80x24 one) gets the rows it has, with the picture
// shrunk to keep its shape, centred across.
picture_area place_picture(int terminal_columns, int terminal_rows, cell_size cell);
