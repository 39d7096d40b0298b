// YYYY-MM-DD, as the options, the people book and the web page's address
// write dates: every day of the range read back as it was written, and
// nothing else taken.
#include "calendar/iso_date.h"

#include <gtest/gtest.h>

TEST(IsoDate, DatesGoBackInAsTheyCameOut) {
    for (const char* text : {"1800-01-01", "1943-03-09", "2000-02-29", "9999-12-31", "10000-01-01", "32767-12-31"}) {
        const auto date = iso_date(text);
        ASSERT_TRUE(date) << text;
        EXPECT_EQ(iso_date_text(*date), text);
    }
    for (const char* text : {"1900-02-29", "1799-12-31", "32768-01-01", "2000-13-01", "2000-00-10", "2000-01-32",
                             "02000-01-01", "2000/01/01", "20000101", "2000-01-01 ", "+200-01-01", "2026-1-1",
                             "2026-12-22x", ""})
        EXPECT_FALSE(iso_date(text)) << text;
}
