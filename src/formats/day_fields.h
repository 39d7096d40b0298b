// The fields every day's record opens with, the same in values and critical,
// so a script reads both alike: in CSV "1972-01-03,Mon,10527", in JSON
// {"date":"1972-01-03","weekday":"Mon","days_from_birth":10527 with the
// object left open for the command's own fields. Written in place, from
// texts kept across the days: the year's digits, made once a year, and the
// count from birth as its digits, stepped with the days.
#pragma once

#include <climits>

#include "formats/day_counter_text.h"
#include "formats/placed_text.h"
#include "lists/day_walk.h"

// "Sun" .. "Sat" in slots, by weekday.
extern const slot_word<4> ENGLISH_WEEKDAY_WORDS[7];

// A year's digits, made again only when the year changes.
struct year_text {
    slot_word<8> word;
    std::int32_t year = INT32_MIN;
    const slot_word<8>& of(std::int32_t of_year) {
        if (of_year != year) {
            char digits[8];
            word.bytes[0] = 0;
            word.length = static_cast<std::uint8_t>(put_number(digits, of_year) - digits);
            std::memcpy(word.bytes, digits, word.length);
            year = of_year;
        }
        return word;
    }
};

// What a day's record is written from besides the walk: `from_birth`
// stands on the walk's count, kept there by the command.
struct day_texts {
    year_text year;
    day_counter_text from_birth;
    explicit day_texts(std::int32_t count) : from_birth(count) {}
};

// YYYY-MM-DD; a year of the range has four digits at least, one past 9999
// as many as it has.
inline char* put_iso_date(char* p, const walk_date& date) {
    p = put_number(p, date.year);
    *p++ = '-';
    p = put_two_digits(p, date.month);
    *p++ = '-';
    return put_two_digits(p, date.day);
}
inline char* put_iso_date(char* p, const walk_date& date, year_text& year) {
    p = put_word(p, year.of(date.year));
    *p++ = '-';
    p = put_two_digits(p, date.month);
    *p++ = '-';
    return put_two_digits(p, date.day);
}

inline char* put_csv_day_fields(char* p, const day_walk& day, day_texts& texts) {
    p = put_iso_date(p, day.date, texts.year);
    *p++ = ',';
    p = put_word(p, ENGLISH_WEEKDAY_WORDS[day.wday]);
    *p++ = ',';
    return put_counter(p, texts.from_birth);
}

inline char* put_json_day_fields(char* p, const day_walk& day, day_texts& texts) {
    p = put_literal(p, "{\"date\":\"");
    p = put_iso_date(p, day.date, texts.year);
    p = put_literal(p, "\",\"weekday\":\"");
    p = put_word(p, ENGLISH_WEEKDAY_WORDS[day.wday]);
    p = put_literal(p, "\",\"days_from_birth\":");
    return put_counter(p, texts.from_birth);
}
