/*
 * Draws lines through pen_to on a scripted console in graphics mode and compares the pixels left
 * set with listed ones. A last argument of 1 moves a pen without drawing, and 0 draws from the
 * pen's stored point to the new one, so a line takes a pair of calls with the same pen number. The
 * results are read back as a set of points or as a check that the whole screen is blank. The
 * stored points are checked as well, because the next line starts from them.
 */
#include "charts/pen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/platform.h"
#include "support/scripted_console.h"

namespace {

using point = std::pair<int, int>;  // (x, y)

struct pen_case {
    const char* name;
    point from;
    point to;
    // Order and repeats carry no weight, since the test turns the list into a set before
    // comparing.
    std::vector<point> drawn;  // exactly these pixels near the line
    std::vector<point> clear;  // the points a careless line would set
};

// The heights of every step are worked out with a 64-bit significand; the
// last three cases come out differently in plain double arithmetic.
const pen_case PEN_CASES[] = {
    {"stroke down covers start up to the row before the end", {10, 159}, {10, 168},
     {{10, 159}, {10, 160}, {10, 161}, {10, 162}, {10, 163}, {10, 164}, {10, 165}, {10, 166}, {10, 167}},
     {{10, 168}}},
    {"stroke up covers start down to the row after the end", {10, 168}, {10, 159},
     {{10, 168}, {10, 167}, {10, 166}, {10, 165}, {10, 164}, {10, 163}, {10, 162}, {10, 161}, {10, 160}},
     {{10, 159}}},
    {"stroke to its own point draws nothing", {10, 159}, {10, 159}, {}, {{10, 159}}},
    {"shallow rising line is drawn as runs", {30, 24}, {39, 21},
     {{30, 24}, {30, 23}, {31, 23}, {32, 23}, {33, 23}, {33, 22}, {34, 22}, {35, 22}, {36, 22}, {36, 21}, {37, 21},
      {38, 21}},
     {{39, 21}}},
    {"falling line reaches its end point", {30, 20}, {39, 30},
     {{30, 20}, {31, 21}, {32, 22}, {33, 23}, {34, 24}, {35, 25}, {36, 26}, {37, 27}, {38, 28}, {38, 29}, {39, 30}},
     {}},
    {"flat line leaves its end column alone", {30, 24}, {39, 24},
     {{30, 24}, {31, 24}, {32, 24}, {33, 24}, {34, 24}, {35, 24}, {36, 24}, {37, 24}, {38, 24}},
     {{39, 24}}},
    {"leftward line", {39, 25}, {30, 24},
     {{39, 25}, {39, 24}, {38, 24}, {37, 24}, {36, 24}, {35, 24}, {34, 24}, {33, 24}, {32, 24}, {31, 24}},
     {{30, 24}}},
    {"one row over nine columns stops just short of the end", {30, 24}, {39, 25},
     {{30, 24}, {31, 24}, {32, 24}, {33, 24}, {34, 24}, {35, 24}, {36, 24}, {37, 24}, {38, 24}},
     {{39, 25}, {38, 25}}},
    {"ten rows up over nine columns overshoots the end by one row", {30, 30}, {39, 20},
     {{30, 30}, {30, 29}, {31, 28}, {31, 27}, {32, 27}, {32, 26}, {33, 26}, {33, 25}, {34, 25}, {34, 24},
      {35, 24}, {35, 23}, {36, 23}, {36, 22}, {37, 22}, {37, 21}, {38, 21}, {38, 20}, {39, 19}},
     {{39, 20}}},
    {"three rows over nine columns leaves the last row to the next line", {30, 24}, {39, 27},
     {{30, 24}, {31, 24}, {32, 24}, {33, 24}, {34, 25}, {35, 25}, {36, 25}, {37, 26}, {38, 26}},
     {{39, 27}, {33, 25}, {36, 26}}},
};

class pen_test : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so pixels and pen points cannot leak from one
    // test into another.
    scripted_console console{""};
    void SetUp() override { set_video_mode(console.m, GRAPHICS_MODE); }
};

// Both ends of each range are inclusive and clipped to the screen, so a box that starts at x = -4
// is read from column 0. A range wholly off the screen gives an empty set.
std::set<point> set_pixels_in(const scripted_console& console, int x_min, int x_max, int y_min, int y_max) {
    std::set<point> found;
    for (int y = std::max(y_min, 0); y <= std::min(y_max, GRAPHICS_HEIGHT - 1); ++y)
        for (int x = std::max(x_min, 0); x <= std::min(x_max, GRAPHICS_WIDTH - 1); ++x)
            if (console.pixel(x, y)) found.insert({x, y});
    return found;
}

