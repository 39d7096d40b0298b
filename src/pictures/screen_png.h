// A picture of the screen as the PC's display showed it, saved as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/screen_model.h"
#include "pictures/palette.h"
#include "pictures/picture_size.h"

inline constexpr int TEXT_PICTURE_WIDTH = TEXT_COLUMNS * 8;
inline constexpr int TEXT_PICTURE_HEIGHT = TEXT_ROWS * 16;

// The PC's text cursor on a 16-line cell: the two scan lines above the last,
// where the adapter puts the default underline.
inline constexpr int CURSOR_FIRST_LINE_8X16 = 13;
inline constexpr int CURSOR_LAST_LINE_8X16 = 14;

struct rgb_picture {
    int width = 0;
    int height = 0;
    std::vector<rgb> pixels;  // row by row, width * height
};

// A text screen as the adapter draws it: each cell's glyph from the 8x16
// font, foreground in the attribute's low nibble, background in the high
// nibble (sixteen backgrounds, no blink), the cursor as the underline.
rgb_picture text_screen_picture(const screen_model& screen);

// Writes the screen as PNG: a graphics screen as the 640x200 picture
// (1 = white), or at the size given, scaled as on a pixel terminal (shrunk,
// a pixel lit when any framebuffer pixel falling in it is; grown, nearest
// neighbour); a text screen as 640x400 through the 8x16 font in the PC's
// 16 colours, whatever the size. Path "-" is standard output. Empty
// string on success, else what went wrong.
std::string write_screen_png(const screen_model& screen, const std::string& path, picture_size size = {});
