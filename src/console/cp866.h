// Code page 866: the single-byte character set of the screen cells.
//
// Every one of the 256 bytes is a glyph, the bytes below 32 and 127 included:
// a cell never holds a control character. The table maps each byte to the
// Unicode code point that looks like the PC's glyph, so the host can show a
// cell in a UTF-8 terminal and the font generator can find its bitmap.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cp866 {

inline constexpr char32_t TO_UNICODE[256] = {
    // 0x00-0x1F: the PC's pictures for the control codes.
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20-0x7F: ASCII, with the house glyph for 0x7F.
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80-0xAF: А..Я, а..п.
    U'А', U'Б', U'В', U'Г', U'Д', U'Е', U'Ж', U'З', U'И', U'Й', U'К', U'Л', U'М', U'Н', U'О', U'П',
    U'Р', U'С', U'Т', U'У', U'Ф', U'Х', U'Ц', U'Ч', U'Ш', U'Щ', U'Ъ', U'Ы', U'Ь', U'Э', U'Ю', U'Я',
    U'а', U'б', U'в', U'г', U'д', U'е', U'ж', U'з', U'и', U'й', U'к', U'л', U'м', U'н', U'о', U'п',
    // 0xB0-0xDF: shades, box drawing and blocks.
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0-0xFF: р..я, then the Ukrainian and Belarusian letters and signs.
    U'р', U'с', U'т', U'у', U'ф', U'х', U'ц', U'ч', U'ш', U'щ', U'ъ', U'ы', U'ь', U'э', U'ю', U'я',
    U'Ё', U'ё', U'Є', U'є', U'Ї', U'ї', U'Ў', U'ў', U'°', U'∙', U'·', U'√', U'№', U'¤', U'■', U'\u00A0',
};

// The byte whose glyph is the code point, or -1 when the code page has none.
constexpr int from_unicode(char32_t code_point) {
    for (int byte = 0; byte < 256; ++byte)
        if (TO_UNICODE[byte] == code_point) return byte;
    return -1;
}

// What decode_utf8 gives for bytes that are not UTF-8; no code point has
// this value.
inline constexpr char32_t NOT_UTF8 = 0x110000;

// Decodes one UTF-8 sequence starting at text[i] and advances i past it.
// Strictly as RFC 3629 has it: overlong forms (C0 80, E0 90 A0...),
// surrogates (ED A0 80...) and anything above U+10FFFF are refused, as are
// a stray continuation byte and a sequence cut short. A refused sequence
// gives NOT_UTF8 and advances i by its first byte only, so whatever follows
// is decoded on its own.
constexpr char32_t decode_utf8(const char* text, std::size_t length, std::size_t& i) {
    const std::size_t start = i;
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t code_point = 0;
    // The range the second byte must lie in: narrower than 80..BF right
    // after the leads whose other second bytes would be overlong, surrogates
    // or past U+10FFFF.
    unsigned char second_low = 0x80;
    unsigned char second_high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        code_point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        code_point = lead & 0x0F;
        if (lead == 0xE0) second_low = 0xA0;
        if (lead == 0xED) second_high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        code_point = lead & 0x07;
        if (lead == 0xF0) second_low = 0x90;
        if (lead == 0xF4) second_high = 0x8F;
    } else {
        return NOT_UTF8;
    }
    for (int k = 0; k < extra; ++k) {
        const std::size_t at = start + 1 + static_cast<std::size_t>(k);
        const auto next = at < length ? static_cast<unsigned char>(text[at]) : 0;
        const unsigned char low = k == 0 ? second_low : 0x80;
        const unsigned char high = k == 0 ? second_high : 0xBF;
        if (at >= length || next < low || next > high) return NOT_UTF8;
        code_point = (code_point << 6) | (next & 0x3F);
    }
    i = start + 1 + static_cast<std::size_t>(extra);
    return code_point;
}

// A zero-terminated code page 866 text made from a UTF-8 literal at compile
// time. N is the literal's size in bytes, an upper bound of the characters.
template <std::size_t N>
struct text {
    char bytes[N] = {};
    std::int16_t length = 0;

    constexpr const char* c_str() const { return bytes; }
    constexpr operator const char*() const { return bytes; }
};

// Each source character must exist in the code page: a text that does not is
// a compile error (the throw is not a constant expression), never a wrong glyph.
// Capacity is the size of the result's buffer, terminator included; a text
// that does not fit is a compile error too.
template <std::size_t Capacity, std::size_t N>
consteval text<Capacity> encode_into(const char (&utf8)[N]) {
    text<Capacity> out{};
    std::size_t i = 0;
    std::size_t used = 0;
    while (i < N - 1) {
        const char32_t code_point = decode_utf8(utf8, N - 1, i);
        // Text is written with ordinary blanks; 0x00 would end the string.
        const int byte = code_point == U' ' ? 0x20 : from_unicode(code_point);
        if (byte <= 0) throw "character has no code page 866 byte";
        if (used + 1 >= Capacity) throw "text does not fit its buffer";
        out.bytes[used++] = static_cast<char>(byte);
    }
    out.bytes[used] = '\0';
    out.length = static_cast<std::int16_t>(used);
    return out;
}

template <std::size_t N>
consteval text<N> encode(const char (&utf8)[N]) {
    return encode_into<N>(utf8);
}

}  // namespace cp866

// Shorthand for a system text: CP866("Введите имя :    ").
#define CP866(literal) (::cp866::encode(literal))
