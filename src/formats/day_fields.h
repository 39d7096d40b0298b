// The fields every day's record opens with, the same in values and critical,
// so a script reads both alike: in CSV "1972-01-03,Mon,10527", in JSON
// {"date":"1972-01-03","weekday":"Mon","days_from_birth":10527 with the
// object left open for the command's own fields. Written in place.
#pragma once

#include "formats/placed_text.h"
#include "lists/day_walk.h"

// "Sun" .. "Sat" in slots, by weekday.
extern const slot_word<4> ENGLISH_WEEKDAY_WORDS[7];

// YYYY-MM-DD; a year of the range has four digits at least, one past 9999
// as many as it has.
inline char* put_iso_date(char* p, const walk_date& date) {
    p = put_number(p, date.year);
    *p++ = '-';
    p = put_two_digits(p, date.month);
    *p++ = '-';
    return put_two_digits(p, date.day);
}

inline char* put_csv_day_fields(char* p, const day_walk& day) {
    p = put_iso_date(p, day.date);
    *p++ = ',';
    p = put_word(p, ENGLISH_WEEKDAY_WORDS[day.wday]);
    *p++ = ',';
    return put_number(p, day.count);
}

inline char* put_json_day_fields(char* p, const day_walk& day) {
    p = put_literal(p, "{\"date\":\"");
    p = put_iso_date(p, day.date);
    p = put_literal(p, "\",\"weekday\":\"");
    p = put_word(p, ENGLISH_WEEKDAY_WORDS[day.wday]);
    p = put_literal(p, "\",\"days_from_birth\":");
    return put_number(p, day.count);
}
