// The 640x200 framebuffer scaled to any size, two colours.
#pragma once

#include <cstdint>
#include <vector>

#include "console/screen_model.h"

// One byte a pixel, 1 lit (white) and 0 black, row by row.
struct bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> lit;
    std::uint8_t at(int x, int y) const { return lit[static_cast<std::size_t>(y) * width + x]; }
};

// A black bitmap of the given size with the framebuffer scaled into the
// rectangle at (x, y) of size w x h, each axis on its own. Where the
// rectangle is narrower (shorter) than 640 (200), picture pixel i is lit when
// any framebuffer pixel x with x * w / 640 == i is (so no one-pixel line,
// dot or marker is lost); where it is as wide or wider, it is framebuffer
// pixel i * 640 / w (nearest neighbour).
bitmap scaled_framebuffer(const screen_model& screen, int width, int height, int x, int y, int w, int h);
