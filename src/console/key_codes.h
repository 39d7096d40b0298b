// The character and scan codes a PC keyboard gives for the keys the system
// and its frontends name: the one definition the line input, the menu, the
// terminal's key decoder and the key-script reader all use.
#pragma once

#include <cstdint>

#include "console/platform.h"

namespace pc_keys {

inline constexpr std::uint8_t SCAN_ESCAPE = 0x01;
inline constexpr std::uint8_t SCAN_BACKSPACE = 0x0E;
inline constexpr std::uint8_t SCAN_TAB = 0x0F;
inline constexpr std::uint8_t SCAN_ENTER = 0x1C;
inline constexpr std::uint8_t SCAN_F1 = 0x3B;  // F1..F10 are 0x3B..0x44
inline constexpr std::uint8_t SCAN_UP = 72;
inline constexpr std::uint8_t SCAN_LEFT = 75;
inline constexpr std::uint8_t SCAN_RIGHT = 77;
inline constexpr std::uint8_t SCAN_DOWN = 80;

inline constexpr std::uint8_t CHAR_ENTER = 13;
inline constexpr std::uint8_t CHAR_BACKSPACE = 8;

inline constexpr key_press ENTER = {CHAR_ENTER, SCAN_ENTER};
inline constexpr key_press BACKSPACE = {CHAR_BACKSPACE, SCAN_BACKSPACE};
inline constexpr key_press TAB = {9, SCAN_TAB};
inline constexpr key_press ESCAPE = {27, SCAN_ESCAPE};
inline constexpr key_press UP = {0, SCAN_UP};
inline constexpr key_press DOWN = {0, SCAN_DOWN};
inline constexpr key_press LEFT = {0, SCAN_LEFT};
inline constexpr key_press RIGHT = {0, SCAN_RIGHT};

// The PC's keys that have no character (BIOS function 00h: character 0).
inline constexpr key_press HOME = {0, 71};
inline constexpr key_press PAGE_UP = {0, 73};
inline constexpr key_press END = {0, 79};
inline constexpr key_press PAGE_DOWN = {0, 81};
inline constexpr key_press INSERT = {0, 82};
inline constexpr key_press DELETE = {0, 83};

// Function key 1..10.
constexpr key_press function_key(int number) {
    return {0, static_cast<std::uint8_t>(SCAN_F1 + number - 1)};
}

}  // namespace pc_keys
