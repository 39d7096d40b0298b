/*
 * Works out where a picture stands on the terminal, first in whole cells and then in pixels inside
 * those cells. place_picture chooses how many cells to cover, centred_area turns that into a
 * filled picture_area, and place_picture then puts in the exact pixel size when the picture has
 * grown. picture_above takes a finished area and cuts its picture back, while
 * character_picture_cells does the growing in cells alone. Nothing is kept between calls.
 */
#include "pictures/picture_layout.h"

#include <algorithm>

namespace {

// The area of cells_across x cells_down cells centred in the terminal, its
// picture the full screen's pixels at this cell size, shrunk (never grown)
// to fit and centred in it.
picture_area centred_area(int terminal_columns, int terminal_rows, cell_size cell, int cells_across, int cells_down) {
    picture_area area;
    area.terminal_rows = terminal_rows;
    area.cells_across = cells_across;
    area.cells_down = cells_down;
    area.column = std::max(0, (terminal_columns - area.cells_across) / 2);
    area.row = std::max(0, (terminal_rows - area.cells_down) / 2);
    area.width = area.cells_across * cell.width;
    area.height = area.cells_down * cell.height;
    // The shape to keep is that of at least 80x25 cells, even when the area has fewer.
    const long full_width = static_cast<long>(area.cells_across >= TEXT_COLUMNS ? area.cells_across : TEXT_COLUMNS) * cell.width;
    const long full_height = static_cast<long>(area.cells_down >= TEXT_ROWS ? area.cells_down : TEXT_ROWS) * cell.height;
    // Compares the two shapes by cross-multiplying, which needs no division. An 80x24 area of 8x16
    // cells is 640x384 against a full 640x400: 245760 <= 256000, so the height decides, the
    // picture becomes 614x384 and picture_x is 13.
    if (full_width * area.height <= full_height * area.width) {
        // Height decides: the area is as tall as the screen would be, or shorter.
        area.picture_height = area.height;
        area.picture_width = static_cast<int>(full_height > 0 ? full_width * area.height / full_height : 0);
    } else {
        area.picture_width = area.width;
        area.picture_height = static_cast<int>(full_width > 0 ? full_height * area.width / full_width : 0);
    }
    area.picture_x = (area.width - area.picture_width) / 2;
    area.picture_y = (area.height - area.picture_height) / 2;
    return area;
}

}  // namespace

picture_area place_picture(int terminal_columns, int terminal_rows, cell_size cell) {
    // Both cell sides must be above 0 here, since the growing path divides by them.
    const bool grows = terminal_columns > TEXT_COLUMNS && terminal_rows > TEXT_ROWS && cell.width > 0 && cell.height > 0;
    if (!grows)
        return centred_area(terminal_columns, terminal_rows, cell, std::min(TEXT_COLUMNS, terminal_columns),
                            std::min(TEXT_ROWS, terminal_rows));
    // The largest picture of the 80x25 screen's shape (80 cells across for
    // 25 down, at this cell size) that the terminal holds, any size between
    // whole multiples, and whose cells stay within LARGEST_PICTURE_SIDE.
    const long shape_width = static_cast<long>(TEXT_COLUMNS) * cell.width;
    const long shape_height = static_cast<long>(TEXT_ROWS) * cell.height;
    // The limit is a whole number of cells, so rounding the picture up to the cells it touches
    // further down cannot pass the terminal's edge.
    const long most_width = static_cast<long>(std::min(terminal_columns, LARGEST_PICTURE_SIDE / cell.width)) * cell.width;
    const long most_height = static_cast<long>(std::min(terminal_rows, LARGEST_PICTURE_SIDE / cell.height)) * cell.height;
    // For 100x40 cells of 8x16 the limits are 800x640: the width is min(800, 640 * 640 / 400 =
    // 1024) = 800, and the height 800 * 400 / 640 = 500.
    long width = std::min(most_width, most_height * shape_width / shape_height);
    long height = width * shape_height / shape_width;
    if (width < shape_width || height < shape_height)
        return centred_area(terminal_columns, terminal_rows, cell, TEXT_COLUMNS, TEXT_ROWS);
    // Rounded up, so a partly covered cell counts: 500 pixels of 16-pixel rows take 32 rows.
    picture_area area = centred_area(terminal_columns, terminal_rows, cell,
                                     static_cast<int>((width + cell.width - 1) / cell.width),
                                     static_cast<int>((height + cell.height - 1) / cell.height));
    // centred_area fitted its picture to the rounded-up cells, so the exact size replaces it and
    // the offsets are worked out again: 500 in 512 pixels leaves picture_y at 6.
    area.picture_width = static_cast<int>(width);
    area.picture_height = static_cast<int>(height);
    area.picture_x = (area.width - area.picture_width) / 2;
    area.picture_y = (area.height - area.picture_height) / 2;
    return area;
}

cell_block character_picture_cells(int terminal_columns, int terminal_rows) {
    const cell_block screen = {TEXT_COLUMNS, TEXT_ROWS};
    if (terminal_columns <= TEXT_COLUMNS || terminal_rows <= TEXT_ROWS) return screen;
    // A 200x50 terminal gives min(200, 50 * 80 / 25 = 160) = 160 across and 50 down.
    const long across = std::min<long>(terminal_columns, static_cast<long>(terminal_rows) * TEXT_COLUMNS / TEXT_ROWS);
    const long down = across * TEXT_ROWS / TEXT_COLUMNS;
    if (across < TEXT_COLUMNS || down < TEXT_ROWS) return screen;
    return {static_cast<int>(across), static_cast<int>(down)};
}

picture_area picture_above(const picture_area& area, int bottom) {
    picture_area shrunk = area;
    // A picture with no height also returns here, which keeps the division below from dividing by
    // zero.
    if (area.picture_y + area.picture_height <= bottom || area.picture_height <= 0) return shrunk;
    shrunk.picture_height = std::max(0, bottom - area.picture_y);
    // An 800x500 picture at picture_y 6 with bottom 496 becomes 490 high and 784 wide, and moves 8
    // pixels right.
    shrunk.picture_width = static_cast<int>(static_cast<long>(area.picture_width) * shrunk.picture_height /
                                            area.picture_height);
    shrunk.picture_x = area.picture_x + (area.picture_width - shrunk.picture_width) / 2;
    return shrunk;
}
