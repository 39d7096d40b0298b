// Menu entry 7: a second person, three compatibility percentages and both people's curves.
#pragma once

#include <cstdint>

#include "calendar/date.h"
#include "console/text_io.h"
#include "machine/machine.h"

// The second person of the test: the name as typed, the birth date as the
// prompt accepted it.
struct second_person {
    line_buffer name;
    date_rec birth;
};

// The test's result in graphics mode: both people's curves from the start
// date, the names and the three percentages; everything the entry shows
// once it has asked, but the line that asks for a key.
void draw_compatibility(machine& m, std::int16_t page, const second_person& second);

// Menu entry 7: asks the second person's name and birth date, then shows
// the result, then a key.
void compatibility_test(machine& m, std::int16_t page);

// The three percentages, physical, emotional, intellectual, of two people
// born on these dates.
void compatibility_percents(const date_rec& first_birth, const date_rec& second_birth, std::int16_t (&percents)[3]);

// The result line of cycle k (0 physical, 1 emotional, 2 intellectual).
void format_compatibility_line(language in, int k, std::int16_t percent, line_buffer& line);
