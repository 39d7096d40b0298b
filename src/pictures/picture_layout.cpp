#include "pictures/picture_layout.h"

#include <algorithm>

namespace {

// The 80:25 cell shape in its smallest whole steps.
constexpr int SHAPE_COLUMNS = 16;
constexpr int SHAPE_ROWS = 5;

}  // namespace

picture_area place_picture(int terminal_columns, int terminal_rows, cell_size cell) {
    picture_area area;
    area.terminal_rows = terminal_rows;
    // Steps of the cell shape the pixel limit allows, for a known cell size.
    int allowed_steps = terminal_columns / SHAPE_COLUMNS;
    if (cell.width > 0) allowed_steps = std::min(allowed_steps, LARGEST_PICTURE_SIDE / (SHAPE_COLUMNS * cell.width));
    if (cell.height > 0) allowed_steps = std::min(allowed_steps, LARGEST_PICTURE_SIDE / (SHAPE_ROWS * cell.height));
    const int screen_steps = TEXT_COLUMNS / SHAPE_COLUMNS;
    if (terminal_columns >= 2 * TEXT_COLUMNS && terminal_rows >= 2 * TEXT_ROWS && allowed_steps > screen_steps) {
        const int steps = std::min({terminal_columns / SHAPE_COLUMNS, terminal_rows / SHAPE_ROWS, allowed_steps});
        area.cells_across = steps * SHAPE_COLUMNS;
        area.cells_down = steps * SHAPE_ROWS;
    } else {
        area.cells_across = std::min(TEXT_COLUMNS, terminal_columns);
        area.cells_down = std::min(TEXT_ROWS, terminal_rows);
    }
    area.column = std::max(0, (terminal_columns - area.cells_across) / 2);
    area.row = std::max(0, (terminal_rows - area.cells_down) / 2);
    area.width = area.cells_across * cell.width;
    area.height = area.cells_down * cell.height;
    // The full screen's pixels at this cell size, shrunk (never grown) to fit.
    const long full_width = static_cast<long>(area.cells_across >= TEXT_COLUMNS ? area.cells_across : TEXT_COLUMNS) * cell.width;
    const long full_height = static_cast<long>(area.cells_down >= TEXT_ROWS ? area.cells_down : TEXT_ROWS) * cell.height;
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

picture_area picture_above(const picture_area& area, int bottom) {
    picture_area shrunk = area;
    if (area.picture_y + area.picture_height <= bottom || area.picture_height <= 0) return shrunk;
    shrunk.picture_height = std::max(0, bottom - area.picture_y);
    shrunk.picture_width = static_cast<int>(static_cast<long>(area.picture_width) * shrunk.picture_height /
                                            area.picture_height);
    shrunk.picture_x = area.picture_x + (area.picture_width - shrunk.picture_width) / 2;
    return shrunk;
}
