#include "lists/critical_day_table.h"

void collect_critical_days(day_walk walk, std::int16_t span, std::int16_t min_critical, critical_day_table& table) {
    table.count = 0;
    for (std::int16_t t = 0; t < span && table.count < MAX_LIST_ENTRIES; ++t) {
        const std::int16_t bits = critical_bits(walk.count);
        if (critical_cycle_count(bits) >= min_critical) {
            const std::int16_t n = table.count;
            table.wday[n] = walk.wday;
            table.day[n] = walk.date.day;
            table.month[n] = walk.date.month;
            table.year[n] = walk.date.year;
            table.bits[n] = bits;
            ++table.count;
        }
        walk_next_day(walk);
    }
}
