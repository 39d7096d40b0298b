/*
 * Sets up and steps a day count, date and weekday, and packs the critical cycles of a count into
 * flag bits. All three must advance together, or the date shown no longer matches the count
 * tested.
 */
#include "lists/day_walk.h"

#include "cycles/cycle.h"

day_walk walk_from(const date_rec& birth, const date_rec& start, std::int16_t start_wday) {
    day_walk walk{};
    walk.count = days_between(birth, start);
    walk.date = walk_date_of(start);
    walk.wday = start_wday;
    return walk;
}

void walk_next_day(day_walk& walk) {
    walk_date_next_day(walk.date);
    if (++walk.wday > 6) walk.wday = 0;
    ++walk.count;
}

std::int16_t critical_bits(std::int32_t count) {
    // Written out cycle by cycle so each remainder is by a constant period.
    const int physical = cycle_is_critical(cycle::physical, count);
    const int emotional = cycle_is_critical(cycle::emotional, count);
    const int intellectual = cycle_is_critical(cycle::intellectual, count);
    // Needs each value to be 0 or 1; physical and intellectual alone give 1 | 4 = 5.
    return static_cast<std::int16_t>(physical | emotional << 1 | intellectual << 2);
}

std::int16_t critical_cycle_count(std::int16_t bits) {
    return static_cast<std::int16_t>((bits & 1) + ((bits >> 1) & 1) + ((bits >> 2) & 1));
}
