#include "keys/browser_keys.h"

#include "console/cp866.h"
#include "keys/pc_keys.h"

namespace {

struct named_key {
    std::string_view name;
    key_press key;
};

// The browser's names (the UI Events key values) of the PC's keys that type
// no character; F1..F10 are worked out apart.
constexpr named_key NAMED_KEYS[] = {
    {"Enter", pc_keys::ENTER},       {"Backspace", pc_keys::BACKSPACE}, {"Tab", pc_keys::TAB},
    {"Escape", pc_keys::ESCAPE},     {"ArrowUp", pc_keys::UP},          {"ArrowDown", pc_keys::DOWN},
    {"ArrowLeft", pc_keys::LEFT},    {"ArrowRight", pc_keys::RIGHT},    {"Home", pc_keys::HOME},
    {"End", pc_keys::END},           {"PageUp", pc_keys::PAGE_UP},      {"PageDown", pc_keys::PAGE_DOWN},
    {"Insert", pc_keys::INSERT},     {"Delete", pc_keys::DELETE},
};

std::optional<key_press> function_key(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F' || key[1] < '1' || key[1] > '9') return std::nullopt;
    int number = key[1] - '0';
    if (key.size() == 3) {
        if (key[2] < '0' || key[2] > '9') return std::nullopt;
        number = number * 10 + (key[2] - '0');
    }
    if (number > 10) return std::nullopt;
    return pc_keys::function_key(number);
}

std::optional<key_press> character_key(std::string_view key, bool on_keypad) {
    std::size_t at = 0;
    const char32_t code_point = cp866::decode_utf8(key.data(), key.size(), at);
    if (at != key.size() || code_point == cp866::NOT_UTF8) return std::nullopt;  // more than one character
    if (code_point >= 0x20 && code_point < 0x7F) {
        const char character = static_cast<char>(code_point);
        if (on_keypad) {
            if (const std::optional<key_press> keypad = pc_keys::keypad(character)) return keypad;
        }
        return pc_keys::for_ascii(character);
    }
    if (code_point < 0x80) return std::nullopt;  // a control character is no key name
    const int byte = cp866::from_unicode(code_point);
    if (byte < 0x80) return std::nullopt;
    const key_press letter = pc_keys::for_cp866(static_cast<std::uint8_t>(byte));
    // Only what a key of the Russian layout types; the box drawing and other
    // glyphs of the code page are no key.
    if (letter.scan == 0) return std::nullopt;
    return letter;
}

}  // namespace

std::optional<key_press> pc_key_for_browser_key(std::string_view key, bool on_keypad) {
    if (key.empty()) return std::nullopt;
    for (const named_key& named : NAMED_KEYS)
        if (named.name == key) return named.key;
    if (const std::optional<key_press> function = function_key(key)) return function;
    return character_key(key, on_keypad);
}
