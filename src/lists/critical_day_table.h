// The days of a list: which days from the start qualify and what is kept of
// each, before anything is drawn.
#pragma once

#include <cstdint>

#include "lists/day_walk.h"

// The two lists, numbered 1 and 2 as the menu has always passed them.
enum class list_type : std::int16_t { critical_days = 1, doubly_critical_days = 2 };

// Walks `span` days from `walk` (its first day included) and hands every
// day on which at least `min_critical` cycles are critical to
// on_day(day, bits). on_day returns false to end the walk before the next
// day is looked at.
template <typename OnDay>
void walk_critical_days(day_walk walk, std::int32_t span, std::int16_t min_critical, OnDay&& on_day) {
    for (std::int32_t t = 0; t < span; ++t) {
        const std::int16_t bits = critical_bits(walk.count);
        if (critical_cycle_count(bits) >= min_critical && !on_day(static_cast<const day_walk&>(walk), bits)) return;
        walk_next_day(walk);
    }
}

inline constexpr std::int16_t MAX_LIST_ENTRIES = 60;

// One slot per entry in each table, indexed by entry number.
struct critical_day_table {
    std::int16_t wday[MAX_LIST_ENTRIES];
    std::int16_t day[MAX_LIST_ENTRIES];
    std::int16_t month[MAX_LIST_ENTRIES];
    std::int32_t year[MAX_LIST_ENTRIES];  // past 32767 near the end of the range
    std::int16_t bits[MAX_LIST_ENTRIES];
    std::int16_t count;  // entries held, 0..MAX_LIST_ENTRIES
};

// Walks `span` days from `walk` (its first day included) and stores every
// day on which at least `min_critical` cycles are critical. Both limits are
// tested before each day, so the walk ends as soon as the table is full.
void collect_critical_days(day_walk walk, std::int16_t span, std::int16_t min_critical, critical_day_table& table);
