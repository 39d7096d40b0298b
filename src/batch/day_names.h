// The weekday and month names and the cycle markers of the run's language
// as UTF-8, converted once: a long list repeats them on every line.
#pragma once

#include <cstdint>
#include <string>

#include "calendar/date.h"
#include "texts/language.h"

struct utf8_day_names {
    std::string weekdays[7];  // by weekday, 0 = Sunday
    std::string months[13];   // by month, 1 = January
    std::string marks[8];     // by flag bits: the three markers or blanks, as the lists show them
    std::string tails[8];     // two blanks and the marks, blanks at the end taken off
    explicit utf8_day_names(language speaks);
};

// "Втр 11 Июл 1972": a date in words as the lists show it, the day number
// in two places, appended to a record without allocating.
void append_date_in_words(std::string& out, const utf8_day_names& names, std::int16_t wday, const walk_date& date);
