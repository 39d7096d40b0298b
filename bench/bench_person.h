// The person every benchmark draws for, on its machine: named, with checked dates and
// their true weekdays, as the start-up dialog leaves it.
#pragma once

#include <cstdint>

#include "calendar/date.h"
#include "machine/machine.h"

inline void set_bench_person(machine& m, date_rec birth, date_rec start) {
    date_check(birth);
    date_check(start);
    m.person = {};
    m.person.name[0] = 'I';
    m.person.birth = birth;
    m.person.start = start;
    m.person.birth_wday = weekday_of(m.person.birth);
    m.person.start_wday = weekday_of(m.person.start);
}
