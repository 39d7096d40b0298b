/*
 * Checks the calendar routines against worked dates: leap years, month lengths, validation,
 * distances, stepping, borrowing, ordering and weekdays. Records reach the tests in two ways.
 * Those from make carry placeholder derived fields, while checked_date serves the tests that count
 * or step from a checked day. Stepping and borrowing change only day, month and year, so several
 * tests pin yday and days_left to show that they stay as they were.
 */
#include "calendar/date.h"

#include <gtest/gtest.h>

#include "support/checked_date.h"

namespace {

date_rec make(int day, int month, int year) {
    // Real values of yday start at 1 and of days_left at 0, so -1 in both cannot pass for a
    // computed result. The casts are needed because braces refuse to narrow an int implicitly.
    return {static_cast<std::int16_t>(day), static_cast<std::int16_t>(month), static_cast<std::int16_t>(year), -1, -1};
}

TEST(LeapYear, FollowsTheGregorianRule) {
    EXPECT_FALSE(is_leap_year(1900));
    EXPECT_TRUE(is_leap_year(1996));
    EXPECT_TRUE(is_leap_year(2000));
    EXPECT_FALSE(is_leap_year(2001));
    EXPECT_FALSE(is_leap_year(2100));
}

TEST(MonthDays, FillsSlotsOneToTwelveOnly) {
    // Only slot 0 gets -5, the others start at zero; the sentinel must survive because months
    // index the array from 1.
    month_lengths lengths = {-5};
    fill_month_days(2000, lengths);
    EXPECT_EQ(lengths[0], -5);
    const std::int16_t expected[13] = {-5, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(lengths[m], expected[m]) << m;
    // Refilling the same array shows that February is written afresh, falling from 29 to 28.
    fill_month_days(1900, lengths);
    EXPECT_EQ(lengths[2], 28);
}

struct accepted_case {
    int day, month, year, yday, days_left;
};

TEST(DateCheck, AcceptsValidDatesAndDerivesDayOfYear) {
    // yday and days_left add up to the length of the year. 29 February 1996 is 31 + 29 = 60,
    // leaving 366 - 60 = 306; 1 March 1900 is also day 60, but leaves 305 because that year has no
    // leap day.
    const accepted_case cases[] = {
        {1, 1, 1800, 1, 364},    {29, 2, 1996, 60, 306}, {29, 2, 2000, 60, 306},
        {31, 12, 2000, 366, 0},  {31, 12, 1999, 365, 0}, {1, 3, 1900, 60, 305},
        {31, 12, 32767, 365, 0},
    };
    for (const auto& c : cases) {
        date_rec date = make(c.day, c.month, c.year);
        // A result of 0 means accepted; the derived fields are worth comparing only then, so a
        // refusal ends the test here.
        ASSERT_EQ(date_check(date), 0) << c.day << "." << c.month << "." << c.year;
        EXPECT_EQ(date.yday, c.yday) << c.day << "." << c.month << "." << c.year;
        EXPECT_EQ(date.days_left, c.days_left) << c.day << "." << c.month << "." << c.year;
        EXPECT_EQ(date.day, c.day);
        EXPECT_EQ(date.month, c.month);
        EXPECT_EQ(date.year, c.year);
    }
}

TEST(DateCheck, RefusesInvalidDatesAndWritesNothing) {
    const date_rec refused[] = {
        make(29, 2, 1900), make(31, 12, 1799), make(1, 0, 1990), make(1, 13, 1990),
        make(0, 1, 1990),  make(31, 4, 1990),  make(32, 1, 1990), make(-3, 5, 1990),
    };
    for (date_rec date : refused) {
        // Values that differ from make's -1 and from each other, so that a write to either field
        // before the refusal would show.
        date.yday = 77;
        date.days_left = 88;
        const date_rec before = date;
        EXPECT_EQ(date_check(date), 1) << date.day << "." << date.month << "." << date.year;
        EXPECT_EQ(date.yday, 77);
        EXPECT_EQ(date.days_left, 88);
        EXPECT_EQ(date.day, before.day);
    }
}

TEST(DaysBetween, CountsOneDayStepsAcrossYears) {
    struct span {
        date_rec from, to;
        std::int32_t days;
    };
    // From 1800 to 2000 is 200 * 365 = 73000 days plus 48 leap days: 50 multiples of four, less
    // 1800 and 1900.
    const span cases[] = {
        {checked_date(5, 5, 1990), checked_date(5, 5, 1990), 0},
        {checked_date(31, 12, 1999), checked_date(1, 1, 2000), 1},
        {checked_date(1, 1, 1800), checked_date(1, 1, 1801), 365},
        {checked_date(1, 1, 1800), checked_date(1, 1, 2000), 73048},
        {checked_date(1, 1, 1990), checked_date(26, 4, 1990), 115},
        {checked_date(17, 5, 1970), checked_date(1, 1, 1990), 7169},
        // Same year, the later date first: the negative distance.
        {checked_date(10, 3, 1990), checked_date(1, 3, 1990), -9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(days_between(c.from, c.to), c.days) << c.from.day << "." << c.from.month << "." << c.from.year;
}

TEST(DaysBetween, ReachesPastSixteenBits) {
    // 300 * 365 + 73 leap days = 109573, more than even an unsigned 16-bit count could hold.
    EXPECT_EQ(days_between(checked_date(1, 1, 1800), checked_date(1, 1, 2100)), 109573);
}

TEST(NextDay, StepsAcrossMonthAndYearEndsLeavingDerivedFieldsStale) {
    struct step {
        date_rec from;
        int day, month, year;
    };
    const step cases[] = {
        {checked_date(28, 2, 1900), 1, 3, 1900},
        {checked_date(28, 2, 2000), 29, 2, 2000},
        {checked_date(31, 12, 1999), 1, 1, 2000},
        {checked_date(30, 4, 1990), 1, 5, 1990},
    };
    for (auto c : cases) {
        const date_rec before = c.from;
        date_next_day(c.from);
        EXPECT_EQ(c.from.day, c.day);
        EXPECT_EQ(c.from.month, c.month);
        EXPECT_EQ(c.from.year, c.year);
        // After a step yday still describes the day before; date_check is what derives it again.
        EXPECT_EQ(c.from.yday, before.yday);
        EXPECT_EQ(c.from.days_left, before.days_left);
    }
}

// A walk from the last day the record holds goes on into the years past
// it, each with its own leap rule: 32900, a century not divisible by 400,
// has no 29 February, though its 16-bit wrap (-32636) would.
TEST(WalkDate, CarriesTheYearPast32767WithTheTrueLeapRule) {
    struct step {
        walk_date from;
        walk_date to;
    };
    // 32768 divides by 4 but not by 100, and 33200 divides by 400, so both have a 29 February.
    const step cases[] = {
        {{31, 12, 32767}, {1, 1, 32768}},
        {{28, 2, 32768}, {29, 2, 32768}},
        {{28, 2, 32900}, {1, 3, 32900}},
        {{28, 2, 33200}, {29, 2, 33200}},
        {{28, 2, 2000}, {29, 2, 2000}},
        {{28, 2, 1900}, {1, 3, 1900}},
    };
    for (auto c : cases) {
        walk_date_next_day(c.from);
        EXPECT_EQ(c.from.day, c.to.day) << c.to.year;
        EXPECT_EQ(c.from.month, c.to.month) << c.to.year;
        EXPECT_EQ(c.from.year, c.to.year);
    }
    const walk_date first = walk_date_of(checked_date(31, 12, 32767));
    EXPECT_EQ(first.year, 32767);
    // The record itself keeps its width: stepped on, its year wraps.
    date_rec record = checked_date(31, 12, 32767);
    date_next_day(record);
    EXPECT_EQ(record.year, -32768);
}

TEST(FixUnderflow, BorrowsWholeMonthsOfTheRightYear) {
    struct borrow {
        date_rec from;
        int day, month, year;
    };
    // Day 0 already borrows. Day -59 of March takes February's 28 to give -31, January's 31 to
    // give 0, then December's 31 to give 31 December 1989.
    const borrow cases[] = {
        {make(-6, 1, 1990), 25, 12, 1989},
        {make(0, 3, 2000), 29, 2, 2000},
        {make(0, 3, 1900), 28, 2, 1900},
        {make(-59, 3, 1990), 31, 12, 1989},  // more than one month
        {make(-6, 1, 1800), 25, 12, 1799},
        {make(15, 6, 1990), 15, 6, 1990},    // nothing to borrow
    };
    for (auto c : cases) {
        date_fix_underflow(c.from);
        EXPECT_EQ(c.from.day, c.day);
        EXPECT_EQ(c.from.month, c.month);
        EXPECT_EQ(c.from.year, c.year);
        EXPECT_EQ(c.from.yday, -1);
    }
}

TEST(DateAfter, ComparesYearThenMonthThenDay) {
    EXPECT_TRUE(date_after(make(1, 1, 1991), make(31, 12, 1990)));
    EXPECT_FALSE(date_after(make(31, 12, 1990), make(1, 1, 1991)));
    EXPECT_TRUE(date_after(make(1, 3, 1990), make(28, 2, 1990)));
    EXPECT_TRUE(date_after(make(2, 3, 1990), make(1, 3, 1990)));
    // The order is strict: equal dates are not after one another.
    EXPECT_FALSE(date_after(make(1, 3, 1990), make(1, 3, 1990)));
}

TEST(Weekday, MatchesKnownDates) {
    struct known {
        date_rec date;
        int weekday;
    };
    // Weekdays run from 0 for Sunday to 6 for Saturday. These records hold -1 in yday, so the
    // answer cannot rest on a yday filled in beforehand.
    const known cases[] = {
        {make(1, 1, 1800), 3}, {make(1, 1, 1900), 1}, {make(1, 1, 2000), 6},
        {make(29, 2, 2000), 2}, {make(1, 1, 1990), 1}, {make(22, 12, 2026), 2},
    };
    for (auto c : cases) EXPECT_EQ(weekday_of(c.date), c.weekday) << c.date.day << "." << c.date.month << "." << c.date.year;
}

// A stepped date's derived fields are stale; the weekday is still that of
// the day itself, and the record is left as it was given.
TEST(Weekday, CountsAStaleDateWithoutChangingIt) {
    date_rec date = checked_date(31, 12, 1999);
    date_next_day(date);
    EXPECT_EQ(weekday_of(date), 6);  // 1 January 2000, a Saturday
    // 365 and 0 belong to 31 December 1999; a refreshed record would hold 1 and 365.
    EXPECT_EQ(date.yday, 365);
    EXPECT_EQ(date.days_left, 0);
}

TEST(Weekday, AgreesWithAnIndexSteppedDayByDay) {
    date_rec date = checked_date(20, 12, 1800);
    int weekday = weekday_of(date);
    // 3000 steps lead from December 1800 to March 1809, crossing the leap days of 1804 and 1808.
    for (int step = 0; step < 3000; ++step) {
        date_next_day(date);
        weekday = (weekday + 1) % 7;
        date_rec copy = date;
        ASSERT_EQ(weekday_of(copy), weekday) << date.day << "." << date.month << "." << date.year;
    }
}

TEST(Weekday, GivesTheTrueWeekdayBeforeEighteenHundred) {
    // 29 December 1799 is a Sunday; the days around it follow from there.
    struct known {
        date_rec date;
        int weekday;
    };
    // date_check refuses these years, yet their weekdays must hold: 25 December is four days
    // before Sunday the 29th, hence 3, a Wednesday.
    const known cases[] = {
        {make(29, 12, 1799), 0}, {make(31, 12, 1799), 2}, {make(25, 12, 1799), 3},
        {make(1, 1, 1799), 2},   {make(4, 7, 1776), 4},
    };
    for (auto c : cases) EXPECT_EQ(weekday_of(c.date), c.weekday) << c.date.day << "." << c.date.month << "." << c.date.year;
}

}  // namespace
