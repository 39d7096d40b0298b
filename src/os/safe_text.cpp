#include "os/safe_text.h"

#include <cstdio>

#include "console/cp866.h"

namespace {

// Bytes that are not UTF-8 (which an 8-bit terminal might take for C1
// controls), the C0, DEL and C1 controls, and the characters that act on
// the text around them instead of showing: the line and paragraph
// separators, the marks and controls that turn the direction of what
// follows, and the noncharacters.
bool shows_as_itself(char32_t code_point) {
    if (code_point == cp866::NOT_UTF8) return false;
    if (code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F)) return false;
    if (code_point == 0x061C || code_point == 0x200E || code_point == 0x200F) return false;
    if (code_point >= 0x2028 && code_point <= 0x202E) return false;
    if (code_point >= 0x2066 && code_point <= 0x2069) return false;
    if (code_point >= 0xFDD0 && code_point <= 0xFDEF) return false;
    if ((code_point & 0xFFFE) == 0xFFFE) return false;
    return true;
}

}  // namespace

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
        if (!shows_as_itself(code_point))
            escape(sequence);
        else
            out += sequence;
    }
    return out;
}

namespace {

// Where text is cut to keep `characters` characters as printable() writes
// them: at a character's first byte, so a cut never splits one; npos when
// the text is short enough. A byte that printable() writes as \xHH counts
// the four characters it becomes.
std::size_t cut_point(std::string_view text, std::size_t characters) {
    std::size_t shown = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        const char32_t code_point = cp866::decode_utf8(text.data(), text.size(), at);
        shown += shows_as_itself(code_point) ? 1 : 4 * (at - start);
        if (shown > characters) return start;
    }
    return std::string_view::npos;
}

std::string cut_mark(std::string_view text) { return " (cut, " + std::to_string(text.size()) + " bytes)"; }

}  // namespace

std::string quoted_echo(std::string_view value) {
    const std::size_t cut = cut_point(value, ECHO_CHARACTERS);
    if (cut == std::string_view::npos) return "'" + std::string(value) + "'";
    return "'" + std::string(value.substr(0, cut)) + "...'" + cut_mark(value);
}

std::string cut_message(std::string_view message, std::size_t characters) {
    const std::size_t cut = cut_point(message, characters);
    if (cut == std::string_view::npos) return std::string(message);
    return std::string(message.substr(0, cut)) + "..." + cut_mark(message);
}
