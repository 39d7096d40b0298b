// The framebuffer as something to look at, whatever shows it: the graphics
// modes' names, where a picture goes on a text screen, scaling, the sixel
// and kitty encoders' own forms, half blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pictures/graphics_mode.h"
#include "pictures/half_blocks.h"
#include "pictures/kitty_picture.h"
#include "pictures/picture_layout.h"
#include "pictures/picture_test_support.h"
#include "pictures/sixel_picture.h"

namespace {

TEST(GraphicsMode, NamesAndAnswers) {
    EXPECT_EQ(graphics_mode_named("auto"), graphics_mode::automatic);
    EXPECT_EQ(graphics_mode_named("sixel"), graphics_mode::sixel);
    EXPECT_EQ(graphics_mode_named("blocks"), graphics_mode::blocks);
    EXPECT_EQ(graphics_mode_named("Sixel"), std::nullopt);
    EXPECT_EQ(graphics_mode_named(""), std::nullopt);

}

TEST(PicturePlacement, TheTextScreensAreaCentredAndGrowingSmoothly) {
    struct row {
        int columns, rows;
        int column, top, across, down;
        int picture_x, picture_y, picture_width, picture_height;
    };
    // Cells of 10x20: the screen's shape is 800x500 pixels.
    const row rows[] = {
        {80, 25, 0, 0, 80, 25, 0, 0, 800, 500},
        {90, 25, 5, 0, 80, 25, 0, 0, 800, 500},        // no more rows: stays 80x25
        {100, 40, 0, 4, 100, 32, 0, 7, 1000, 625},     // wider decides: any size, not whole steps
        {160, 50, 0, 0, 160, 50, 0, 0, 1600, 1000},
        {200, 50, 20, 0, 160, 50, 0, 0, 1600, 1000},   // taller decides
        {200, 61, 2, 0, 196, 61, 4, 0, 1952, 1220},    // the cells it touches, the picture centred in them
        {300, 54, 63, 0, 173, 54, 1, 0, 1728, 1080},
        {80, 24, 0, 0, 80, 24, 16, 0, 768, 480},       // 24 rows: shrunk, centred across
    };
    for (const row& r : rows) {
        const picture_area area = place_picture(r.columns, r.rows, {10, 20});
        SCOPED_TRACE(std::to_string(r.columns) + "x" + std::to_string(r.rows));
        EXPECT_EQ(area.column, r.column);
        EXPECT_EQ(area.row, r.top);
        EXPECT_EQ(area.cells_across, r.across);
        EXPECT_EQ(area.cells_down, r.down);
        EXPECT_EQ(area.width, r.across * 10);
        EXPECT_EQ(area.height, r.down * 20);
        EXPECT_EQ(area.picture_x, r.picture_x);
        EXPECT_EQ(area.picture_y, r.picture_y);
        EXPECT_EQ(area.picture_width, r.picture_width);
        EXPECT_EQ(area.picture_height, r.picture_height);
    }
}

// The chart drawn in characters takes the same shape in cells, so each
// framebuffer row has its dot row at 160x50 and each pixel is one dot
// across and two down at 320x100.
TEST(PicturePlacement, CharacterChartsTakeTheScreensShapeInCells) {
    struct row {
        int columns, rows;
        cell_block cells;
    };
    const row rows[] = {
        {80, 25, {80, 25}},   {80, 24, {80, 25}},   {200, 25, {80, 25}},   {81, 26, {81, 25}},
        {160, 50, {160, 50}}, {200, 60, {192, 60}}, {320, 100, {320, 100}}, {2048, 1024, {2048, 640}},
    };
    for (const row& r : rows)
        EXPECT_EQ(character_picture_cells(r.columns, r.rows), r.cells) << r.columns << "x" << r.rows;
}

// What a terminal says of its size decides the picture's; a huge terminal
// or huge cells must not make a picture of gigabytes. The area stops
// growing at LARGEST_PICTURE_SIDE pixels, and where even 80x25 cells pass
// it, no picture is made at all.

// ---- Scaling ----------------------------------------------------------------

void set_pixel(screen_model& screen, int x, int y) {
    screen.pixels[y][x / 8] = static_cast<std::uint8_t>(screen.pixels[y][x / 8] | (0x80 >> (x % 8)));
}

TEST(Scaling, ShrinkingKeepsEveryOnePixelLineAndGrowingIsNearest) {
    // One-pixel lines at the odd places nearest-neighbour shrinking skips, and
    // a lone dot in the corner.
    screen_model screen{};
    for (int y = 0; y < GRAPHICS_HEIGHT; ++y) set_pixel(screen, 333, y);
    for (int x = 0; x < GRAPHICS_WIDTH; ++x) set_pixel(screen, x, 101);
    set_pixel(screen, 639, 199);
    struct size { int width, height; };
    for (const size s : {size{480, 150}, size{320, 100}, size{101, 33}, size{640, 199}, size{639, 200}, size{1, 1}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        const bitmap out = scaled_framebuffer(screen, s.width, s.height, 0, 0, s.width, s.height);
        const int line_x = 333 * s.width / GRAPHICS_WIDTH;
        const int line_y = 101 * s.height / GRAPHICS_HEIGHT;
        for (int y = 0; y < s.height; ++y) EXPECT_EQ(out.at(line_x, y), 1) << "the upright line, row " << y;
        for (int x = 0; x < s.width; ++x) EXPECT_EQ(out.at(x, line_y), 1) << "the level line, column " << x;
        EXPECT_EQ(out.at(s.width - 1, s.height - 1), 1) << "the dot";
        if (s.width > 2 && s.height > 2) {
            EXPECT_EQ(out.at(line_x + 2, line_y + 2), 0) << "nothing smeared";
        }
    }
    // Grown, each pixel is its nearest framebuffer pixel: lines stay one
    // framebuffer pixel wide, so twice the size makes them two wide.
    const bitmap grown = scaled_framebuffer(screen, 1280, 400, 0, 0, 1280, 400);
    for (int x = 0; x < 1280; ++x) EXPECT_EQ(grown.at(x, 10), x == 666 || x == 667 ? 1 : 0) << x;
    for (int y = 0; y < 400; ++y) EXPECT_EQ(grown.at(10, y), y == 202 || y == 203 ? 1 : 0) << y;
    // Placed off the bitmap's corner and cut by its edge: nothing outside lit.
    const bitmap placed = scaled_framebuffer(screen, 300, 120, 20, 10, 320, 200);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 300; ++x) EXPECT_EQ(placed.at(x, y), 0);
    EXPECT_EQ(placed.at(20 + 166, 50), 1);
}

TEST(SixelPicture, PaintsEveryBandBlackFirstAndRunLengthEncodes) {
    bitmap picture;
    picture.width = 20;
    picture.height = 8;  // a full band and a band of two rows
    picture.lit.assign(160, 0);
    for (int x = 0; x < 10; ++x) picture.lit[x] = 1;  // row 0, first half
    const std::string bytes = sixel_image(picture);
    EXPECT_EQ(bytes, "\x1bP9;1;0q\"1;1;20;8#0;2;0;0;0#1;2;100;100;100#0!20~$#1!10@-#0!20B\x1b\\");
}

TEST(KittyPicture, Base64OfEveryTailLength) {
    EXPECT_EQ(base64(""), "");
    EXPECT_EQ(base64("f"), "Zg==");
    EXPECT_EQ(base64("fo"), "Zm8=");
    EXPECT_EQ(base64("foo"), "Zm9v");
    EXPECT_EQ(base64(std::string("\xff\x00\x80", 3)), "/wCA");
}

// ---- Half blocks ------------------------------------------------------------

TEST(HalfBlocks, EachHalfLitByAnyOfItsPixels) {
    screen_model screen{};
    screen.mode = GRAPHICS_MODE;
    screen.pixels[8 * 2 + 3][5] = 0x01;  // cell (row 2, column 5): upper half, last pixel
    screen.pixels[8 * 2 + 4][6] = 0x80;  // cell (2, 6): lower half, first pixel
    screen.pixels[8 * 2 + 0][7] = 0x10;  // cell (2, 7): both
    screen.pixels[8 * 2 + 7][7] = 0x08;
    EXPECT_EQ(half_blocks_for_cell(screen, 2, 5), UPPER_HALF_BLOCK);
    EXPECT_EQ(half_blocks_for_cell(screen, 2, 6), LOWER_HALF_BLOCK);
    EXPECT_EQ(half_blocks_for_cell(screen, 2, 7), FULL_BLOCK);
    EXPECT_EQ(half_blocks_for_cell(screen, 2, 8), U' ');
    EXPECT_EQ(half_blocks_for_cell(screen, 1, 5), U' ');
}

}  // namespace
