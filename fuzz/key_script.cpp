// The key-file decoder on any bytes. The program's UTF-8 decoder agrees with
// the reference on every sequence; a script it accepts is valid UTF-8, holds
// only keys a PC keyboard gives, and written back out in the script
// language reads as the same keys; a script it refuses says on which line.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/cp866.h"
#include "keys/pc_keys.h"
#include "script/key_script.h"
#include "support/fuzz_check.h"
#include "support/utf8_reference.h"

namespace {

// The keys script_for writes as a name in braces. Each entry must be one that pc_keys::named
// knows, because its result is dereferenced without a test.
constexpr const char* NAMES[] = {"Up", "Down", "Left", "Right", "Esc", "Bksp", "F1", "F2", "F3",
                                 "F4", "F5",   "F6",   "F7",    "F8",  "F9",   "F10"};

bool same(key_press a, key_press b) { return a.character == b.character && a.scan == b.scan; }

// Three bytes are enough, as the characters of code page 866 all lie below U+10000. U+0410 takes
// the middle branch and becomes D0 90.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The script text of one key, or "" when no script can give that key.
std::string script_for(key_press key) {
    if (same(key, pc_keys::ENTER)) return "\n";
    if (same(key, pc_keys::TAB)) return "\t";
    // Must come before the printable branch, which would write a bare brace, the character that
    // opens a key name.
    if (key.character == '{' && same(key, pc_keys::for_ascii('{'))) return "{lbrace}";
    for (const char* name : NAMES)
        if (same(key, *pc_keys::named(name))) return std::string("{") + name + "}";
    // The scan code has to match too, so a key with the same character but another scan code falls
    // through.
    if (key.character >= 0x20 && key.character < 0x7F && same(key, pc_keys::for_ascii(static_cast<char>(key.character))))
        return std::string(1, static_cast<char>(key.character));
    if (key.character >= 0x80 && same(key, pc_keys::for_cp866(key.character))) {
        std::string utf8;
        append_utf8(utf8, cp866::TO_UNICODE[key.character]);
        return utf8;
    }
    return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Both decoders start from the same byte with cursors of their own. The check makes the
    // cursors equal, so either could carry the loop on.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t ours = at, reference = at;
        const char32_t decoded = cp866::decode_utf8(text.data(), text.size(), ours);
        const long expected = reference_utf8_at(text, reference);
        FUZZ_CHECK(ours == reference && (expected < 0 ? decoded == cp866::NOT_UTF8 : decoded == char32_t(expected)),
                   "at byte %zu: U+%lX after %zu bytes, the reference %ld after %zu", at,
                   static_cast<unsigned long>(decoded), ours - at, expected, reference - at);
        at = ours;
    }

    const key_script script = parse_key_script(text);
    if (!script.error.empty()) {
        int lines = 1;
        for (const char c : text) lines += c == '\n' || c == '\r';
        int line = 0;
        FUZZ_CHECK(std::sscanf(script.error.c_str(), "line %d: ", &line) == 1 && line >= 1 && line <= lines,
                   "error '%s'", script.error.c_str());
        return 0;
    }
    FUZZ_CHECK(reference_is_utf8(text), "a script that is not UTF-8 was accepted");
    // A key takes at least one byte of script, and a named one more: {Up} is four bytes for one
    // key.
    FUZZ_CHECK(script.keys.size() <= text.size(), "more keys than bytes");
    std::string written;
    for (const key_press key : script.keys) {
        const std::string part = script_for(key);
        FUZZ_CHECK(!part.empty(), "key %d/%d that no keyboard gives", key.character, key.scan);
        written += part;
    }
    // Keys are compared, not text, since the rewritten script may be spelled differently from the
    // input. Checking the sizes first keeps the index below within both lists.
    const key_script again = parse_key_script(written);
    FUZZ_CHECK(again.error.empty() && again.keys.size() == script.keys.size(), "written back: '%s'", again.error.c_str());
    for (std::size_t k = 0; k < script.keys.size(); ++k)
        FUZZ_CHECK(same(again.keys[k], script.keys[k]), "key %zu reads back differently", k);
    return 0;
}
