// The PC key of a character or of a key script's name, shared by the
// terminal frontend and the key-script reader. The codes themselves are
// the console's (console/key_codes.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/key_codes.h"

namespace pc_keys {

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
