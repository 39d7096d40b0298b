/*
 * Collects qualifying days into parallel arrays through the walk's callback, which raises the
 * count only after filling a slot.
 */
#include "lists/critical_day_table.h"

void collect_critical_days(day_walk walk, std::int16_t span, std::int16_t min_critical, critical_day_table& table) {
    // Resetting the count is enough to reuse a table, since it bounds the valid slots.
    table.count = 0;
    walk_critical_days(walk, span, min_critical, [&table](const day_walk& day, std::int16_t bits) {
        const std::int16_t n = table.count;
        table.wday[n] = day.wday;
        table.day[n] = day.date.day;
        table.month[n] = day.date.month;
        table.year[n] = day.date.year;
        table.bits[n] = bits;
        ++table.count;
        // A full table ends the walk.
        return table.count < MAX_LIST_ENTRIES;
    });
}
