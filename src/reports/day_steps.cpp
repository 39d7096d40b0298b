#include "reports/day_steps.h"

std::int16_t last_day_of_month(walk_date date) {
    // Every month but February has the same length in every year; for
    // February the calendar's own rule says whether a 29th follows the 28th.
    constexpr std::int16_t FIXED_LENGTHS[13] = {0, 31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (date.month != 2) return FIXED_LENGTHS[date.month];
    date.day = 28;
    walk_date_next_day(date);
    return date.day == 29 ? 29 : 28;
}
