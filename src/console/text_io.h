// Text operations over the platform: placed text, line clearing, line input
// and the centring rule that every centred line of the system uses.
#pragma once

#include <cstdint>

#include "console/platform.h"

// Every text buffer of the system: 79 characters and the terminating zero.
inline constexpr int LINE_SIZE = 80;
inline constexpr int LINE_MAX_CHARS = LINE_SIZE - 1;
using line_buffer = char[LINE_SIZE];

inline constexpr std::uint8_t ATTR_NORMAL = 7;
inline constexpr std::uint8_t ATTR_BRIGHT = 15;
inline constexpr std::uint8_t ATTR_CYAN = 3;
inline constexpr std::uint8_t ATTR_HIGHLIGHT = 79;

// Writes a zero-terminated code page 866 text from (column, row), wrapping
// from column 79 to column 0 of the next row; leaves the cursor after it.
void put_text(pc& m, std::int16_t page, const char* text, std::int16_t column, std::int16_t row,
              std::uint8_t attribute);

// Blanks the row in attribute 7 and leaves the cursor in its column 0.
void clear_line(pc& m, std::int16_t page, std::int16_t row);

// Reads a line with echo from the cursor until Enter. Only characters 32..127
// are taken, and none once 79 are stored, so the buffer never overflows.
void input_line(pc& m, std::int16_t page, line_buffer& buffer);

// Column at which a text of the given length starts when centred:
// 39 - (length + 1) / 2. A text too long to centre starts at column 0.
std::int16_t centre_column(int length);

// Writes a text centred on its row; one longer than a row is cut after
// column 79 so it never spills into the next row.
void put_centred(pc& m, std::int16_t page, const char* text, std::int16_t row, std::uint8_t attribute);
