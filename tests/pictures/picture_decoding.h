// Pictures decoded back, independently of the encoders: sixel by libsixel,
// kitty by hand (base64, then zlib), and the framebuffer scaled into a
// rectangle the way a test expects to see it. No test framework here: the
// fuzz target of the pictures uses the same decoding.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "console/screen_model.h"
#include "pictures/picture_layout.h"

// Whether pixel (x, y) of an image of the area (placed `left`, `top`
// pixels from the image's corner) should be lit: black outside the
// picture's rectangle, the nearest framebuffer pixel inside.
bool expected_lit(const screen_model& screen, const picture_area& area, int left, int top, int x, int y);

// A sixel image decoded by libsixel: white or not, pixel by pixel.
struct decoded_image {
    int width = 0;  // 0 when libsixel refused it
    int height = 0;
    std::vector<bool> white;
    bool two_colours = true;  // every pixel pure black or pure white
};
decoded_image decode_sixel(const std::string& bytes);

// A kitty image decoded from its escape sequences: the keys of the first
// chunk, whether every chunk kept the rules (at most 4096 base64 bytes,
// q=2 on each, only m and q after the first), and the pixels of its PNG
// (f=100) as libpng reads them.
struct kitty_decoded {
    std::map<std::string, std::string> keys;
    std::string payload;
    bool chunks_right = true;
    int width = 0;  // 0 when it was no readable PNG
    int height = 0;
    int bit_depth = 0;
    std::vector<std::uint8_t> rgb;
};
kitty_decoded decode_kitty(const std::string& bytes);
std::string unbase64(const std::string& text);

// How many pixels of a decoded image differ from the framebuffer scaled into
// the area (a sixel image placed `left`, `top` pixels from its corner; a
// kitty image is the area itself).
int wrong_sixel_pixels(const decoded_image& image, const screen_model& screen, const picture_area& area, int left,
                       int top);
int wrong_kitty_pixels(const kitty_decoded& image, const screen_model& screen, const picture_area& area);
