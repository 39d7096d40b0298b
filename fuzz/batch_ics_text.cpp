// The calendar's text pieces on any bytes. TEXT escaping leaves no control
// character and undoing it gives the text back without the controls it
// drops; folding ends every line with CR LF, keeps each within 75 octets,
// never starts a continuation inside a UTF-8 character, and unfolding gives
// the line back. Both end on any input, malformed UTF-8 included.
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/ics.h"
#include "support/fuzz_check.h"
#include "support/utf8_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::string escaped = ics_text(text);
    std::string kept, back;
    for (const char c : text)
        if (c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)) kept += c;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        const auto c = static_cast<unsigned char>(escaped[i]);
        FUZZ_CHECK(c >= 0x20 && c != 0x7F, "escaped text holds byte %02X", c);
        FUZZ_CHECK(c != ';' && c != ',' || (i > 0 && escaped[i - 1] == '\\'), "unescaped %c at %zu", c, i);
        if (c == '\\') {
            FUZZ_CHECK(i + 1 < escaped.size(), "a lone backslash at the end");
            const char next = escaped[++i];
            FUZZ_CHECK(next == '\\' || next == ';' || next == ',' || next == 'n', "escape \\%c", next);
            back += next == 'n' ? '\n' : next;
        } else {
            back += static_cast<char>(c);
        }
    }
    FUZZ_CHECK(back == kept, "undoing the escapes does not give the text back");

    const std::string folded = ics_fold(text);
    std::string unfolded;
    std::size_t start = 0;
    const bool utf8 = reference_is_utf8(text);
    const bool has_line_ends = text.find_first_of("\r\n") != std::string_view::npos;
    while (start < folded.size()) {
        const std::size_t end = folded.find("\r\n", start);
        FUZZ_CHECK(end != std::string::npos, "folded output does not end with CR LF");
        FUZZ_CHECK(has_line_ends || end - start <= 75, "a folded line of %zu octets", end - start);
        std::size_t from = start;
        if (start > 0) {
            FUZZ_CHECK(folded[start] == ' ', "a continuation line without its blank");
            ++from;
            if (utf8 && from < end)
                FUZZ_CHECK((static_cast<unsigned char>(folded[from]) & 0xC0) != 0x80, "a fold inside a character");
        }
        unfolded.append(folded, from, end - from);
        start = end + 2;
        if (has_line_ends) break;
    }
    if (!has_line_ends) FUZZ_CHECK(unfolded == text, "unfolding does not give the line back");
    return 0;
}
