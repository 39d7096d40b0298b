/*
 * Converts screen bytes to UTF-8 for output, and a UTF-8 name to screen bytes for input, both
 * through the code page 866 table.
 */
#include "console/glyph_utf8.h"

#include "console/cp866.h"

#include <cstring>

// Writes three bytes at most, so code points must not exceed U+FFFF; U+2588 becomes E2 96 88.
void append_code_point_utf8(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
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

bool screen_name_bytes(std::string_view name, line_buffer& out) {
    std::string bytes;
    for (std::size_t i = 0; i < name.size();) {
        const char32_t c = cp866::decode_utf8(name.data(), name.size(), i);
        // ASCII is itself; the code page's other glyphs for the bytes
        // below 32 are pictures, no letters of a name.
        const int byte = c < 0x80 ? static_cast<int>(c) : cp866::from_unicode(c);
        // Malformed UTF-8 and characters outside the code page both arrive as -1 and fail the
        // first test.
        if (byte < 32 || (c >= 0x80 && byte < 0x80)) return false;
        bytes += static_cast<char>(byte);
    }
    // Counted after conversion, so a Cyrillic letter is one, not two. Until this passes `out` is
    // untouched.
    if (bytes.size() > LINE_MAX_CHARS) return false;
    std::memset(out, 0, sizeof out);
    std::memcpy(out, bytes.data(), bytes.size());
    return true;
}
