#include "cli/date_refusals.h"

#include "calendar/date.h"
#include "calendar/iso_date.h"
#include "console/text_io.h"
#include "dialog/date_prompt.h"
#include "dialog/date_scan.h"
#include "os/safe_text.h"

namespace {

constexpr const char* MONTH_NAMES[] = {"",     "January", "February",  "March",   "April",    "May",     "June",
                                       "July", "August",  "September", "October", "November", "December"};

// "30 February 1943 does not exist (February 1943 has 28 days)" when the
// text is a date in a form taken, of a year in range and a month of the
// year, whose day is past the month's end; "" otherwise. A two-digit year
// means 19YY, as at the prompts.
std::string day_missing_from_month(const std::string& text, bool iso_only) {
    int day = 0, month = 0, year = 0;
    if (const auto iso = iso_date_numbers(text)) {
        year = (*iso)[0];
        month = (*iso)[1];
        day = (*iso)[2];
    } else {
        scanned_date scanned = {0, 0, 0, false};
        if (iso_only || text.size() > LINE_MAX_CHARS || text.find('\0') != std::string::npos ||
            scan_date(text.c_str(), scanned) != 3 || scanned.out_of_range)
            return "";
        day = scanned.day;
        month = scanned.month;
        year = typed_year(scanned.year);
    }
    if (year < FIRST_YEAR || year > LAST_YEAR || month < 1 || month > 12 || day < 1) return "";
    month_lengths lengths;
    fill_month_days(static_cast<std::int16_t>(year), lengths);
    if (day <= lengths[month]) return "";
    const std::string month_year = std::string(MONTH_NAMES[month]) + " " + std::to_string(year);
    return std::to_string(day) + " " + month_year + " does not exist (" + month_year + " has " +
           std::to_string(lengths[month]) + " days)";
}

}  // namespace

std::string refuse_date(const char* option, const std::string& text, bool iso_only) {
    const auto numbers = iso_date_numbers(text);
    const bool out_of_range = numbers && ((*numbers)[0] < FIRST_YEAR || (*numbers)[0] > LAST_YEAR);
    if (out_of_range)
        return std::string(option) + " wants a date from 1800-01-01 to 32767-12-31, not " + quoted_echo(text);
    if (const std::string missing = day_missing_from_month(text, iso_only); !missing.empty())
        return std::string(option) + " wants a day that exists: " + missing + ", not " + quoted_echo(text);
    return std::string(option) + " wants a date as " +
           (iso_only ? "YYYY-MM-DD" : "YYYY-MM-DD, D/M/YY or D/M/YYYY") + " (years 1800 to 32767), not " + quoted_echo(text);
}
