// Menu entry 7: a second person, three compatibility percentages and both people's curves.
#pragma once

#include <cstdint>

#include "calendar/date.h"
#include "console/text_io.h"

void compatibility_test(std::int16_t page);

// The three percentages, physical, emotional, intellectual, of two people
// born on these dates.
void compatibility_percents(const date_rec& first_birth, const date_rec& second_birth, std::int16_t (&percents)[3]);

// The result line of cycle k (0 physical, 1 emotional, 2 intellectual).
void format_compatibility_line(int k, std::int16_t percent, line_buffer& line);

// The test's result screen after the second person was asked for: both
// people's curves from `start`, the names and the percentages, up to and
// including the any-key line; no key is read.
void draw_compatibility_screen(std::int16_t page, const line_buffer& first_name, const date_rec& first_birth,
                               const date_rec& start, const line_buffer& second_name, const date_rec& second_birth);
