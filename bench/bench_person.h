// The person every benchmark draws for: named, with checked dates and
// their true weekdays, as the start-up dialog leaves it.
#pragma once

#include <cstdint>

#include "calendar/date.h"
#include "machine/machine.h"

inline void set_bench_person(date_rec birth, date_rec start) {
    date_check(birth);
    date_check(start);
    person = {};
    person.name[0] = 'I';
    person.birth = birth;
    person.start = start;
    person.birth_wday = weekday_of(person.birth);
    person.start_wday = weekday_of(person.start);
}
