// The search for the next day on which all three cycles are critical.
#pragma once

#include <cstdint>

#include "lists/day_walk.h"

// Walks from the day `walk` stands on (that day included) to the first day
// whose count makes all three cycles critical and returns that day. On
// every 1 January passed, the day found included, on_new_year(year) is
// called before the day is tested. The walk is left one day past the day
// found. It always ends: such days are never more than 7210 days apart, so
// the year passed to on_new_year may go some years past 32767.
template <typename OnNewYear>
day_walk search_next_triple(day_walk& walk, OnNewYear&& on_new_year) {
    constexpr std::int16_t ALL_THREE = 7;
    for (;;) {
        if (walk.date.day == 1 && walk.date.month == 1) on_new_year(walk.date.year);
        if (critical_bits(walk.count) == ALL_THREE) {
            const day_walk day = walk;
            walk_next_day(walk);
            return day;
        }
        walk_next_day(walk);
    }
}
