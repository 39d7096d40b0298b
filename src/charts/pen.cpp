#include "charts/pen.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "charts/chart_geometry.h"
#include "charts/extended_steps.h"
#include "console/platform.h"

// The pixels of a line depend on the last bits of its heights: they are
// worked out with a 64-bit significand (charts/extended_steps.h). Drawing
// takes only the PC's screen; the pen's slots are the machine's.

namespace {

constexpr std::int16_t WHITE = 1;

void set_pixel(pc& display, int x, int y) { put_pixel(display, static_cast<std::int16_t>(y), static_cast<std::int16_t>(x), WHITE); }

// Covers y0 up to the row before y; nothing when the two are equal.
void vertical_stroke(pc& display, int x, int y0, int y) {
    const int sy = y0 < y ? 1 : -1;
    for (int r = y0; r != y; r += sy) set_pixel(display, x, r);
}

// One column of a line: the rows from height ya to yb, the part beyond the
// middle row going to the next column (sx on).
void line_column(pc& display, int c, int sx, int sy, int ya, int yb) {
    const int mid = (ya + yb) / 2;
    if (sy > 0) {
        for (int r = ya; r <= yb; ++r) set_pixel(display, r <= mid ? c : c + sx, r);
    } else {
        for (int r = ya; r >= yb; --r) set_pixel(display, r >= mid ? c : c + sx, r);
    }
}

// The heights of a run of columns are all worked out before any of them is
// drawn. How many rows a column gets is a branch on its heights, often
// mispredicted; when the heights are already there, the processor recovers
// at once instead of first waiting for that column's arithmetic, which
// takes about a third off a chart. A run holds a chart's whole 9-column
// day step.
constexpr int HEIGHT_RUN = 16;

// The charts draw every curve a day, DAY_SPACING columns, at a time, and
// their rows lie on the screen: the slopes of those steps are divided once,
// at compile time, to the same bits as dividing each time.
constexpr int TABLED_RISE = 200;
constexpr auto DAY_STEP_SLOPES = [] {
    std::array<double, 2 * TABLED_RISE + 1> slopes{};
    for (int dy = -TABLED_RISE; dy <= TABLED_RISE; ++dy) slopes[dy + TABLED_RISE] = segment_slope<soft_extended>(dy, DAY_SPACING);
    return slopes;
}();

double line_slope(int dy, int dx) {
    if (dx == DAY_SPACING && dy >= -TABLED_RISE && dy <= TABLED_RISE) return DAY_STEP_SLOPES[dy + TABLED_RISE];
    return segment_slope<chart_extended>(dy, dx);
}

// Column by column: each step fills the rows between the line's heights at
// its two edges. A column's far edge is the next one's near edge, so a run
// of n columns needs n + 1 heights.
void general_line(pc& display, int x0, int y0, int x, int y) {
    const int sx = x0 < x ? 1 : -1;
    const int sy = y0 < y ? 1 : -1;
    const double slope = line_slope(y - y0, x - x0);
    const int columns = x - x0;
    for (int k = 0; k != columns;) {
        const int run = std::min(HEIGHT_RUN, std::abs(columns - k));
        std::int16_t heights[HEIGHT_RUN + 1];
        segment_heights<chart_extended>(y0, k, sx, slope, run + 1, heights);
        for (int j = 0; j < run; ++j, k += sx) line_column(display, x0 + k, sx, sy, heights[j], heights[j + 1]);
    }
}

}  // namespace

void pen_to(machine& m, std::int16_t pen, std::int16_t x, std::int16_t y, bool move_only) {
    if (pen < 0 || pen >= PEN_COUNT) return;
    const int x0 = m.pen.x[pen];
    const int y0 = m.pen.y[pen];
    if (!move_only) {
        if (x0 == x)
            vertical_stroke(m, x, y0, y);
        else
            general_line(m, x0, y0, x, y);
    }
    m.pen.x[pen] = x;
    m.pen.y[pen] = y;
}
