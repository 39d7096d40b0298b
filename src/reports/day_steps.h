// The days a command walks, stepped one at a time, so that a day costs a
// few additions and compares, with no division and no call but at a
// month's end: the date, the weekday and the day count (day_walk) with the
// length of the month; the cycles' phases beside them.
#pragma once

#include <array>
#include <cstdint>

#include "cycles/cycle.h"
#include "lists/day_walk.h"

struct stepped_walk {
    day_walk walk;
    std::int16_t last_day;  // of walk.date's month
};

// The last day of a month, by the calendar's own rule.
std::int16_t last_day_of_month(walk_date date);

inline stepped_walk first_stepped_walk(const day_walk& walk) { return {walk, last_day_of_month(walk.date)}; }

// One day on, as walk_next_day steps a day_walk.
inline void step_walk(stepped_walk& day) {
    if (day.walk.date.day < day.last_day) {
        ++day.walk.date.day;
    } else {
        // Stepped in a copy: the walk's own address never leaves the loop,
        // so the compiler keeps it in registers while the record's bytes
        // are stored around it.
        walk_date next = day.walk.date;
        walk_date_next_day(next);
        day.walk.date = next;
        day.last_day = last_day_of_month(next);
    }
    if (++day.walk.wday > 6) day.walk.wday = 0;
    ++day.walk.count;
}

// `days` on at once: the date by whole months, the weekday and the count.
inline void advance_walk(stepped_walk& day, std::uint32_t days) {
    day.walk.count += static_cast<std::int32_t>(days);
    day.walk.wday = static_cast<std::int16_t>((day.walk.wday + days) % 7);
    std::uint32_t target = static_cast<std::uint32_t>(day.walk.date.day) + days;
    while (target > static_cast<std::uint32_t>(day.last_day)) {
        target -= static_cast<std::uint32_t>(day.last_day);
        walk_date next = day.walk.date;
        next.day = day.last_day;
        walk_date_next_day(next);  // the first of the next month
        day.walk.date = next;
        day.last_day = last_day_of_month(next);
    }
    day.walk.date.day = static_cast<std::int16_t>(target);
}

// A command's walk starts on its start date, never before the birth date,
// so the count and the phases below are never negative.

// The three phases of a day count (count % period), stepped with it.
struct cycle_phases {
    int phase[3];  // in the cycles' order
};

constexpr cycle_phases phases_of(std::int32_t count) {
    return {{cycle_phase(CYCLES[0], count), cycle_phase(CYCLES[1], count), cycle_phase(CYCLES[2], count)}};
}

constexpr void step_phases(cycle_phases& phases) {
    for (int k = 0; k < 3; ++k)
        if (++phases.phase[k] == CYCLE_PERIODS[k]) phases.phase[k] = 0;
}

// Flag bits of the day, as critical_bits gives them for its count: 1
// physical, 2 emotional, 4 intellectual critical. Written out cycle by
// cycle, with no branch.
constexpr std::int16_t critical_bits_of(const cycle_phases& phases) {
    const auto critical = [&](int k) { return static_cast<int>(phase_is_critical(phases.phase[k], CYCLE_PERIODS[k])); };
    return static_cast<std::int16_t>(critical(0) | critical(1) << 1 | critical(2) << 2);
}

// The three phases come back together every 23 * 28 * 33 days, and with
// them the critical days. A list over many days steps one index into this
// table in place of three phases: a day's entry is its flag bits, and how
// many cycles they mark critical times 8.
inline constexpr std::int32_t CYCLES_REPEAT = 23 * 28 * 33;
using repeat_day_table = std::array<std::uint8_t, CYCLES_REPEAT>;
constexpr repeat_day_table critical_by_repeat_day() {
    repeat_day_table table{};
    cycle_phases phases{{0, 0, 0}};
    for (std::int32_t day = 0; day < CYCLES_REPEAT; ++day, step_phases(phases)) {
        const std::int16_t bits = critical_bits_of(phases);
        table[day] = static_cast<std::uint8_t>(bits | ((bits & 1) + (bits >> 1 & 1) + (bits >> 2 & 1)) << 3);
    }
    return table;
}

// A list of days with at least `min` cycles critical jumps from one listed
// day to the next, never looking at the days between: listed_gaps(min)
// holds, for each day of the repeat, the days to the next day listed. A
// table for each minimum on its own, so that no compiler's limit on the
// work of one constant is reached.
using listed_gap_table = std::array<std::uint16_t, CYCLES_REPEAT>;
constexpr listed_gap_table gaps_for(const repeat_day_table& by_day, int min) {
    listed_gap_table gaps{};
    const auto listed = [&](std::int32_t day) { return by_day[day % CYCLES_REPEAT] >> 3 >= min; };
    std::int32_t next = CYCLES_REPEAT;
    while (!listed(next)) ++next;
    for (std::int32_t day = CYCLES_REPEAT - 1; day >= 0; --day) {
        gaps[day] = static_cast<std::uint16_t>(next - day);
        if (listed(day)) next = day;
    }
    return gaps;
}

// The program has the four tables made at compile time, each a constant of
// its own, so that no compiler's limit on the work of one constant is
// reached. The web page's module would carry them as 150 KB of its 250:
// it works them out the first time it makes a calendar, in about a
// millisecond, by the same functions (day_steps.cpp).
#ifdef __EMSCRIPTEN__
const repeat_day_table& by_repeat_day();
const listed_gap_table& listed_gaps(int min);
#else
inline constexpr repeat_day_table CRITICAL_BY_REPEAT_DAY = critical_by_repeat_day();
inline constexpr listed_gap_table GAPS_ONE_CRITICAL = gaps_for(CRITICAL_BY_REPEAT_DAY, 1);
inline constexpr listed_gap_table GAPS_TWO_CRITICAL = gaps_for(CRITICAL_BY_REPEAT_DAY, 2);
inline constexpr listed_gap_table GAPS_THREE_CRITICAL = gaps_for(CRITICAL_BY_REPEAT_DAY, 3);
constexpr const repeat_day_table& by_repeat_day() { return CRITICAL_BY_REPEAT_DAY; }
constexpr const listed_gap_table& listed_gaps(int min) {
    return min <= 1 ? GAPS_ONE_CRITICAL : min == 2 ? GAPS_TWO_CRITICAL : GAPS_THREE_CRITICAL;
}
#endif
