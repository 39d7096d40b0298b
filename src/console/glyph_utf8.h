// A screen cell's code page 866 byte as the UTF-8 text of its glyph, for
// everything the host writes as text: dumps, command output, test reports;
// and back, a name of UTF-8 as the screens write it.
#pragma once

#include <string>
#include <string_view>

#include "console/text_io.h"

// The UTF-8 form of one cell's byte.
std::string cell_glyph_utf8(unsigned char byte);
// The same appended to `out`, for long texts.
void append_cell_glyph_utf8(std::string& out, unsigned char byte);
// One code point of the Basic Multilingual Plane (a glyph, a braille
// pattern) as UTF-8, appended to `out`.
void append_code_point_utf8(std::string& out, char32_t code_point);

// A name of any script as the screens and the chart write it, in code page
// 866, as a typed line holds it; false when it holds a character the code
// page lacks (or one of its pictures below 32) or is too long for a line.
bool screen_name_bytes(std::string_view name, line_buffer& out);
