// Folder src/calendar: dates, day counts, weekdays. Uses nothing.
//
// Calendar dates and day counting: the date record and the pure operations
// over it. Nothing here touches the screen, the keyboard or the clock.
#pragma once

#include <cstdint>

struct date_rec {
    std::int16_t day;
    std::int16_t month;
    std::int16_t year;
    std::int16_t yday;       // day of the year, 1 = 1 January; derived by date_check
    std::int16_t days_left;  // days of the year after this one; derived by date_check
};

inline constexpr std::int16_t FIRST_YEAR = 1800;
inline constexpr std::int16_t LAST_YEAR = 32767;  // the most the record's 16 bits hold

// A day that a walk passes through. A walk may start as late as 31 December
// 32767 and go on for years, past what the record's 16-bit year holds, so
// the year here is wider; everything else is as in date_rec. Only day,
// month and year: a walk never counts with the days it passes.
struct walk_date {
    std::int16_t day;
    std::int16_t month;
    std::int32_t year;
};

// 29 December 1799, a Sunday: weekdays are counted from it. Its derived
// fields are filled in by hand since date_check refuses its year.
inline constexpr date_rec EPOCH_DATE = {29, 12, 1799, 363, 2};

using month_lengths = std::int16_t[13];

bool is_leap_year(std::int16_t year);
void fill_month_days(std::int16_t year, month_lengths& lengths);
// 0 when the date is accepted (yday and days_left filled), 1 when refused
// (the record left untouched).
std::int16_t date_check(date_rec& date);
std::int32_t days_between(const date_rec& from, const date_rec& to);
void date_next_day(date_rec& date);
void date_fix_underflow(date_rec& date);
// True when a is strictly later than b (year, then month, then day).
bool date_after(const date_rec& a, const date_rec& b);
// 0 = Sunday .. 6 = Saturday. The date is read, not completed: its yday
// and days_left may be stale (a stepped date) and stay as they are.
std::int16_t weekday_of(const date_rec& date);

// The walk's first day, and one day on, as date_next_day steps a record,
// with the year carried on past 32767.
walk_date walk_date_of(const date_rec& date);
void walk_date_next_day(walk_date& date);
