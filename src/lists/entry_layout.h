// Where the entries of a list go: three columns, the first two taking a
// third of the entries each (rounded up), the last taking the rest, each
// filled from row 3 downwards.
#pragma once

#include <cstdint>

struct entry_place {
    std::int16_t column;
    std::int16_t row;
};

inline constexpr std::int16_t FIRST_ENTRY_ROW = 3;
inline constexpr std::int16_t ENTRY_COLUMNS[3] = {1, 30, 59};

// Rows used by each of the first two columns for n entries.
std::int16_t entry_rows(std::int16_t n);

// Place of entry i of n.
entry_place place_of_entry(std::int16_t i, std::int16_t n);
