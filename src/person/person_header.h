// Folder src/person: the header line naming the person, entries 5 and 6
// that change the machine's person. Uses dialog, machine and below.
//
// The header line naming the person and the birth date, shown on row 0 of
// the list screens and the personal-data screen.
#pragma once

#include "console/text_io.h"
#include "machine/machine.h"

// Fills the line from the machine's person. A name too long for one row is cut so the
// line is exactly 79 characters; it never overflows and never wraps.
void format_person_header(const machine& m, line_buffer& line);

// Formats the header and writes it centred on row 0 in attribute 15.
void show_person_header(machine& m, std::int16_t page);
