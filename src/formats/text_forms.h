// How the commands write dates, weekdays and the system's own texts: the
// screen's code page 866 texts as UTF-8, dates as ISO 8601 for machines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/date.h"

// A code page 866 text as UTF-8.
std::string cp866_utf8(std::string_view cp866_text);
// The same with the leading and trailing blanks that place it on the
// screen taken off.
std::string screen_text_utf8(std::string_view cp866_text);

// YYYY-MM-DD; a year past 9999 takes as many digits as it has.
std::string iso_date(const walk_date& date);
// YYYYMMDD, as calendars write a date.
std::string basic_date(const walk_date& date);

// The same forms appended straight to a record, with no string of their
// own: a command writing a million days formats each without allocating.
void append_cp866_utf8(std::string& out, std::string_view cp866_text);
void append_iso_date(std::string& out, const walk_date& date);
// A whole number, right-aligned in `width` columns (blanks before it).
void append_number(std::string& out, std::int64_t value, int width = 0);

// "Sun" .. "Sat" for weekdays 0 .. 6.
const char* english_weekday(std::int16_t wday);

// The cycles' names in JSON and CSV, in the order of the flag bits.
inline constexpr const char* CYCLE_KEYS[3] = {"physical", "emotional", "intellectual"};
