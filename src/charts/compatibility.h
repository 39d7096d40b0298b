// Menu entry 7: a second person, three compatibility percentages and both people's curves.
#pragma once

#include <cstdint>

#include "calendar/date.h"
#include "console/text_io.h"
#include "machine/machine.h"

// Asks the second person's name and birth date, then shows the
// percentages and both people's curves from the start date, then a key.
void compatibility_test(machine& m, std::int16_t page);

// The three percentages, physical, emotional, intellectual, of two people
// born on these dates.
void compatibility_percents(const date_rec& first_birth, const date_rec& second_birth, std::int16_t (&percents)[3]);

// The result line of cycle k (0 physical, 1 emotional, 2 intellectual).
void format_compatibility_line(language in, int k, std::int16_t percent, line_buffer& line);
