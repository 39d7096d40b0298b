/*
 * Checks how a screen held in memory becomes terminal characters and colours. The cell tests start
 * from blank_screen, plant pixels with set_pixel or store bytes and attributes directly, then ask
 * for the braille character, glyph or attribute of one cell. Braille is checked against
 * hand-worked dots and against a slower reference that visits the pixels one by one. The
 * printable-code-point rule is tested on its own and applied to the glyph of every byte.
 */
#include "terminal/terminal_cells.h"

#include <gtest/gtest.h>

#include "console/cp866.h"
#include "pictures/braille.h"

namespace {

// Only the characters need filling: the empty initialiser leaves no pixel lit and no text marked
// as written, which the graphics tests rely on.
screen_model blank_screen(std::int16_t mode) {
    screen_model screen = {};
    screen.mode = mode;
    for (auto& row : screen.chars)
        for (auto& cell : row) cell = ' ';
    return screen;
}

// Eight pixels share a byte, the leftmost in the highest bit: x = 43 is byte 5, mask 0x80 >> 3 =
// 0x10. OR keeps pixels set earlier.
void set_pixel(screen_model& screen, int x, int y) {
    screen.pixels[y][x / 8] = static_cast<std::uint8_t>(screen.pixels[y][x / 8] | (0x80 >> (x % 8)));
}

}  // namespace

TEST(BrailleCell, EachBlockOfFourByTwoPixelsRaisesItsDot) {
    // Pixel offsets inside the cell and the dot they raise: the left column
    // of dots covers x 0..3, the right x 4..7; the four rows y 0-1 .. 6-7.
    struct dot_case {
        int x;
        int y;
        char32_t expected;
    };
    const dot_case cases[] = {
        {0, 0, U'\u2801'}, {3, 1, U'\u2801'}, {4, 0, U'\u2808'}, {7, 1, U'\u2808'},
        {0, 2, U'\u2802'}, {5, 3, U'\u2810'}, {1, 4, U'\u2804'}, {6, 5, U'\u2820'},
        {2, 6, U'\u2840'}, {3, 7, U'\u2840'}, {4, 7, U'\u2880'}, {7, 6, U'\u2880'},
    };
    // An inner cell, so the neighbours on all four sides exist. Case {3, 1} lights pixel 43,25.
    constexpr int ROW = 3;
    constexpr int COLUMN = 5;
    for (const dot_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.x << "," << c.y);
        // A fresh screen for each case, or dots from earlier cases would add up.
        screen_model screen = blank_screen(GRAPHICS_MODE);
        set_pixel(screen, COLUMN * 8 + c.x, ROW * 8 + c.y);
        EXPECT_EQ(braille_for_cell(screen, ROW, COLUMN), c.expected);
        // The neighbours see nothing of it.
        EXPECT_EQ(braille_for_cell(screen, ROW, COLUMN - 1), EMPTY_GRAPHICS_CELL);
        EXPECT_EQ(braille_for_cell(screen, ROW, COLUMN + 1), EMPTY_GRAPHICS_CELL);
        EXPECT_EQ(braille_for_cell(screen, ROW - 1, COLUMN), EMPTY_GRAPHICS_CELL);
        EXPECT_EQ(braille_for_cell(screen, ROW + 1, COLUMN), EMPTY_GRAPHICS_CELL);
    }
}

TEST(BrailleCell, EmptyAndFullCellsAtTheScreenCorners) {
    screen_model screen = blank_screen(GRAPHICS_MODE);
    EXPECT_EQ(braille_for_cell(screen, 0, 0), EMPTY_GRAPHICS_CELL);
    // These ranges are exactly the last cell: 24 * 8 = 192 and 79 * 8 = 632.
    for (int y = 192; y < 200; ++y)
        for (int x = 632; x < 640; ++x) set_pixel(screen, x, y);
    EXPECT_EQ(braille_for_cell(screen, 24, 79), U'\u28FF');
    EXPECT_EQ(braille_for_cell(screen, 24, 78), EMPTY_GRAPHICS_CELL);
}

// The dots worked out pixel by pixel, block by block, for comparison.
char32_t braille_pixel_by_pixel(const screen_model& screen, int row, int column) {
    // Indexed by dot row, then dot column. Unicode gave the bottom row the two highest bits, so
    // the values do not simply run down each column.
    static constexpr unsigned DOT_BIT[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    unsigned dots = 0;
    for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 2; ++dx)
            for (int y = row * 8 + dy * 2; y < row * 8 + dy * 2 + 2; ++y)
                for (int x = column * 8 + dx * 4; x < column * 8 + dx * 4 + 4; ++x)
                    if (pixel_at(screen, x, y)) dots |= DOT_BIT[dy][dx];
    // With no dot raised the answer is a plain space, not the empty pattern U+2800. The lower
    // right block alone gives U+2800 + 0x80 = U+2880.
    return dots == 0 ? U' ' : U'\u2800' + dots;
}

