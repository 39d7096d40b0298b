#include "charts/chart_geometry.h"

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the chart bands need long double with a 64-bit significand");

std::int16_t band_row(double value, std::int16_t baseline) {
    // Each step in long double: x87 rounds every operation to it, in a
    // register as in memory, and standard C++ keeps the two steps apart.
    const long double scaled = static_cast<long double>(value) * static_cast<long double>(BAND_SCALE);
    const long double row = scaled + static_cast<long double>(baseline);
    return static_cast<std::int16_t>(static_cast<std::int32_t>(row));
}

date_rec chart_first_day(const date_rec& start) {
    date_rec day = start;
    day.day = static_cast<std::int16_t>(day.day - DAYS_BEFORE_START);
    date_fix_underflow(day);
    return day;
}
