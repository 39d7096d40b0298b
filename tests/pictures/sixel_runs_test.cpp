// The sixel encoder reads a grown picture by runs of columns and its
// distinct rows once; the bytes must be those of the same picture read
// pixel by pixel from a bitmap held whole, grown, shrunk, placed off its
// corner, and at sizes that end in part of a band.
#include <gtest/gtest.h>

#include "pictures/picture_test_support.h"
#include "pictures/sixel_picture.h"
#include "raster/framebuffer_scaling.h"

TEST(SixelRuns, ByRunsIsPixelByPixel) {
    const screen_model screens[] = {chart_screen(), compatibility_chart_screen()};
    struct placement {
        int width, height, x, y, w, h;
    };
    const placement placements[] = {
        {640, 200, 0, 0, 640, 200},     {3200, 1980, 0, 0, 3200, 1980}, {3200, 1980, 5, 3, 3190, 1974},
        {1000, 1000, 0, 343, 1000, 313}, {320, 100, 0, 0, 320, 100},    {333, 127, 7, 2, 319, 119},
        {1283, 401, 1, 0, 1281, 401},    {97, 31, 0, 0, 97, 31},        {8192, 2560, 0, 0, 8192, 2560},
    };
    for (const screen_model& screen : screens)
        for (const placement& p : placements) {
            SCOPED_TRACE(std::to_string(p.width) + "x" + std::to_string(p.height) + " at " + std::to_string(p.x) + "," +
                         std::to_string(p.y));
            const bitmap whole = scaled_framebuffer(screen, p.width, p.height, p.x, p.y, p.w, p.h);
            const std::string by_runs = sixel_image(scaled_framebuffer_rows(screen, p.width, p.height, p.x, p.y, p.w, p.h));
            EXPECT_EQ(by_runs, sixel_image(bitmap_rows(whole)));
        }
}
