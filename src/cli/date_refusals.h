// The refusal of a date given to an option, in the words every date
// option uses.
#pragma once

#include <string>

// The range when the date is in the right form but outside it, the month's
// length when its day is past the month's end, else the forms taken
// (YYYY-MM-DD alone when `iso_only`).
std::string refuse_date(const char* option, const std::string& text, bool iso_only);
