// The drawn elements both charts share: cycle labels, the start-day marker,
// month-start markers with their names, baseline dots and the curves of the
// person shown. Texts go to page 0 in attribute 7.
#pragma once

#include <cstdint>

#include "calendar/date.h"
#include "charts/chart_geometry.h"
#include "cycles/cycle.h"
#include "machine/machine.h"

// Pens of the three curves of the person shown, in cycle order.
inline constexpr std::int16_t CURVE_PENS[3] = {0, 1, 2};

// "Физ", "Эмо", "Инт" at text column 0 of rows 2, 7 and 12.
void draw_cycle_labels(machine& m);

// Rows 14..33, 54..73 and 94..113 of column x, drawn with the given pen.
void draw_start_marker(machine& m, std::int16_t pen, std::int16_t x);

// The dotted marker (rows 0, 2, ..., 112 of column x) and the month's name
// in text row 0, a little right of it.
void draw_month_start(machine& m, std::int16_t x, std::int16_t month);

// Pixels of the three baselines in column x.
void draw_baseline_dots(machine& m, std::int16_t x);

// Chart day i of the person's curves: day 0 only places the pens, every
// later day joins the previous point to (x, rows[k]).
void draw_curve_step(machine& m, int i, std::int16_t x, const std::int16_t (&rows)[3]);

// The 65 days both charts walk, from a week before `start`: for a person
// whose count on the start date is start_count, each day's curve step, the
// start marker (drawn with marker_pen) on the start date, the month marker
// on each 1st, the baseline dots; then each_day(i, x, critical_count), with
// the number of that day's critical cycles, draws what the chart adds.
template <typename EachDay>
void draw_chart_days(machine& m, const date_rec& start, std::int32_t start_count, std::int16_t marker_pen,
                     EachDay&& each_day) {
    // The window reaches past 31 December 32767 for the latest start dates.
    walk_date day = walk_date_of(chart_first_day(start));
    for (int i = 0; i < CHART_DAYS; ++i) {
        const std::int32_t count = start_count - DAYS_BEFORE_START + i;
        std::int16_t rows[3];
        int critical_count = 0;
        for (int k = 0; k < 3; ++k) {
            bool critical = false;
            const double value = cycle_point(CYCLES[k], count, critical);
            rows[k] = band_row(value, BAND_BASELINES[k]);
            critical_count += critical ? 1 : 0;
        }
        const std::int16_t x = day_column(i);
        if (count == start_count) draw_start_marker(m, marker_pen, x);
        if (day.day == 1) draw_month_start(m, x, day.month);
        draw_curve_step(m, i, x, rows);
        draw_baseline_dots(m, x);
        each_day(i, x, critical_count);
        walk_date_next_day(day);
    }
}
