#include "support/person_setup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "machine/machine.h"

date_rec checked_date(int day, int month, int year) {
    date_rec date = {static_cast<std::int16_t>(day), static_cast<std::int16_t>(month), static_cast<std::int16_t>(year),
                     0, 0};
    EXPECT_EQ(date_check(date), 0) << day << "/" << month << "/" << year;
    return date;
}

void fill_person(machine& m, std::string_view name, const date_rec& birth, const date_rec& start) {
    person_rec& person = m.person;
    person = {};
    name.copy(person.name, std::min<std::size_t>(name.size(), LINE_MAX_CHARS));
    person.birth = birth;
    person.start = start;
    person.birth_wday = weekday_of(person.birth);
    person.start_wday = weekday_of(person.start);
}
