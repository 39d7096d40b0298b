// A screen cell's code page 866 byte as the UTF-8 text of its glyph, for
// everything the host writes as text: dumps, command output, test reports.
#pragma once

#include <string>

// The UTF-8 form of one cell's byte.
std::string cell_glyph_utf8(unsigned char byte);
// The same appended to `out`, for long texts.
void append_cell_glyph_utf8(std::string& out, unsigned char byte);
