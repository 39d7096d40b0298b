/*
 * Numbers entries down the columns, left to right.
 */
#include "lists/entry_layout.h"

std::int16_t entry_rows(std::int16_t n) { return static_cast<std::int16_t>((n + 2) / 3); }

entry_place place_of_entry(std::int16_t i, std::int16_t n) {
    const std::int16_t rows = entry_rows(n);
    int column = 2;
    if (i < rows)
        column = 0;
    else if (i < 2 * rows)
        column = 1;
    // With n = 10, rows is 4, so entry 9 lands at column 59, row 3 + 9 - 8 = 4.
    return {ENTRY_COLUMNS[column], static_cast<std::int16_t>(FIRST_ENTRY_ROW + i - column * rows)};
}
