#include "calendar/date.h"

namespace {

constexpr std::int16_t DAYS_IN_WEEK = 7;
constexpr std::int16_t COMMON_MONTH_DAYS[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The Gregorian rule on any year a walk reaches: every fourth year, but not
// centuries unless divisible by 400.
bool is_leap(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The same lengths fill_month_days writes, without filling a table: the
// walks step a date every day and ask this each time.
std::int16_t month_length(std::int16_t month, std::int32_t year) {
    return static_cast<std::int16_t>(COMMON_MONTH_DAYS[month] + (month == 2 && is_leap(year) ? 1 : 0));
}

std::int32_t year_length(std::int32_t year) { return is_leap(year) ? 366 : 365; }

// Days from EPOCH_DATE to a date before 1 January 1800 (negative or small),
// counted back through whole years. Such a date cannot go through
// date_check, so its day of the year is worked out here.
std::int32_t days_from_epoch_before_floor(const date_rec& date) {
    month_lengths lengths;
    fill_month_days(date.year, lengths);
    std::int32_t yday = date.day;
    for (int m = 1; m < date.month && m <= 12; ++m) yday += lengths[m];
    // Day 0 of 1800 (31 December 1799) lies 2 days after the epoch.
    std::int32_t count = 2 + yday - year_length(date.year);
    for (std::int32_t y = date.year + 1; y < FIRST_YEAR; ++y) count -= year_length(y);
    return count;
}

}  // namespace

bool is_leap_year(std::int16_t year) { return is_leap(year); }

void fill_month_days(std::int16_t year, month_lengths& lengths) {
    for (int m = 1; m <= 12; ++m) lengths[m] = COMMON_MONTH_DAYS[m];
    if (is_leap_year(year)) lengths[2] = 29;
}

std::int16_t date_check(date_rec& date) {
    if (date.year < FIRST_YEAR) return 1;
    const std::int16_t leap = is_leap_year(date.year);
    month_lengths lengths;
    fill_month_days(date.year, lengths);
    if (date.month < 1 || date.month > 12) return 1;
    if (date.day < 1 || date.day > lengths[date.month]) return 1;
    std::int16_t yday = date.day;
    for (int m = 1; m < date.month; ++m) yday = static_cast<std::int16_t>(yday + lengths[m]);
    date.yday = yday;
    date.days_left = static_cast<std::int16_t>((leap ? 366 : 365) - yday);
    return 0;
}

// Same year: the difference of the days of the year (negative when from is
// later, which callers may use). Otherwise: the rest of from's year, plus
// to's day of the year, plus every whole year between.
std::int32_t days_between(const date_rec& from, const date_rec& to) {
    // A 16-bit difference widened with its sign, as the record's fields are 16 bits.
    if (from.year == to.year) return static_cast<std::int16_t>(to.yday - from.yday);
    std::int32_t count = static_cast<std::int32_t>(from.days_left) + to.yday;
    for (std::int32_t y = from.year + 1; y <= to.year - 1; ++y) count += year_length(y);
    return count;
}

walk_date walk_date_of(const date_rec& date) { return {date.day, date.month, date.year}; }

void walk_date_next_day(walk_date& date) {
    ++date.day;
    if (date.day > month_length(date.month, date.year)) {
        date.day = 1;
        if (++date.month > 12) {
            date.month = 1;
            ++date.year;
        }
    }
}

// The record's 16-bit year wraps past 32767, as its width has it; only a
// walk_date carries the year on.
void date_next_day(date_rec& date) {
    walk_date wide = walk_date_of(date);
    walk_date_next_day(wide);
    date.day = wide.day;
    date.month = wide.month;
    date.year = static_cast<std::int16_t>(wide.year);
}

// Borrows whole months, each with the length it has in its own year.
void date_fix_underflow(date_rec& date) {
    while (date.day < 1) {
        if (--date.month < 1) {
            date.month = 12;
            --date.year;
        }
        date.day = static_cast<std::int16_t>(date.day + month_length(date.month, date.year));
    }
}

bool date_after(const date_rec& a, const date_rec& b) {
    if (a.year != b.year) return a.year > b.year;
    if (a.month != b.month) return a.month > b.month;
    return a.day > b.day;
}

// The signed remainder of the count from a Sunday. Dates before 1800 are
// counted back from the epoch and the remainder brought into 0..6, so they
// get their true weekday too. The count needs the date's own day of the
// year, so it is worked out on a completed copy.
std::int16_t weekday_of(const date_rec& date) {
    date_rec completed = date;
    if (date_check(completed) != 0 && completed.year < FIRST_YEAR) {
        const std::int32_t count = days_from_epoch_before_floor(completed);
        return static_cast<std::int16_t>(((count % DAYS_IN_WEEK) + DAYS_IN_WEEK) % DAYS_IN_WEEK);
    }
    // The signed 32-bit remainder, returned in 16 bits: for every date from
    // 1800 the count is at least 3, so it is 0..6.
    const std::int32_t count = days_between(EPOCH_DATE, completed);
    return static_cast<std::int16_t>(count % DAYS_IN_WEEK);
}
