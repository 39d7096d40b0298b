/*
 * Checks how decode_key turns what curses reports into a PC key, that is a character and a scan
 * code. The flag passed with each number says whether it is a curses key code or a Unicode
 * character, since the two ranges overlap. Ctrl-C and a resize must come out as event kinds of
 * their own.
 */
#include "host/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace {

struct key_case {
    const char* name;
    bool is_key_code;
    std::uint32_t code;
    int character;
    int scan;  // -1: any
};

}  // namespace

TEST(TerminalKeys, TerminalKeysBecomePcKeys) {
    // Cyrillic letters come out as their code page 866 bytes, U'Я' as 0x9F. Character 0 with a
    // scan code is a key that types nothing, such as Up with 72; input that matches no PC key
    // gives 0 for both.
    const key_case cases[] = {
        {"Up", true, KEY_UP, 0, 72},
        {"Down", true, KEY_DOWN, 0, 80},
        {"Left", true, KEY_LEFT, 0, 75},
        {"Right", true, KEY_RIGHT, 0, 77},
        {"CR", false, '\r', 13, 0x1C},
        {"LF", false, '\n', 13, 0x1C},
        {"keypad Enter", true, KEY_ENTER, 13, 0x1C},
        {"KEY_BACKSPACE", true, KEY_BACKSPACE, 8, 0x0E},
        {"DEL", false, 127, 8, 0x0E},
        {"BS", false, 8, 8, 0x0E},
        {"Escape", false, 27, 27, 0x01},
        {"Tab", false, '\t', 9, 0x0F},
        {"F1", true, static_cast<std::uint32_t>(KEY_F(1)), 0, 0x3B},
        {"F10", true, static_cast<std::uint32_t>(KEY_F(10)), 0, 0x44},
        {"a", false, 'a', 'a', 0x1E},
        {"Y", false, 'Y', 'Y', 0x15},
        {"9", false, '9', '9', 0x0A},
        {"blank", false, ' ', ' ', 0x39},
        {"tilde", false, '~', '~', -1},
        {"Cyrillic a", false, U'а', 0xA0, -1},
        {"Cyrillic YA", false, U'Я', 0x9F, -1},
        {"Cyrillic yo", false, U'ё', 0xF1, -1},
        {"Ctrl-A", false, 1, 1, -1},
        {"no code page byte", false, U'€', 0, 0},
        {"beyond Unicode", false, 0x110000, 0, 0},
        {"F11", true, static_cast<std::uint32_t>(KEY_F(11)), 0, 0},
        {"mouse", true, KEY_MOUSE, 0, 0},
    };
    for (const key_case& c : cases) {
        SCOPED_TRACE(c.name);
        const key_event event = decode_key(c.is_key_code, c.code);
        ASSERT_EQ(event.kind, key_event_kind::key);
        EXPECT_EQ(event.key.character, c.character);
        if (c.scan >= 0) {
            EXPECT_EQ(event.key.scan, c.scan);
        }
    }
}

TEST(TerminalKeys, CtrlCAndResizeNeverReachTheSystem) {
    // Other control characters do pass as keys: Ctrl-A, number 1, is in the table above.
    EXPECT_EQ(decode_key(false, 3).kind, key_event_kind::interrupt);
    EXPECT_EQ(decode_key(true, KEY_RESIZE).kind, key_event_kind::resize);
}