TEST(BrailleCell, WholeBytesGiveTheSameDotsAsEveryPixel) {
    screen_model screen = blank_screen(GRAPHICS_MODE);
    // A framebuffer of pseudo-random bytes, sparse and dense in turn.
    std::uint32_t seed = 12345;
    // The fixed seed gives the same picture on every run, and the unsigned product wraps without
    // undefined behaviour.
    for (int y = 0; y < 200; ++y)
        for (int b = 0; b < 80; ++b) {
            seed = seed * 1103515245u + 12345u;
            const auto random = static_cast<std::uint8_t>(seed >> 16);
            // y / 8 + b is the same throughout a cell, so whole cells are dense or sparse. Every
            // third cell along a row takes full random bytes; the others keep at most one pixel
            // per byte.
            screen.pixels[y][b] = (y / 8 + b) % 3 == 0 ? random : static_cast<std::uint8_t>(random & (random >> 3) & 0x81);
        }
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 80; ++column)
            ASSERT_EQ(braille_for_cell(screen, row, column), braille_pixel_by_pixel(screen, row, column))
                << row << "," << column;
}

TEST(BrailleCell, OnePixelLineRaisesAWholeRowOfDots) {
    screen_model screen = blank_screen(GRAPHICS_MODE);
    // Pixel row 81 is the second line of text row 10, so it falls in the top pair of dots: 0x01 |
    // 0x08 = 0x09, hence U+2809.
    for (int x = 0; x < 640; ++x) set_pixel(screen, x, 8 * 10 + 1);
    for (int column = 0; column < 80; ++column) EXPECT_EQ(braille_for_cell(screen, 10, column), U'\u2809');
}

TEST(TerminalCells, GraphicsCellShowsItsTextOrItsPixels) {
    screen_model screen = blank_screen(GRAPHICS_MODE);
    // Both cells get their top left pixel, so only text_written decides which of them shows text.
    set_pixel(screen, 8 * 2, 8 * 4);
    set_pixel(screen, 8 * 3, 8 * 4);
    screen.chars[4][3] = 'A';
    screen.text_written[4][3] = true;
    screen.attrs[4][3] = 0x4F;
    // A byte left in a cell no text was written into is not shown.
    screen.chars[4][2] = 'Z';
    EXPECT_EQ(cell_glyph(screen, 4, 3), U'A');
    EXPECT_EQ(cell_glyph(screen, 4, 2), U'\u2801');
    // Mode 6 has two colours whatever the attribute.
    EXPECT_EQ(cell_attribute(screen, 4, 3), 0x0F);
    EXPECT_EQ(cell_attribute(screen, 4, 2), 0x0F);
}

// text_written stays unset here: in text mode the byte is shown without it, and the attribute
// comes back unchanged.
TEST(TerminalCells, TextModeShowsTheByteWhateverThePixels) {
    screen_model screen = blank_screen(TEXT_MODE);
    set_pixel(screen, 0, 0);
    screen.chars[0][0] = 0x80;  // А
    screen.attrs[0][0] = 0x1E;
    EXPECT_EQ(cell_glyph(screen, 0, 0), U'А');
    EXPECT_EQ(cell_attribute(screen, 0, 0), 0x1E);
}

TEST(TerminalCells, EveryByteIsAPrintableGlyph) {
    screen_model screen = blank_screen(TEXT_MODE);
    // The counter is an int because a std::uint8_t would wrap to 0 and never reach 256.
    for (int byte = 0; byte < 256; ++byte) {
        screen.chars[0][0] = static_cast<std::uint8_t>(byte);
        const char32_t glyph = cell_glyph(screen, 0, 0);
        SCOPED_TRACE(byte);
        EXPECT_TRUE(is_printable_code_point(glyph));
        EXPECT_EQ(glyph, cp866::TO_UNICODE[byte]);
    }
    // The PC's pictures of the control codes, not the codes.
    screen.chars[0][0] = 0x11;
    EXPECT_EQ(cell_glyph(screen, 0, 0), U'◄');
    screen.chars[0][0] = 0x7F;
    EXPECT_EQ(cell_glyph(screen, 0, 0), U'⌂');
}

TEST(TerminalCells, ControlsAreNeverPrintable) {
    struct code_case {
        char32_t code_point;
        bool printable;
    };
    // The cases sit on the edges of the refused ranges: the C0 controls, DEL with the C1 controls
    // up to 0x9F, the surrogates, and the first value past Unicode's last code point, 0x10FFFF.
    const code_case cases[] = {
        {0x00, false},   {0x1B, false},    {0x1F, false},   {0x20, true},    {0x7E, true},
        {0x7F, false},   {0x80, false},    {0x9B, false},   {0x9F, false},   {0xA0, true},
        {0x2800, true},  {0xD800, false},  {0xDFFF, false}, {0xFFFD, true},  {0x110000, false},
    };
    for (const code_case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.code_point));
        EXPECT_EQ(is_printable_code_point(c.code_point), c.printable);
    }
}
