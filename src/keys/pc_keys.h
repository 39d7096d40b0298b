// The character and scan codes a PC keyboard gives for each key, shared by
// the terminal frontend and the key-script reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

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

inline constexpr key_press ENTER = {13, SCAN_ENTER};
inline constexpr key_press BACKSPACE = {8, SCAN_BACKSPACE};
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

// A printable ASCII character (32..126) or DEL (127) as its key on a US layout.
key_press for_ascii(char character);

// A code page 866 byte of a Cyrillic letter as its key on the Russian layout;
// other bytes get scan code 0.
key_press for_cp866(std::uint8_t byte);

// A keypad key as the PC gives it with Num Lock on: the character and the
// keypad key's own scan code, for * + , - . / and 0..9; nullopt for others.
std::optional<key_press> keypad(char character);

// The key named inside braces in a key script: "Up", "Enter", "F3", "lbrace"...
std::optional<key_press> named(std::string_view name);

}  // namespace pc_keys
