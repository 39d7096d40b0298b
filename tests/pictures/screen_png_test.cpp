// The PNG of a screen, read back through libpng: the graphics screen bit for
// bit, the text screen cell by cell through the 8x16 font and the PC palette,
// and the Software text chunk.
#include "pictures/screen_png.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "console/font.h"
#include "pictures/png_read_back.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a fresh screen and its own file: the test fills the screen, writes it as a PNG,
// and compares what libpng reads back with pixels worked out here from the same screen.
class ScreenPng : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at once apart, the test name keeps the tests
        // of one process apart.
        path_ = fs::temp_directory_path() / ("zorvantic-png-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        screen_ = screen_model{};
    }
    // Removing a file that was never written is no error, so a test that writes nothing needs no
    // special case.
    void TearDown() override { fs::remove(path_); }

    fs::path path_;
    screen_model screen_;
};

TEST_F(ScreenPng, GraphicsScreenIsTheFramebufferWhiteOnBlack) {
    screen_.mode = GRAPHICS_MODE;
    // Every bit position and both edges: a pattern no packing slip survives.
    for (int y = 0; y < GRAPHICS_HEIGHT; ++y)
        for (int b = 0; b < GRAPHICS_ROW_BYTES; ++b) screen_.pixels[y][b] = static_cast<std::uint8_t>(y * 7 + b * 13);
    // The pattern gives 0 here, so the top left pixel is set by hand; 0x80 is the leftmost of a
    // byte's eight pixels, 0x01 the rightmost.
    screen_.pixels[0][0] = 0x80;
    screen_.pixels[GRAPHICS_HEIGHT - 1][GRAPHICS_ROW_BYTES - 1] = 0x01;
    ASSERT_EQ(write_screen_png(screen_, path_), "");

    const read_back png = read_png(path_);
    // Size mismatches stop the test here, because the loop below indexes png.rgb by the full
    // screen size and a failed read leaves too few bytes.
    ASSERT_EQ(png.width, GRAPHICS_WIDTH);
    ASSERT_EQ(png.height, GRAPHICS_HEIGHT);
    EXPECT_EQ(png.software, "zorvantic " ZORVANTIC_VERSION);
    // Mismatches are counted, so a broken writer gives one failure with a total and not one for
    // every pixel.
    int wrong = 0;
    for (int y = 0; y < GRAPHICS_HEIGHT; ++y)
        for (int x = 0; x < GRAPHICS_WIDTH; ++x) {
            const std::uint8_t want = pixel_at(screen_, x, y) ? 255 : 0;
            const std::uint8_t* got = &png.rgb[static_cast<std::size_t>(y * GRAPHICS_WIDTH + x) * 3];
            if (got[0] != want || got[1] != want || got[2] != want) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(ScreenPng, TextScreenIsEveryCellThroughThe8x16FontInPcColours) {
    screen_.mode = TEXT_MODE;
    // All 256 characters and all 256 attributes, in different cells.
    for (int row = 0; row < TEXT_ROWS; ++row)
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            const int cell = row * TEXT_COLUMNS + column;
            // The cast wraps at 256: cell 256 (row 3, column 16) holds character 0 again.
            screen_.chars[row][column] = static_cast<std::uint8_t>(cell);
            // Adding the row keeps a character from meeting the same attribute each time it comes
            // round: character 0 has attribute 0 in cell 0 but 1795, wrapped to 3, in cell 256.
            screen_.attrs[row][column] = static_cast<std::uint8_t>(cell * 7 + row);
        }
    screen_.cursor_start = DEFAULT_CURSOR_START;
    screen_.cursor_end = DEFAULT_CURSOR_END;
    screen_.active_page = 2;
    screen_.cursor[2] = {24, 79};
    screen_.cursor[0] = {3, 4};  // another page's cursor is not drawn
    ASSERT_EQ(write_screen_png(screen_, path_), "");

    const read_back png = read_png(path_);
    ASSERT_EQ(png.width, 640);
    ASSERT_EQ(png.height, 400);
    EXPECT_EQ(png.software, "zorvantic " ZORVANTIC_VERSION);
    int wrong_cells = 0;
    for (int row = 0; row < TEXT_ROWS; ++row)
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            const std::uint8_t attribute = screen_.attrs[row][column];
            const std::uint8_t* glyph = FONT_8X16[screen_.chars[row][column]];
            bool cell_right = true;
            for (int line = 0; line < 16; ++line)
                for (int bit = 0; bit < 8; ++bit) {
                    const bool underline = row == 24 && column == 79 && (line == 13 || line == 14);
                    const bool lit = underline || ((glyph[line] << bit) & 0x80) != 0;
                    // The low four bits choose the foreground and the high four the background,
                    // all sixteen colours each: 0x31 is colour 1 on colour 3.
                    const rgb want = PC_PALETTE[lit ? attribute & 15 : attribute >> 4];
                    const std::uint8_t* got =
                        &png.rgb[static_cast<std::size_t>((row * 16 + line) * 640 + column * 8 + bit) * 3];
                    if (got[0] != want.red || got[1] != want.green || got[2] != want.blue) cell_right = false;
                }
            if (!cell_right) ++wrong_cells;
        }
    EXPECT_EQ(wrong_cells, 0);
}

TEST_F(ScreenPng, HiddenCursorIsNotDrawn) {
    screen_.mode = TEXT_MODE;
    // Nothing but spaces, so a cursor drawn in a visible colour would be the only thing lit.
    for (auto& row : screen_.chars) std::memset(row, ' ', sizeof row);
    for (auto& row : screen_.attrs) std::memset(row, BLANK_ATTRIBUTE, sizeof row);
    screen_.cursor[0] = {10, 10};
    screen_.cursor_start = CURSOR_HIDDEN_BIT;
    ASSERT_EQ(write_screen_png(screen_, path_), "");
    const read_back png = read_png(path_);
    // Without this check an unreadable file, with no bytes to loop over, would pass.
    ASSERT_EQ(png.height, 400);
    for (std::uint8_t byte : png.rgb) ASSERT_EQ(byte, 0);
}

// The directory does not exist, so the file cannot be opened; the error has to name the path that
// was asked for.
TEST_F(ScreenPng, UnwritablePathIsReportedAndLeavesNoFile) {
    const fs::path missing = fs::temp_directory_path() / "zorvantic-no-such-dir" / "x.png";
    const std::string error = write_screen_png(screen_, missing);
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
