// A screen cell's code page 866 byte as the UTF-8 text of its glyph, for
// everything the host writes as text: dumps, command output, test reports.
#pragma once

#include <string>

// The UTF-8 form of one cell's byte.
std::string cell_glyph_utf8(unsigned char byte);
// The same appended to `out`, for long texts.
void append_cell_glyph_utf8(std::string& out, unsigned char byte);
// One code point of the Basic Multilingual Plane (a glyph, a braille
// pattern) as UTF-8, appended to `out`.
void append_code_point_utf8(std::string& out, char32_t code_point);
