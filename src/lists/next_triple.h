// Menu entry 4: the next day on which all three cycles are critical.
#pragma once

#include <cstdint>

void find_next_triple(std::int16_t page);

// Writes the year the search has reached at column 38 of row 10, in cyan.
void show_running_year(std::int16_t page, std::int32_t year);
