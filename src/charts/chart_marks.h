// The drawn elements both charts share: cycle labels, the start-day marker,
// month-start markers with their names, baseline dots and the curves of the
// person shown. Texts go to page 0 in attribute 7.
#pragma once

#include <cstdint>

// Pens of the three curves of the person shown, in cycle order.
inline constexpr std::int16_t CURVE_PENS[3] = {0, 1, 2};

// "Физ", "Эмо", "Инт" at text column 0 of rows 2, 7 and 12.
void draw_cycle_labels();

// Rows 14..33, 54..73 and 94..113 of column x, drawn with the given pen.
void draw_start_marker(std::int16_t pen, std::int16_t x);

// The dotted marker (rows 0, 2, ..., 112 of column x) and the month's name
// in text row 0, a little right of it.
void draw_month_start(std::int16_t x, std::int16_t month);

// Pixels of the three baselines in column x.
void draw_baseline_dots(std::int16_t x);

// Chart day i of the person's curves: day 0 only places the pens, every
// later day joins the previous point to (x, rows[k]).
void draw_curve_step(int i, std::int16_t x, const std::int16_t (&rows)[3]);
