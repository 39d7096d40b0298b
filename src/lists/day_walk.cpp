#include "lists/day_walk.h"

#include "cycles/cycle.h"
#include "shell/person.h"

day_walk walk_from_start() {
    day_walk walk{};
    walk.count = days_between(person.birth, person.start);
    walk.date = walk_date_of(person.start);
    walk.wday = person.start_wday;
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
    return static_cast<std::int16_t>(physical | emotional << 1 | intellectual << 2);
}

std::int16_t critical_cycle_count(std::int16_t bits) {
    return static_cast<std::int16_t>((bits & 1) + ((bits >> 1) & 1) + ((bits >> 2) & 1));
}
