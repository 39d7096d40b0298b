// Where the 65-day charts put things: day columns, the three bands and the
// window of days, shared by the cycle chart and the compatibility chart.
#pragma once

#include <cstdint>

#include "calendar/date.h"

inline constexpr int CHART_DAYS = 65;
// The window opens a week before the start date, so the start is day 7.
inline constexpr int DAYS_BEFORE_START = 7;

inline constexpr std::int16_t FIRST_DAY_COLUMN = 30;
inline constexpr std::int16_t DAY_SPACING = 9;

// Baselines of the physical, emotional and intellectual bands; a value of
// 1 stands 10 rows above its baseline.
inline constexpr std::int16_t BAND_BASELINES[3] = {24, 64, 104};
inline constexpr double BAND_SCALE = -10.0;

// Pixel column of chart day i: 30, 39, ..., 606.
constexpr std::int16_t day_column(int i) { return static_cast<std::int16_t>(DAY_SPACING * i + FIRST_DAY_COLUMN); }

// Row of a cycle value in the band of the given baseline. The value is
// scaled and shifted with a 64-bit significand before it is truncated, which
// decides the row whenever the scaled value lies just off a whole number.
std::int16_t band_row(double value, std::int16_t baseline);

// The date of chart day 0: 7 days before the start date.
date_rec chart_first_day(const date_rec& start);
