// Walking through days: the day count from the birth date, the date and its
// weekday advance side by side, one day per step. The count alone decides
// which cycles are critical; the date and weekday only label the day.
#pragma once

#include <cstdint>

#include "calendar/date.h"

struct day_walk {
    walk_date date;      // the year goes on past 32767
    std::int16_t wday;   // 0 = Sunday .. 6 = Saturday
    std::int32_t count;  // days from the birth date; 0 on the birth date
};

// The walk standing on the start date of someone born on `birth`;
// start_wday is the start date's weekday.
day_walk walk_from(const date_rec& birth, const date_rec& start, std::int16_t start_wday);

// One day on: the date across month and year ends, the weekday from 6 back
// to 0 and the count by one. The weekday is stepped, never computed afresh.
void walk_next_day(day_walk& walk);

// Flag bits of a day: 1 physical, 2 emotional, 4 intellectual critical. All
// three cycles are always asked, in their order.
std::int16_t critical_bits(std::int32_t count);

// How many of the three cycles a day's flag bits mark as critical (0..3).
std::int16_t critical_cycle_count(std::int16_t bits);
