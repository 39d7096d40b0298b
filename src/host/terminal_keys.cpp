/*
 * Turns one curses input value into a key_event. Key codes go through the function key loop, then
 * the KEY_CODES table; characters go through a switch, then by range. No state is kept between
 * calls, and a value that matches nothing still gives a key event, holding UNKNOWN_KEY.
 */
#include "host/terminal_keys.h"

#include <curses.h>

#include "console/cp866.h"
#include "host/pc_keys.h"

namespace {

constexpr std::uint32_t CTRL_C = 3;
constexpr std::uint32_t DELETE_CHARACTER = 127;
constexpr int FUNCTION_KEYS = 10;

struct key_code_entry {
    int curses_code;
    key_press key;
};

// Keys of the PC's extended set, as BIOS function 00h reports them.
constexpr key_code_entry KEY_CODES[] = {
    {KEY_UP, pc_keys::UP},
    {KEY_DOWN, pc_keys::DOWN},
    {KEY_LEFT, pc_keys::LEFT},
    {KEY_RIGHT, pc_keys::RIGHT},
    {KEY_ENTER, pc_keys::ENTER},
    {KEY_BACKSPACE, pc_keys::BACKSPACE},
    {KEY_HOME, {0, 71}},
    {KEY_PPAGE, {0, 73}},
    {KEY_END, {0, 79}},
    {KEY_NPAGE, {0, 81}},
    {KEY_IC, {0, 82}},
    {KEY_DC, {0, 83}},
    {KEY_BTAB, {0, pc_keys::SCAN_TAB}},
};

key_event as_key(key_press key) { return {key_event_kind::key, key}; }

key_event decode_key_code(int code) {
    if (code == KEY_RESIZE) return {key_event_kind::resize, UNKNOWN_KEY};
    // F11 and up match neither this loop nor the table, so they end as UNKNOWN_KEY.
    for (int number = 1; number <= FUNCTION_KEYS; ++number)
        if (code == KEY_F(number)) return as_key(pc_keys::function_key(number));
    for (const key_code_entry& entry : KEY_CODES)
        if (code == entry.curses_code) return as_key(entry.key);
    return as_key(UNKNOWN_KEY);
}

key_event decode_character(std::uint32_t code) {
    // These codes must be taken before the ranges below: Tab is 9 and would otherwise leave as {9,
    // 0}.
    switch (code) {
        case CTRL_C: return {key_event_kind::interrupt, UNKNOWN_KEY};
        case '\n':
        case '\r': return as_key(pc_keys::ENTER);
        case '\b':
        case DELETE_CHARACTER: return as_key(pc_keys::BACKSPACE);
        case '\t': return as_key(pc_keys::TAB);
        case 27: return as_key(pc_keys::ESCAPE);
        default: break;
    }
    // Other control characters are what the PC gives for Ctrl and a letter.
    if (code < 0x20) return as_key({static_cast<std::uint8_t>(code), 0});
    if (code < 0x7F) return as_key(pc_keys::for_ascii(static_cast<char>(code)));
    const int byte = code < 0x110000 ? cp866::from_unicode(static_cast<char32_t>(code)) : -1;
    // A failed conversion's -1 stops here; Cyrillic U+0410 becomes 0x80, the lowest byte accepted.
    if (byte >= 0x80) return as_key(pc_keys::for_cp866(static_cast<std::uint8_t>(byte)));
    return as_key(UNKNOWN_KEY);
}

}  // namespace

// The flag must decide, as the numbers overlap: 258 is KEY_DOWN as a key code but U+0102 as a
// character.
key_event decode_key(bool is_key_code, std::uint32_t code) {
    return is_key_code ? decode_key_code(static_cast<int>(code)) : decode_character(code);
}
