// UTF-8 as RFC 3629 defines it, worked out the long way round: read a
// sequence by its lead byte's count of high ones, then refuse it if a
// shorter sequence could hold its code point, if that is a surrogate or
// lies past U+10FFFF. The fuzz targets hold the program's decoder and the
// texts it lets through against this.
#pragma once

#include <cstddef>
#include <string_view>

// The code point of the sequence at text[i], advancing i past it; -1 (and
// i advanced by one) when the bytes there are not UTF-8.
inline long reference_utf8_at(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int ones = 0;
    while (ones < 8 && (lead & (0x80 >> ones)) != 0) ++ones;
    if (ones == 0) return text[i++] & 0x7F;
    if (ones == 1 || ones > 4 || i + static_cast<std::size_t>(ones) > text.size()) {
        ++i;
        return -1;
    }
    long code_point = lead & (0xFF >> (ones + 1));
    for (int k = 1; k < ones; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        code_point = code_point << 6 | (next & 0x3F);
    }
    const long smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code_point < smallest[ones] || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += static_cast<std::size_t>(ones);
    return code_point;
}

inline bool reference_is_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();)
        if (reference_utf8_at(text, i) < 0) return false;
    return true;
}
