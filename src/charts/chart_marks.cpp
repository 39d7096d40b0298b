/*
 * Draws the marks common to both charts, one day column at a time. Curves and start marker go
 * through pens, which keep their position between calls; dots are set as single pixels and names
 * as text.
 */
#include "charts/chart_marks.h"

#include "charts/chart_geometry.h"
#include "charts/pen.h"
#include "console/platform.h"
#include "console/text_io.h"
#include "texts/screen_texts.h"

namespace {

constexpr std::int16_t CHART_PAGE = 0;
constexpr std::int16_t WHITE = 1;

constexpr std::int16_t CYCLE_LABEL_ROWS[3] = {2, 7, 12};

// The marker spans each band from 10 rows above its baseline to the row
// before 10 rows below; the dotted month marker stops short of row 114.
constexpr std::int16_t MARKER_REACH = 10;
constexpr std::int16_t MONTH_MARKER_END = 114;
constexpr std::int16_t MONTH_NAME_OFFSET = 12;

}  // namespace

void draw_cycle_labels(machine& m) {
    for (int k = 0; k < 3; ++k) put_text(m, CHART_PAGE, text_of(m, text_id::physical_label, k), 0, CYCLE_LABEL_ROWS[k], ATTR_NORMAL);
}

void draw_start_marker(machine& m, std::int16_t pen, std::int16_t x) {
    for (const std::int16_t baseline : BAND_BASELINES) {
        // The move to the top of each band lifts the pen over the gap from the band above.
        pen_to(m, pen, x, static_cast<std::int16_t>(baseline - MARKER_REACH), true);
        pen_to(m, pen, x, static_cast<std::int16_t>(baseline + MARKER_REACH), false);
    }
}

void draw_month_start(machine& m, std::int16_t x, std::int16_t month) {
    // put_pixel takes the row before the column, the reverse of pen_to.
    for (std::int16_t y = 0; y < MONTH_MARKER_END; y = static_cast<std::int16_t>(y + 2)) put_pixel(m, y, x, WHITE);
    // Text columns are 8 pixels wide: day 0 at x = 30 puts the name in column 5, the last day at
    // 606 in column 77.
    put_text(m, CHART_PAGE, month_abbr(m, month), static_cast<std::int16_t>((x + MONTH_NAME_OFFSET) / 8), 0, ATTR_NORMAL);
}

void draw_baseline_dots(machine& m, std::int16_t x) {
    for (const std::int16_t baseline : BAND_BASELINES) put_pixel(m, baseline, x, WHITE);
}

void draw_curve_step(machine& m, int i, std::int16_t x, const std::int16_t (&rows)[3]) {
    // Day 0 has no earlier point to join. Each curve has its own pen to remember its last point,
    // so the days must be drawn in ascending order.
    const bool move_only = i == 0;
    for (int k = 0; k < 3; ++k) pen_to(m, CURVE_PENS[k], x, rows[k], move_only);
}
