// The weekday and month names and the cycle markers of the run's language
// as UTF-8, converted once: a long list repeats them on every line. Each is
// held in a slot, so that a line copies it with one move.
#pragma once

#include <cstdint>

#include "formats/day_fields.h"
#include "formats/placed_text.h"
#include "calendar/date.h"
#include "texts/language.h"

struct utf8_day_names {
    using word = slot_word<16>;  // three code page 866 characters take at most 9 bytes of UTF-8
    word weekdays[7];  // by weekday, 0 = Sunday
    word months[13];   // by month, 1 = January
    word marks[8];     // by flag bits: the three markers or blanks, as the lists show them, and one blank
    word tails[8];     // two blanks and the marks, blanks at the end taken off, and the line end
    explicit utf8_day_names(language speaks);
};

// "Втр 11 Июл 1972": a date in words as the lists show it, the day number
// in two places, written in place.
inline char* put_date_in_words(char* p, const utf8_day_names& names, std::int16_t wday, const walk_date& date,
                               year_text& year) {
    p = put_word(p, names.weekdays[wday]);
    *p++ = ' ';
    p = put_two_columns(p, date.day);
    *p++ = ' ';
    p = put_word(p, names.months[date.month]);
    *p++ = ' ';
    return put_word(p, year.of(date.year));
}
