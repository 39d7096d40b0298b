// Menu entry 4: the next day on which all three cycles are critical.
#pragma once

#include <cstdint>

#include "console/text_io.h"
#include "lists/day_walk.h"
#include "machine/machine.h"

void find_next_triple(machine& m, std::int16_t page);

// " %s %2d %s %d ": the weekday, the day right-aligned in two places, the
// month and the year of the day found.
void format_triple_result(language in, line_buffer& line, const day_walk& found);

// Writes the year the search has reached at column 38 of row 10, in cyan.
void show_running_year(machine& m, std::int16_t page, std::int32_t year);
