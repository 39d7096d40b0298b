/*
 * Turns the text of a key script into key presses in one pass from left to right. The first byte
 * of each item picks the branch, which adds one key and moves the index past what it used. The
 * first thing not understood ends the pass with an error that names its line.
 */
#include "script/key_script.h"

#include "console/cp866.h"
#include "keys/pc_keys.h"
#include "os/safe_text.h"

key_script parse_key_script(std::string_view text) {
    key_script script;
    std::size_t i = 0;
    int line = 1;
    // Keys read before the mistake stay in the result, so error decides whether they may be used.
    auto fail = [&](const std::string& what) {
        script.error = "line " + std::to_string(line) + ": " + what;
        return script;
    };
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\r' || byte == '\n') {
            // CR LF, a lone LF and a lone CR are each one Enter.
            i += (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            script.keys.push_back(pc_keys::ENTER);
            ++line;
        } else if (byte == '\t') {
            script.keys.push_back(pc_keys::TAB);
            ++i;
        } else if (byte == '{') {
            const std::size_t close = text.find('}', i);
            if (close == std::string_view::npos) return fail("'{' without '}' (write {lbrace} for a brace)");
            // For "{Up}" at index 0 the closing brace is at 3, the name is the 2 characters from
            // index 1, and reading goes on at 4.
            const std::string_view name = text.substr(i + 1, close - i - 1);
            const auto key = pc_keys::named(name);
            if (!key) return fail("unknown key name " + quoted_echo("{" + std::string(name) + "}"));
            script.keys.push_back(*key);
            i = close + 1;
        } else if (byte >= 0x20 && byte < 0x7F) {
            script.keys.push_back(pc_keys::for_ascii(static_cast<char>(byte)));
            ++i;
        } else if (byte >= 0x80) {
            // This branch has no step of its own for i: the decoder must move it past the
            // sequence.
            const char32_t code_point = cp866::decode_utf8(text.data(), text.size(), i);
            if (code_point == cp866::NOT_UTF8) return fail("byte " + std::to_string(byte) + " is not part of valid UTF-8");
            const int cp866_byte = cp866::from_unicode(code_point);
            if (cp866_byte < 0x80) return fail("character not on the keyboard");
            script.keys.push_back(pc_keys::for_cp866(static_cast<std::uint8_t>(cp866_byte)));
        } else {
            return fail("control byte " + std::to_string(byte) + " (name the key in braces)");
        }
    }
    return script;
}
