/*
 * Builds a test date and passes it through date_check; a refusal fails the test, yet the record is
 * returned.
 */
#include "support/checked_date.h"

#include <gtest/gtest.h>

date_rec checked_date(int day, int month, int year) {
    date_rec date = {static_cast<std::int16_t>(day), static_cast<std::int16_t>(month), static_cast<std::int16_t>(year),
                     0, 0};
    EXPECT_EQ(date_check(date), 0) << day << "/" << month << "/" << year;
    return date;
}
