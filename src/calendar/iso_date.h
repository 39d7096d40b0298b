// Dates written as YYYY-MM-DD, the form of the command line's options and
// of the web page's address.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/date.h"

// YYYY-MM-DD or YYYYY-MM-DD as digits and dashes: year, month and day, the
// year's value apart, so that a date in the right form but out of the range
// can be told so. A five-digit year never starts with 0, as none is written so.
std::optional<std::array<int, 3>> iso_date_numbers(std::string_view text);

// The real date from FIRST_YEAR to LAST_YEAR written so, checked by
// date_check (its yday and days_left filled); nullopt for anything else.
std::optional<date_rec> iso_date(std::string_view text);

// The date as YYYY-MM-DD, five digits of year past 9999: what iso_date reads.
std::string iso_date_text(const date_rec& date);
