// The escaper for messages on any bytes: what it writes is valid UTF-8 with
// no control character, no line or paragraph separator and no character
// that turns the direction of the text; and since it writes only \xHH for
// what it escapes, undoing that gives back the bytes it was given.
#include <cstdint>
#include <string>
#include <string_view>

#include "os/safe_text.h"
#include "support/fuzz_check.h"
#include "support/utf8_reference.h"

namespace {

bool acts_on_the_terminal(long c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string shown = printable(text);

    FUZZ_CHECK(reference_is_utf8(shown), "the escaped text is not UTF-8");
    for (std::size_t i = 0; i < shown.size();) {
        const long c = reference_utf8_at(shown, i);
        FUZZ_CHECK(!acts_on_the_terminal(c), "U+%04lX let through", c);
    }

    // A backslash of the text itself is not escaped, so the way back is
    // unique only for texts without one.
    if (text.find('\\') != std::string_view::npos) return 0;
    std::string back;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '\\') {
            FUZZ_CHECK(i + 4 <= shown.size() && shown[i + 1] == 'x', "escape at %zu", i);
            const int high = hex_value(shown[i + 2]), low = hex_value(shown[i + 3]);
            FUZZ_CHECK(high >= 0 && low >= 0, "escape digits at %zu", i);
            back += static_cast<char>(high * 16 + low);
            i += 3;
        } else {
            back += shown[i];
        }
    }
    FUZZ_CHECK(back == text, "undoing the escapes does not give the text back");
    return 0;
}
