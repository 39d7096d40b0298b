// Glyph bitmaps of the 256 code page 866 characters, generated at build
// time from the console fonts. Row r of a glyph is one byte, most
// significant bit leftmost.
#pragma once

#include <cstdint>

extern const std::uint8_t FONT_8X8[256][8];
extern const std::uint8_t FONT_8X16[256][16];
