#include "charts/chart.h"

#include <cstdio>
#include <cstring>

#include "calendar/date.h"
#include "charts/chart_geometry.h"
#include "charts/chart_marks.h"
#include "charts/pen.h"
#include "console/platform.h"
#include "console/text_io.h"
#include "cycles/cycle.h"
#include "dialog/any_key_line.h"
#include "person/person.h"
#include "texts/screen_texts.h"

namespace {

constexpr std::int16_t CHART_PAGE = 0;
constexpr std::int16_t HEADER_ROW = 22;
constexpr std::int16_t LEGEND_PEN = 4;
constexpr std::int16_t START_MARKER_PEN = 5;


// The bar of a day with 1, 2 or 3 critical cycles, its legend stroke and
// letter (text_id::one_critical_letter and the two after it): the more
// cycles, the higher the bar.
constexpr std::int16_t BAR_WIDTH = 8;
constexpr std::int16_t BAR_HEIGHT = 9;
constexpr std::int16_t BAR_TOPS[4] = {0, 159, 143, 127};
constexpr std::int16_t LEGEND_COLUMNS[2] = {10, 11};
constexpr std::int16_t LEGEND_ROWS[4] = {0, 20, 18, 16};

void draw_header(const date_rec& first_day, std::int16_t weekday) {
    line_buffer header;
    std::snprintf(header, sizeof header, text_of(text_id::chart_header_format), CHART_DAYS,
                  weekday_abbr(weekday).c_str(), first_day.day, month_abbr(first_day.month).c_str(), first_day.year);
    put_text(CHART_PAGE, header, centre_column(static_cast<int>(std::strlen(header))),
             HEADER_ROW, ATTR_NORMAL);
}

// Strokes at the three bar levels, two pixels wide, then their letters.
void draw_legend() {
    for (const std::int16_t x : LEGEND_COLUMNS)
        for (int level = 1; level <= 3; ++level) {
            pen_to(LEGEND_PEN, x, BAR_TOPS[level], 1);
            pen_to(LEGEND_PEN, x, static_cast<std::int16_t>(BAR_TOPS[level] + BAR_HEIGHT), 0);
        }
    for (int level = 3; level >= 1; --level) put_text(CHART_PAGE, text_of(text_id::one_critical_letter, level - 1), 0, LEGEND_ROWS[level], ATTR_NORMAL);
}

void draw_critical_bar(std::int16_t x, int critical_count) {
    if (critical_count == 0) return;
    const std::int16_t top = BAR_TOPS[critical_count];
    for (std::int16_t j = 0; j < BAR_WIDTH; ++j) {
        const auto column = static_cast<std::int16_t>(x + j);
        pen_to(LEGEND_PEN, column, top, 1);
        pen_to(LEGEND_PEN, column, static_cast<std::int16_t>(top + BAR_HEIGHT), 0);
    }
}

}  // namespace

void show_chart() {
    draw_chart_screen(person.birth, person.start);
    read_key();
}

void draw_chart_screen(const date_rec& birth, const date_rec& start) {
    const std::int32_t start_count = days_between(birth, start);
    date_rec first_day = chart_first_day(start);
    const std::int16_t weekday = weekday_of(first_day);

    set_video_mode(GRAPHICS_MODE);
    draw_header(first_day, weekday);
    draw_legend();
    draw_cycle_labels();

    // The window reaches past 31 December 32767 for the latest start dates.
    walk_date day = walk_date_of(first_day);
    for (int i = 0; i < CHART_DAYS; ++i) {
        const std::int32_t count = start_count - DAYS_BEFORE_START + i;
        std::int16_t rows[3];
        int critical_count = 0;
        for (int k = 0; k < 3; ++k) {
            std::int16_t flag = 0;
            const double value = cycle_point(CYCLES[k], count, flag);
            rows[k] = band_row(value, BAND_BASELINES[k]);
            critical_count += flag != 0 ? 1 : 0;
        }
        const std::int16_t x = day_column(i);
        if (count == start_count) draw_start_marker(START_MARKER_PEN, x);
        if (day.day == 1) draw_month_start(x, day.month);
        draw_curve_step(i, x, rows);
        draw_baseline_dots(x);
        draw_critical_bar(x, critical_count);
        walk_date_next_day(day);
    }

    show_any_key_line(CHART_PAGE);
}
