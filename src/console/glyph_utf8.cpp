/*
 * Looks a code page 866 byte up in a table of code points and packs the result into one to three
 * UTF-8 bytes.
 */
#include "console/glyph_utf8.h"

#include "console/cp866.h"

void append_code_point_utf8(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        // Three bytes carry 4, 6 and 6 bits of the code point: U+2500 becomes E2 94 80.
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

std::string cell_glyph_utf8(unsigned char byte) {
    std::string out;
    append_code_point_utf8(out, cp866::TO_UNICODE[byte]);
    return out;
}

void append_cell_glyph_utf8(std::string& out, unsigned char byte) { append_code_point_utf8(out, cp866::TO_UNICODE[byte]); }
