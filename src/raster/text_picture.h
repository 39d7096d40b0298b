// A text screen as the adapter draws it on a 640x400 monitor picture.
#pragma once

#include <vector>

#include "console/screen_model.h"
#include "raster/pc_colours.h"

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

// Each cell's glyph from the 8x16 font, foreground in the attribute's low
// nibble, background in the high nibble (sixteen backgrounds, no blink),
// the cursor as the underline.
rgb_picture text_screen_picture(const screen_model& screen);

// The same picture straight into TEXT_PICTURE_WIDTH x TEXT_PICTURE_HEIGHT
// opaque RGBA pixels, as a canvas takes them.
void text_screen_rgba(const screen_model& screen, rgba* pixels);
