#include "host/safe_text.h"

#include <cstdio>

std::string printable(std::string_view text) {
    std::string out;
    const auto escape = [&](unsigned char byte) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", byte);
        out += hex;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            escape(byte);
        } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080..U+009F, the C1 controls, in their UTF-8 form.
            escape(byte);
            escape(static_cast<unsigned char>(text[++i]));
        } else if (byte >= 0x80 && byte <= 0x9F) {
            // A lone C1 byte in an 8-bit terminal.
            escape(byte);
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}
