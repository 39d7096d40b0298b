// The 640x200 framebuffer scaled to any size, two colours.
#pragma once

#include <cstdint>
#include <functional>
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

// A picture's rows as an encoder takes them, one at a time: a picture as
// large as a maximised window's is made a band at a time and never held
// whole. row(y, out) puts row y's width bytes (1 lit, 0 black) into out.
struct row_source {
    int width = 0;
    int height = 0;
    std::function<void(int y, std::uint8_t* out)> row;
    // What a grown picture repeats, for an encoder that works by runs: the
    // columns where a run of columns equal in every row starts (empty: each
    // column its own).
    std::vector<int> column_runs;
    // With column_runs: the pixels of the band of `rows` rows from `top` at
    // each run's first column, bit r for row top + r, a byte a run: a
    // sixel band made straight from the rows it stands on.
    std::function<void(int top, int rows, std::uint8_t* out)> band_bits;
};

// The rows of scaled_framebuffer's picture, made as they are asked for; a
// row that repeats the one before (a picture grown) is copied, not made
// again. The screen must outlive the source.
row_source scaled_framebuffer_rows(const screen_model& screen, int width, int height, int x, int y, int w, int h);

// The rows of a bitmap held whole.
row_source bitmap_rows(const bitmap& picture);
