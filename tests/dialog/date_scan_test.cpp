/*
 * Runs scan_date over a table of lines and compares the count it returns, the numbers it stores
 * and its out_of_range flag. A number is compared only if the count says it was read. Blank lines
 * are tested apart, because they return SCAN_END_OF_INPUT instead of a count.
 */
#include "dialog/date_scan.h"

#include <gtest/gtest.h>

namespace {

struct scan_case {
    const char* line;
    int count;
    int day, month, year;  // checked for the numbers read
    bool out_of_range;
};

TEST(ScanDate, ReadsDayMonthYearByTheFormattedInputRules) {
    const scan_case cases[] = {
        {"5/3/90", 3, 5, 3, 90, false},
        {"05/03/1990", 3, 5, 3, 1990, false},
        {"5/3/-10", 3, 5, 3, -10, false},
        {"+5/+3/+90", 3, 5, 3, 90, false},
        {" 5/ 3/ 90", 3, 5, 3, 90, false},       // blanks before each number
        {"5/3/90 and more", 3, 5, 3, 90, false}, // the rest is ignored
        {"5/3/90/7", 3, 5, 3, 90, false},
        {"5 /3/90", 1, 5, 0, 0, false},          // a blank before a slash ends the scan
        {"5.3.90", 1, 5, 0, 0, false},
        {"12/5", 2, 12, 5, 0, false},
        {"12/5/", 2, 12, 5, 0, false},
        {"12/5/x", 2, 12, 5, 0, false},
        {"abc", 0, 0, 0, 0, false},
        {"/5/90", 0, 0, 0, 0, false},
        {"-/5/90", 0, 0, 0, 0, false},
        {"1/13/90", 3, 1, 13, 90, false},
        {"32767/1/1", 3, 32767, 1, 1, false},
        {"-32768/1/1", 3, -32768, 1, 1, false},
        {"32768/1/1990", 3, 0, 1, 1990, true},
        {"1/1/99999999999999999999", 3, 1, 1, 0, true},
        {"65537/1/1990", 3, 0, 1, 1990, true},   // would wrap to 1 in 16 bits
        {"65537/1", 2, 0, 1, 0, true},
    };
    for (const auto& c : cases) {
        scanned_date scanned = {0, 0, 0, false};
        EXPECT_EQ(scan_date(c.line, scanned), c.count) << '"' << c.line << '"';
        // The flag does not tell which number was too large, so for such a line neither day nor
        // year is compared. For "1/1/99999999999999999999" that leaves the count 3, the month 1
        // and the flag.
        if (c.count >= 1 && !c.out_of_range) {
            EXPECT_EQ(scanned.day, c.day) << c.line;
        }
        if (c.count >= 2) {
            EXPECT_EQ(scanned.month, c.month) << c.line;
        }
        if (c.count >= 3 && !c.out_of_range) {
            EXPECT_EQ(scanned.year, c.year) << c.line;
        }
        EXPECT_EQ(scanned.out_of_range, c.out_of_range) << c.line;
    }
}

TEST(ScanDate, EmptyAndBlankLinesEndBeforeTheFirstNumber) {
    for (const char* line : {"", " ", "     ", "\t "}) {
        // Sevens, because a scan that stored a zero on a blank line would go unnoticed in a struct
        // of zeros.
        scanned_date scanned = {7, 7, 7, false};
        EXPECT_EQ(scan_date(line, scanned), SCAN_END_OF_INPUT) << '"' << line << '"';
        EXPECT_EQ(scanned.day, 7);
    }
}

}  // namespace
