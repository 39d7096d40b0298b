// The page's frames are the pictures --png --size 640x400 saves: the same
// screens through monitor_frame_rgba and through the PNG writer, read back
// by libpng, pixel for pixel.
#include "raster/monitor_frame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pictures/png_read_back.h"
#include "pictures/screen_png.h"

namespace {

namespace fs = std::filesystem;

// Glyph codes are the cell number modulo 256. The attribute adds the row because cell * 7 alone
// would tie each glyph to one attribute: with 80 columns, cells 0 and 256 both show glyph 0, but
// their attributes are 0 and 3 (1795 modulo 256).
screen_model text_screen_of_every_glyph_and_attribute() {
    screen_model screen{};
    screen.mode = TEXT_MODE;
    for (int row = 0; row < TEXT_ROWS; ++row)
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            const int cell = row * TEXT_COLUMNS + column;
            screen.chars[row][column] = static_cast<std::uint8_t>(cell);
            screen.attrs[row][column] = static_cast<std::uint8_t>(cell * 7 + row);
        }
    screen.cursor[0] = {24, 79};
    return screen;
}

screen_model graphics_screen_of_every_bit() {
    screen_model screen{};
    screen.mode = GRAPHICS_MODE;
    for (int y = 0; y < GRAPHICS_HEIGHT; ++y)
        for (int b = 0; b < GRAPHICS_ROW_BYTES; ++b) screen.pixels[y][b] = static_cast<std::uint8_t>(y * 7 + b * 13);
    // With 200 rows of 80 bytes the formula would give 0x74 here; 0x01 lights the lowest bit
    // alone, in the very last byte.
    screen.pixels[GRAPHICS_HEIGHT - 1][GRAPHICS_ROW_BYTES - 1] = 0x01;
    return screen;
}

}  // namespace

TEST(MonitorFrame, IsThePictureThatPngSavesAt640x400) {
    const fs::path path = fs::temp_directory_path() / ("zorvantic-monitor-" + std::to_string(::getpid()) + ".png");
    struct named_screen {
        const char* name;
        screen_model screen;
    };
    const named_screen screens[] = {
        {"text, every glyph and attribute, the cursor in the last cell", text_screen_of_every_glyph_and_attribute()},
        {"graphics, every bit position", graphics_screen_of_every_bit()},
    };
    for (const named_screen& s : screens) {
        SCOPED_TRACE(s.name);
        // The frame is filled through a bare pointer, so the vector needs its full length
        // beforehand.
        std::vector<rgba> frame(MONITOR_PIXELS);
        monitor_frame_rgba(s.screen, frame.data());
        ASSERT_EQ(write_screen_png(s.screen, path.string(), {MONITOR_WIDTH, MONITOR_HEIGHT}), "");
        const read_back png = read_png(path);
        // Removed before the size assertions, which would leave the file behind if they failed.
        fs::remove(path);
        ASSERT_EQ(png.width, MONITOR_WIDTH);
        ASSERT_EQ(png.height, MONITOR_HEIGHT);
        // Mismatches are counted and reported once, not one failure for each of 256000 pixels.
        int wrong = 0;
        for (std::size_t pixel = 0; pixel < MONITOR_PIXELS; ++pixel) {
            const rgba got = frame[pixel];
            // The read-back holds three bytes a pixel and no alpha, so the frame's alpha is held
            // to 255 instead.
            const bool same = got.red == png.rgb[pixel * 3] && got.green == png.rgb[pixel * 3 + 1] &&
                              got.blue == png.rgb[pixel * 3 + 2] && got.alpha == 255;
            if (!same) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}
