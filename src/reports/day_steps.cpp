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

#ifdef __EMSCRIPTEN__
namespace {

struct repeat_tables {
    repeat_day_table by_day;
    listed_gap_table gaps[3];  // for min 1, 2 and 3
};

// Made once, when first asked for, and never changed.
const repeat_tables& tables_of_the_repeat() {
    static const repeat_tables* const tables = [] {
        auto* made = new repeat_tables{critical_by_repeat_day(), {}};
        for (int min = 1; min <= 3; ++min) made->gaps[min - 1] = gaps_for(made->by_day, min);
        return made;
    }();
    return *tables;
}

}  // namespace

const repeat_day_table& by_repeat_day() { return tables_of_the_repeat().by_day; }
const listed_gap_table& listed_gaps(int min) { return tables_of_the_repeat().gaps[min <= 1 ? 0 : min == 2 ? 1 : 2]; }
#endif
