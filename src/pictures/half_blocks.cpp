/*
 * Turns one text cell of the framebuffer into one character by testing the cell's upper and lower
 * four pixel rows separately.
 */
#include "pictures/half_blocks.h"

namespace {

constexpr int CELL_PIXELS = 8;
constexpr int HALF = CELL_PIXELS / 2;

// A cell's column of pixels is one framebuffer byte per pixel row.
bool half_lit(const screen_model& screen, int row, int column, int first_line) {
    // Text row 3 with first_line 4 reads framebuffer rows 28 to 31, one byte each.
    for (int line = first_line; line < first_line + HALF; ++line)
        if (screen.pixels[row * CELL_PIXELS + line][column] != 0) return true;
    return false;
}

}  // namespace

char32_t half_blocks_for_cell(const screen_model& screen, int row, int column) {
    const bool upper = half_lit(screen, row, column, 0);
    const bool lower = half_lit(screen, row, column, HALF);
    if (upper && lower) return FULL_BLOCK;
    if (upper) return UPPER_HALF_BLOCK;
    if (lower) return LOWER_HALF_BLOCK;
    return U' ';
}
