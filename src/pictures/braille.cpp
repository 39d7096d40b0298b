#include "pictures/braille.h"

namespace {

constexpr int CELL_PIXELS = 8;
constexpr std::uint8_t LEFT_BLOCK = 0xF0;  // x 0..3 of the cell's byte
constexpr std::uint8_t RIGHT_BLOCK = 0x0F;

// Unicode's bit for the dot in row dy (0 top .. 3 bottom) and column dx
// (0 left, 1 right): dots 1-3 and 4-6 run down the columns, 7 and 8 are
// the bottom row, added to the block later.
constexpr unsigned DOT_BIT[4][2] = {
    {0x01, 0x08},
    {0x02, 0x10},
    {0x04, 0x20},
    {0x40, 0x80},
};

}  // namespace

char32_t braille_for_cell(const screen_model& screen, int row, int column) {
    // A cell is one framebuffer byte in each of its eight pixel rows; a row
    // of dots covers two of them, its left dot the high nibble, its right
    // dot the low one.
    const int top = row * CELL_PIXELS;
    unsigned dots = 0;
    for (int dy = 0; dy < 4; ++dy) {
        const auto pair = static_cast<std::uint8_t>(screen.pixels[top + 2 * dy][column] |
                                                    screen.pixels[top + 2 * dy + 1][column]);
        if ((pair & LEFT_BLOCK) != 0) dots |= DOT_BIT[dy][0];
        if ((pair & RIGHT_BLOCK) != 0) dots |= DOT_BIT[dy][1];
    }
    return dots == 0 ? EMPTY_GRAPHICS_CELL : BRAILLE_FIRST + dots;
}
