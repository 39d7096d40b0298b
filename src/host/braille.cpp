#include "host/braille.h"

namespace {

constexpr int CELL_PIXELS = 8;
constexpr int BLOCK_WIDTH = 4;
constexpr int BLOCK_HEIGHT = 2;

// Unicode's bit for the dot in column dx (0 left, 1 right) and row dy (0 top
// .. 3 bottom): dots 1-3 and 4-6 run down the columns, 7 and 8 are the
// bottom row, added to the block later.
constexpr unsigned DOT_BIT[4][2] = {
    {0x01, 0x08},
    {0x02, 0x10},
    {0x04, 0x20},
    {0x40, 0x80},
};

bool block_has_pixel(const screen_model& screen, int left, int top) {
    for (int y = top; y < top + BLOCK_HEIGHT; ++y)
        for (int x = left; x < left + BLOCK_WIDTH; ++x)
            if (pixel_at(screen, x, y)) return true;
    return false;
}

}  // namespace

char32_t braille_for_cell(const screen_model& screen, int row, int column) {
    unsigned dots = 0;
    for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 2; ++dx)
            if (block_has_pixel(screen, column * CELL_PIXELS + dx * BLOCK_WIDTH, row * CELL_PIXELS + dy * BLOCK_HEIGHT))
                dots |= DOT_BIT[dy][dx];
    return BRAILLE_BLANK + dots;
}
