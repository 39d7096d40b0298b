/*
 * Checks the three places where outside text enters or leaves as something else: key scripts
 * become key presses, a command line becomes options, and raw bytes become printable text. Both
 * parsers hand back an error string, empty on success, which the cases check beside or instead of
 * the result. The tables are walked with EXPECT, so one failing row does not hide the rows after
 * it.
 */
#include "script/key_script.h"

#include <gtest/gtest.h>

#include "cli/options.h"
#include "os/safe_text.h"

namespace {

struct key_case {
    const char* script;
    std::vector<key_press> keys;
};

// The sizes are compared first, which keeps b[i] in range and makes a missing or extra key a
// mismatch.
bool same(const std::vector<key_press>& a, const std::vector<key_press>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].character != b[i].character || a[i].scan != b[i].scan) return false;
    return true;
}

TEST(KeyScript, GivesTheCodesOfAPcKeyboard) {
    // A key without a character has character 0 and is told apart by its scan code alone. "\r\n"
    // is one Enter, so "\r\n\r" gives two. Cyrillic characters are code page 866 bytes, and ж and
    // Ж share scan 0x27 because they are one key.
    const key_case cases[] = {
        {"a", {{'a', 0x1E}}},
        {"A1 ", {{'A', 0x1E}, {'1', 0x02}, {' ', 0x39}}},
        {"\n", {{13, 0x1C}}},
        {"\r\n\r", {{13, 0x1C}, {13, 0x1C}}},
        {"{Up}{Down}{Left}{Right}", {{0, 72}, {0, 80}, {0, 75}, {0, 77}}},
        {"{Enter}{Esc}{Bksp}{Tab}", {{13, 0x1C}, {27, 0x01}, {8, 0x0E}, {9, 0x0F}}},
        {"{F1}{F10}", {{0, 0x3B}, {0, 0x44}}},
        {"{lbrace}}", {{'{', 0x1A}, {'}', 0x1B}}},
        {"жЖё", {{0xA6, 0x27}, {0x86, 0x27}, {0xF1, 0x29}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const key_script parsed = parse_key_script(c.script);
        EXPECT_EQ(parsed.error, "") << c.script;
        EXPECT_TRUE(same(parsed.keys, c.keys)) << c.script;
    }
}

TEST(KeyScript, ReportsWhatItCannotRead) {
    // Names in braces are case-sensitive, so {up} fails where {Up} passes. The last two strings
    // are the halves of Ж (D0 96), each invalid alone.
    for (const char* bad : {"{F11}", "{up}", "{Up", "a{}b", "\x01", "\x7F", "€",
                            "\xE0\x90\xA0",  // an overlong form of the Cyrillic letter Р
                            "\xD0", "\x96"}) {
        const key_script parsed = parse_key_script(bad);
        EXPECT_NE(parsed.error, "") << bad;
    }
    EXPECT_EQ(parse_key_script("ok\n\n{Nope}").error.rfind("line 3", 0), 0u);
}

TEST(Options, ParsesAndRefuses) {
    const char* good[] = {"zorvantic", "--keys", "k", "--dump", "d", "--today", "2026-12-22"};
    const parsed_options parsed = parse_options(7, good);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(*parsed.values.keys_path, "k");
    EXPECT_EQ(*parsed.values.dump_path, "d");
    EXPECT_EQ(parsed.values.today->day, 22);

    const char* missing_value[] = {"zorvantic", "--keys"};
    EXPECT_NE(parse_options(2, missing_value).error, "");
    const char* unknown[] = {"zorvantic", "--frobnicate"};
    EXPECT_NE(parse_options(2, unknown).error, "");
    // Unlike the good command line above, this one has --dump without --keys.
    const char* dump_alone[] = {"zorvantic", "--dump", "d"};
    EXPECT_NE(parse_options(3, dump_alone).error, "");
}

TEST(SafeText, EscapesEveryControlCharacter) {
    EXPECT_EQ(printable("plain Жж"), "plain Жж");
    EXPECT_EQ(printable("a\x1b[2Jb"), "a\\x1B[2Jb");
    EXPECT_EQ(printable("\x7f\n"), "\\x7F\\x0A");
    // The literal is split because a hex escape would otherwise take the c as another digit.
    EXPECT_EQ(printable("\xC2\x9B" "c"), "\\xC2\\x9Bc");  // C1 CSI in UTF-8
    EXPECT_EQ(printable("\x9B"), "\\x9B");
}

TEST(SafeText, EscapesEveryByteThatIsNotStrictUtf8OfAPrintableCharacter) {
    // F4 90 80 80 would decode to U+110000, one past the last code point.
    const std::pair<const char*, const char*> cases[] = {
        {"\xE0\x90\xA0", "\\xE0\\x90\\xA0"},      // overlong
        {"\xC0\xAF", "\\xC0\\xAF"},              // overlong '/'
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},      // surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"\xD0" "A", "\\xD0" "A"},              // cut short: the next byte is itself
        {"\xE2\x80\xAE" "abc", "\\xE2\\x80\\xAE" "abc"},  // right-to-left override
        {"\xE2\x80\xA8", "\\xE2\\x80\\xA8"},      // line separator
        {"\xEF\xBF\xBE", "\\xEF\\xBF\\xBE"},      // noncharacter U+FFFE
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},        // U+FFFD itself is printable
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // so is an emoji
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(printable(text), shown) << testing::PrintToString(text);
}

}  // namespace
