#include "host/safe_text.h"

#include <cstdio>

#include "console/cp866.h"

std::string printable(std::string_view text) {
    std::string out;
    const auto escape = [&](std::string_view bytes) {
        for (unsigned char byte : bytes) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        const char32_t code_point = cp866::decode_utf8(text.data(), text.size(), i);
        const std::string_view sequence = text.substr(start, i - start);
        // C0, DEL and C1 controls, and bytes that are not UTF-8 at all (which
        // an 8-bit terminal might take for C1 controls), are escaped.
        const bool control = code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
        if (control || code_point == U'\uFFFD')
            escape(sequence);
        else
            out += sequence;
    }
    return out;
}
