/*
 * Brings names to one comparable form and finds characters in them that a reader could not see,
 * with utf8proc supplying the Unicode data. The book compares names by their NFC form, and its
 * name check asks for the fault here last, once the bytes are known to decode as UTF-8. That order
 * matters, because decoding here ends quietly at the first bad byte.
 */
#include "book/name_text.h"

#include <utf8proc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The code points of valid UTF-8.
std::u32string code_points(std::string_view utf8) {
    std::u32string out;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    utf8proc_ssize_t at = 0;
    const auto size = static_cast<utf8proc_ssize_t>(utf8.size());
    while (at < size) {
        utf8proc_int32_t c = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(bytes + at, size - at, &c);
        // An error comes back as a negative length; going on with it would move the position
        // backwards. The characters read so far are still returned.
        if (length <= 0) break;
        out.push_back(static_cast<char32_t>(c));
        at += length;
    }
    return out;
}

std::string code_point_name(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// The mask drops the plane and the lowest bit, so the last two code points of every plane match:
// 0x1FFFE and 0x1FFFF both give 0xFFFE.
bool noncharacter(char32_t c) { return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE; }

// A name for the characters users meet most, else the category's.
std::string what_character(char32_t c) {
    switch (c) {
        case 0x200B: return "the zero-width space";
        case 0x200C: return "the zero-width non-joiner";
        case 0x200D: return "the zero-width joiner";
        case 0x2060: return "the word joiner";
        case 0xFEFF: return "the zero-width no-break space";
        case 0x00A0: return "the no-break space";
        case 0x00AD: return "the soft hyphen";
        default: break;
    }
    if (noncharacter(c)) return "the noncharacter";
    // The caller passes only format characters, noncharacters and blanks, so what is no blank here
    // must be a format character.
    return utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_ZS ? "the blank"
                                                                                         : "the format character";
}

}  // namespace

bool is_ascii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::string nfc(std::string_view utf8) {
    if (is_ascii(utf8)) return std::string(utf8);
    const std::string text(utf8);
    // utf8proc reads up to a terminating zero, which a string_view need not have, hence the copy.
    // The result is allocated with malloc, so it is released with free.
    std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> composed(
        utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(text.c_str())), &std::free);
    // A text it cannot read (no valid UTF-8) is compared as it is.
    return composed ? std::string(reinterpret_cast<const char*>(composed.get())) : text;
}

std::u32string folded_characters(std::string_view utf8) {
    if (is_ascii(utf8)) {
        std::u32string characters(utf8.size(), U'\0');
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            const char c = utf8[i];
            characters[i] = static_cast<char32_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        return characters;
    }
    // Composing first makes "E" followed by U+0301 the single character U+00C9, which then lowers
    // to U+00E9. Lowering maps one code point to one, so the length stays.
    std::u32string characters = code_points(nfc(utf8));
    for (char32_t& c : characters) c = static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
    return characters;
}

std::string unicode_name_fault(std::string_view utf8) {
    // Of ASCII, only the blank at an end is a Unicode blank.
    if (is_ascii(utf8) && (utf8.empty() || (utf8.front() != ' ' && utf8.back() != ' '))) return "";
    const std::u32string characters = code_points(utf8);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        const bool format = utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_CF;
        const bool blank_at_an_end = (i == 0 || i + 1 == characters.size()) &&
                                     utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_ZS;
        // A no-break space inside a name passes, but as the first character it is refused "at its
        // start". A zero-width space is refused anywhere: after two letters it is "character 3",
        // counted in code points, not bytes.
        if (format || noncharacter(c) || blank_at_an_end)
            return "a name must not hold " + what_character(c) + " " + code_point_name(c) +
                   (blank_at_an_end && !format ? (i == 0 ? " at its start" : " at its end")
                                               : ", character " + std::to_string(i + 1));
    }
    return "";
}
