// The pieces of the critical-day list screen, in the order the list draws
// them: the headings (and, for the long list, the working indicator shown
// while the days are walked), then the entries.
#pragma once

#include <cstdint>

#include "console/text_io.h"
#include "lists/critical_day_table.h"
#include "machine/machine.h"

// Mode 3 with the cursor hidden, the person header on row 0, the list's
// own heading on row 1 and, for type 2, " Работа  " on row 4.
void begin_list_screen(machine& m, std::int16_t page, list_type type);

// Blanks the nine cells of the working indicator.
void erase_work_indicator(machine& m, std::int16_t page);

// " %s%s%s %s %2d %s %d ": the markers of the critical cycles, the weekday,
// the day right-aligned in two places, the month and the year.
void format_list_entry(language in, line_buffer& line, const critical_day_table& table, std::int16_t i);

// The list's marker of cycle k (0 physical "ф", 1 emotional "э", 2
// intellectual "и") when its bit is set in `bits`, else a blank.
const char* cycle_marker(language in, std::int16_t bits, int k);

// 3 for one critical cycle, 15 for two, 79 for all three.
std::uint8_t entry_attribute(std::int16_t bits);

void draw_list_entries(machine& m, std::int16_t page, const critical_day_table& table);
