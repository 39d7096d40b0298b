#include "batch/day_steps.h"

std::int16_t last_day_of_month(walk_date date) {
    // Every month has a 28th; the days after it up to the next month's
    // first are the ones the month has beyond it.
    date.day = 28;
    std::int16_t last = 28;
    for (walk_date_next_day(date); date.day != 1; walk_date_next_day(date)) ++last;
    return last;
}
