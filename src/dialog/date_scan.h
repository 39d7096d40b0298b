// Scanning a typed date as "%d/%d/%d": blanks may stand before each number,
// a number is an optional sign and digits, each '/' must follow its number
// directly, and whatever follows the third number is ignored.
#pragma once

#include <cstdint>

inline constexpr int SCAN_END_OF_INPUT = -1;

struct scanned_date {
    std::int16_t day;
    std::int16_t month;
    std::int16_t year;
    // A number did not fit 16 bits. Its field holds no meaningful value, and
    // the date must be refused rather than wrapped into a valid one.
    bool out_of_range;
};

// Returns how many numbers were read (0..3), or SCAN_END_OF_INPUT when the
// line ends (is empty or blank) before the first number. Numbers read go
// into `out` in order; fields not reached are left as they were.
int scan_date(const char* line, scanned_date& out);
