/*
 * Draws a person's cycle curves in graphics mode, with a bar on each day that has critical cycles.
 * draw_chart sets the mode before anything is drawn, puts up the fixed texts and legend, then
 * leaves the walk over the days to draw_chart_days, which calls back with a column and a critical
 * count for the bar. show_chart adds the key line and the wait.
 */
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
#include "machine/machine.h"
#include "texts/screen_texts.h"

namespace {

constexpr std::int16_t CHART_PAGE = 0;
constexpr std::int16_t LEGEND_PEN = 4;
constexpr std::int16_t START_MARKER_PEN = 5;


// The bar of a day with 1, 2 or 3 critical cycles, its legend stroke and
// letter (text_id::one_critical_letter and the two after it): the more
// cycles, the higher the bar.
constexpr std::int16_t BAR_WIDTH = 8;
constexpr std::int16_t BAR_HEIGHT = 9;
// Indexed by the number of critical cycles, as LEGEND_ROWS is; entry 0 is only a filler, since a
// day with none gets no bar.
constexpr std::int16_t BAR_TOPS[4] = {0, 159, 143, 127};
constexpr std::int16_t LEGEND_COLUMNS[2] = {10, 11};
constexpr std::int16_t LEGEND_ROWS[4] = {0, 20, 18, 16};

void draw_header(machine& m) {
    const std::string header = chart_header(m.person.start, m.speaks);
    // Code page 866 has one byte a character, so the size in bytes is the width to centre.
    put_text(m, CHART_PAGE, header.c_str(), centre_column(static_cast<int>(header.size())), CHART_HEADER_ROW,
             ATTR_NORMAL);
}

// Strokes at the three bar levels, two pixels wide, then their letters.
void draw_legend(machine& m) {
    for (const std::int16_t x : LEGEND_COLUMNS)
        for (int level = 1; level <= 3; ++level) {
            pen_to(m, LEGEND_PEN, x, BAR_TOPS[level], true);
            pen_to(m, LEGEND_PEN, x, static_cast<std::int16_t>(BAR_TOPS[level] + BAR_HEIGHT), false);
        }
    // Level 3 takes the text at offset 2 and goes to row 16, the highest of the three.
    for (int level = 3; level >= 1; --level) put_text(m, CHART_PAGE, text_of(m, text_id::one_critical_letter, level - 1), 0, LEGEND_ROWS[level], ATTR_NORMAL);
}

// The count must be 0 to 3. Two critical cycles at x = 39 fill columns 39 to 46 from row 143 down
// to 152; a bar is one column narrower than the day spacing, so neighbouring bars do not touch.
void draw_critical_bar(machine& m, std::int16_t x, int critical_count) {
    if (critical_count == 0) return;
    const std::int16_t top = BAR_TOPS[critical_count];
    for (std::int16_t j = 0; j < BAR_WIDTH; ++j) {
        const auto column = static_cast<std::int16_t>(x + j);
        pen_to(m, LEGEND_PEN, column, top, true);
        pen_to(m, LEGEND_PEN, column, static_cast<std::int16_t>(top + BAR_HEIGHT), false);
    }
}

}  // namespace

std::string chart_header(const date_rec& start, language in) {
    const date_rec first_day = chart_first_day(start);
    line_buffer header;
    // The format of every language must fit these arguments: a number, a text, a number, a text, a
    // number. A header too long for the buffer is cut short.
    std::snprintf(header, sizeof header, text_in(text_id::chart_header_format, in), CHART_DAYS,
                  weekday_abbr(weekday_of(first_day), in).c_str(), first_day.day, month_abbr(first_day.month, in).c_str(),
                  first_day.year);
    return header;
}

void draw_chart(machine& m) {
    // days_between reads yday and days_left, so both dates must have been completed by date_check.
    const std::int32_t start_count = days_between(m.person.birth, m.person.start);

    set_video_mode(m, GRAPHICS_MODE);
    draw_header(m);
    draw_legend(m);
    draw_cycle_labels(m);
    draw_chart_days(m, m.person.start, start_count, START_MARKER_PEN,
                    [&m](int, std::int16_t x, int critical_count) { draw_critical_bar(m, x, critical_count); });
}

void show_chart(machine& m) {
    draw_chart(m);
    show_any_key_line(m, CHART_PAGE);
    read_key(m);
}
