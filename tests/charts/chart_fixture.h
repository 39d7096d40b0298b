// Shared set-up of the chart tests: the person shown, and readings of the
// framebuffer in the terms the charts are drawn in.
#pragma once

#include <cstdint>
#include <cstring>

#include "calendar/date.h"
#include "charts/chart_geometry.h"
#include "cycles/cycle.h"
#include "shell/person.h"

inline date_rec make_date(int day, int month, int year) {
    date_rec date{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month), static_cast<std::int16_t>(year), 0,
                  0};
    date_check(date);
    return date;
}

inline void set_person(const char* name, date_rec birth, date_rec start) {
    std::memset(person.name, 0, sizeof person.name);
    std::strncpy(person.name, name, sizeof person.name - 1);
    person.birth = birth;
    person.start = start;
    person.birth_wday = weekday_of(person.birth);
    person.start_wday = weekday_of(person.start);
}

// The row at which a cycle's curve stands on the day of the given count.
inline int curve_row(int k, std::int32_t count) {
    std::int16_t flag = 0;
    return band_row(cycle_point(CYCLES[k], count, flag), BAND_BASELINES[k]);
}
