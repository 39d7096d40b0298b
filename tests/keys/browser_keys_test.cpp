#include "keys/browser_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "keys/pc_keys.h"

namespace {

struct browser_case {
    const char* key;  // KeyboardEvent.key, UTF-8
    bool on_keypad;
    std::optional<key_press> expected;
};

bool same(const std::optional<key_press>& a, const std::optional<key_press>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->character == b->character && a->scan == b->scan);
}

std::string shown(const std::optional<key_press>& key) {
    if (!key) return "no key";
    return std::to_string(key->character) + "/" + std::to_string(key->scan);
}

// The keys a key script names come out exactly as the script gives them,
// so the page and --keys run the program on the same keys.
const browser_case CASES[] = {
    {"Enter", false, pc_keys::ENTER},
    {"Enter", true, pc_keys::ENTER},
    {"Backspace", false, pc_keys::BACKSPACE},
    {"Escape", false, pc_keys::ESCAPE},
    {"Tab", false, pc_keys::TAB},
    {"ArrowUp", false, pc_keys::UP},
    {"ArrowDown", false, pc_keys::DOWN},
    {"ArrowLeft", false, pc_keys::LEFT},
    {"ArrowRight", false, pc_keys::RIGHT},
    {"Home", false, pc_keys::HOME},
    {"End", true, pc_keys::END},  // the keypad with Num Lock off
    {"PageUp", false, pc_keys::PAGE_UP},
    {"PageDown", false, pc_keys::PAGE_DOWN},
    {"Insert", false, pc_keys::INSERT},
    {"Delete", false, pc_keys::DELETE},
    {"F1", false, pc_keys::function_key(1)},
    {"F9", false, pc_keys::function_key(9)},
    {"F10", false, pc_keys::function_key(10)},
    {"7", false, pc_keys::for_ascii('7')},
    {"7", true, key_press{'7', 0x47}},
    {"+", true, key_press{'+', 0x4E}},
    {"a", false, pc_keys::for_ascii('a')},
    {"Y", false, pc_keys::for_ascii('Y')},
    {" ", false, pc_keys::for_ascii(' ')},
    {"{", false, pc_keys::for_ascii('{')},
    {"\xD0\x90", false, pc_keys::for_cp866(0x80)},  // А
    {"\xD1\x8F", false, pc_keys::for_cp866(0xEF)},  // я
    {"\xD1\x91", false, pc_keys::for_cp866(0xF1)},  // ё
    // The browser's own keys and what no PC key types.
    {"F11", false, std::nullopt},
    {"F12", false, std::nullopt},
    {"F0", false, std::nullopt},
    {"Shift", false, std::nullopt},
    {"Control", false, std::nullopt},
    {"Dead", false, std::nullopt},
    {"Unidentified", false, std::nullopt},
    {"", false, std::nullopt},
    {"ab", false, std::nullopt},
    {"\xE2\x95\x90", false, std::nullopt},  // ═, in the code page but on no key
    {"\xE2\x82\xAC", false, std::nullopt},  // €
    {"\xC3\xA9", false, std::nullopt},      // é
    {"\xD0", false, std::nullopt},          // cut UTF-8
    {"\x7F", false, std::nullopt},
};

}  // namespace

TEST(BrowserKeys, EachBrowserKeyIsThePcKeyOrNone) {
    for (const browser_case& c : CASES) {
        const std::optional<key_press> got = pc_key_for_browser_key(c.key, c.on_keypad);
        EXPECT_TRUE(same(got, c.expected)) << '"' << c.key << "\" keypad " << c.on_keypad << ": got " << shown(got)
                                           << ", expected " << shown(c.expected);
    }
}
