// What a critical-day list must show, worked out independently of the
// list's own code: shared by the in-process and the end-to-end tests.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "calendar/date.h"
#include "list_screens.h"
#include "machine/machine.h"

namespace list_screens {

struct listed_day {
    int wday, day, month, year, bits;
};

// The days a list should hold, worked out day by day from scratch: the
// count from the dates, the weekday from weekday_of, the critical test from
// the remainders. Nothing is carried from one day to the next but the date.
inline std::vector<listed_day> reference_list(int span, int min_critical) {
    std::vector<listed_day> days;
    date_rec date = listed.person.start;
    for (int t = 0; t < span && days.size() < 60; ++t) {
        date_rec checked = date;
        EXPECT_EQ(date_check(checked), 0);
        const std::int32_t count = days_between(listed.person.birth, checked);
        const int bits = (count % 23 == 0 || count % 23 == 11 ? 1 : 0) | (count % 28 == 0 || count % 28 == 14 ? 2 : 0) |
                         (count % 33 == 0 || count % 33 == 16 ? 4 : 0);
        const int critical = (bits & 1) + (bits >> 1 & 1) + (bits >> 2 & 1);
        if (critical >= min_critical) days.push_back({weekday_of(checked), date.day, date.month, date.year, bits});
        date_next_day(date);
    }
    return days;
}

inline std::string entry_text(const listed_day& d) {
    char day[4];
    std::snprintf(day, sizeof day, "%2d", d.day);
    return std::string(" ") + (d.bits & 1 ? "ф" : " ") + (d.bits & 2 ? "э" : " ") + (d.bits & 4 ? "и" : " ") + " " +
           WEEKDAYS[d.wday] + " " + day + " " + MONTHS[d.month] + " " + std::to_string(d.year) + " ";
}

inline std::uint8_t attribute_for(int bits) {
    const int critical = (bits & 1) + (bits >> 1 & 1) + (bits >> 2 & 1);
    return critical == 3 ? 79 : critical == 2 ? 15 : 3;
}

inline std::string person_header() {
    return std::string("Имя  : ") + listed.person.name + " ; Дата рождения : " +
           date_words(listed.person.birth_wday, listed.person.birth.day, listed.person.birth.month, listed.person.birth.year);
}

// The whole screen the list must leave up while it waits for its key.
inline expected_screen expected_list_screen(int type) {
    expected_screen screen;
    screen.put_centred(0, person_header(), 15);
    if (type == 1)
        screen.put_centred(1,
                           "Критические за200   дней с  " +
                               date_words(listed.person.start_wday, listed.person.start.day, listed.person.start.month, listed.person.start.year),
                           7);
    else
        screen.put_centred(1, "Вдвойне и Втройне критические  ", 7);
    const std::vector<listed_day> days = reference_list(type == 1 ? 200 : 2000, type);
    const int n = static_cast<int>(days.size());
    const int rows = (n + 2) / 3;
    for (int i = 0; i < n; ++i) {
        const int column_index = i / rows;  // columns fill top to bottom, left to right
        screen.put(1 + 29 * column_index, 3 + i % rows, entry_text(days[i]), attribute_for(days[i].bits));
    }
    screen.put(26, 24, ANY_KEY_LINE, 7);
    return screen;
}

}  // namespace list_screens