bool screen_is_blank(const scripted_console& console) {
    const screen_model& screen = console.m.display;
    // sizeof counts bytes, so this offset lands on the end of the array only while a pixel element
    // is one byte wide.
    return std::all_of(&screen.pixels[0][0], &screen.pixels[0][0] + sizeof screen.pixels,
                       [](std::uint8_t byte) { return byte == 0; });
}

}  // namespace

TEST_F(pen_test, lines_set_exactly_their_pixels) {
    for (const pen_case& c : PEN_CASES) {
        SCOPED_TRACE(c.name);
        // The cases share one console and some cross the same pixels: both the shallow and the
        // flat line set (30, 24). Without a fresh screen, leftovers would break the exact
        // comparison.
        set_video_mode(console.m, GRAPHICS_MODE);
        constexpr std::int16_t pen = 4;
        pen_to(console.m, pen, static_cast<std::int16_t>(c.from.first), static_cast<std::int16_t>(c.from.second), 1);
        pen_to(console.m, pen, static_cast<std::int16_t>(c.to.first), static_cast<std::int16_t>(c.to.second), 0);

        // The box must reach past both ends to catch overshoot. For the line from (30, 30) to (39,
        // 20) it covers rows 16 to 34, so the pixel at (39, 19), one row beyond the end, is seen.
        const int margin = 4;
        const std::set<point> found =
            set_pixels_in(console, std::min(c.from.first, c.to.first) - margin, std::max(c.from.first, c.to.first) + margin,
                          std::min(c.from.second, c.to.second) - margin, std::max(c.from.second, c.to.second) + margin);
        EXPECT_EQ(found, std::set<point>(c.drawn.begin(), c.drawn.end()));
        for (const point& p : c.clear) EXPECT_FALSE(console.pixel(p.first, p.second)) << p.first << "," << p.second;
        // The pen must hold the point asked for, not the last pixel set: after that overshooting
        // line it is at (39, 20), though the drawing ended on row 19.
        EXPECT_EQ(console.m.pen.x[pen], c.to.first);
        EXPECT_EQ(console.m.pen.y[pen], c.to.second);
    }
}

TEST_F(pen_test, a_move_only_changes_the_pen) {
    pen_to(console.m, 7, 100, 50, 1);
    pen_to(console.m, 7, 200, 150, 1);
    EXPECT_TRUE(screen_is_blank(console));
    EXPECT_EQ(console.m.pen.x[7], 200);
    EXPECT_EQ(console.m.pen.y[7], 150);
}

TEST_F(pen_test, pens_keep_their_own_points) {
    pen_to(console.m, 0, 30, 24, 1);
    pen_to(console.m, 1, 30, 64, 1);
    // Pen 1 has moved since pen 0 was placed. With one shared point this line would start at (30,
    // 64).
    pen_to(console.m, 0, 39, 24, 0);
    pen_to(console.m, 1, 39, 64, 0);
    // Two flat lines of nine pixels, columns 30 to 38, as the end column stays clear.
    EXPECT_EQ(set_pixels_in(console, 0, 60, 0, 80).size(), 18u);
    EXPECT_TRUE(console.pixel(38, 24));
    EXPECT_TRUE(console.pixel(38, 64));
}

TEST_F(pen_test, pen_numbers_outside_the_tables_do_nothing) {
    std::int16_t saved_x[PEN_COUNT];
    std::int16_t saved_y[PEN_COUNT];
    std::memcpy(saved_x, console.m.pen.x, sizeof saved_x);
    std::memcpy(saved_y, console.m.pen.y, sizeof saved_y);
    // The last two are the ends of the 16-bit range.
    for (const std::int16_t pen : {std::int16_t{-1}, std::int16_t{100}, std::int16_t{-32768}, std::int16_t{32767}}) {
        pen_to(console.m, pen, 300, 100, 1);
        pen_to(console.m, pen, 320, 120, 0);
    }
    EXPECT_TRUE(screen_is_blank(console));
    EXPECT_EQ(0, std::memcmp(saved_x, console.m.pen.x, sizeof saved_x));
    EXPECT_EQ(0, std::memcmp(saved_y, console.m.pen.y, sizeof saved_y));
}

TEST_F(pen_test, lines_running_off_the_screen_keep_to_it) {
    // The charts never do this; the pixels beyond the edge are just dropped.
    pen_to(console.m, 3, 630, 190, 1);
    pen_to(console.m, 3, 700, 260, 0);
    EXPECT_TRUE(console.pixel(630, 190));
    // The line falls one row per column, so nine steps from (630, 190) arrive here.
    EXPECT_TRUE(console.pixel(639, 199));
    pen_to(console.m, 3, 5, 5, 1);
    pen_to(console.m, 3, -20, -40, 0);
    EXPECT_TRUE(console.pixel(5, 5));
    // Only the pixels are clipped; the pen keeps the off-screen coordinate as given.
    EXPECT_EQ(console.m.pen.x[3], -20);
}
