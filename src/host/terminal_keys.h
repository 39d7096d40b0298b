// Keys from the terminal as the PC keyboard would give them: the curses
// key (a character or a key code) becomes a character and scan code pair.
#pragma once

#include <cstdint>

#include "console/platform.h"

enum class key_event_kind {
    key,        // a key for the system
    interrupt,  // Ctrl-C: the user wants out at once
    resize,     // the terminal changed size
};

struct key_event {
    key_event_kind kind;
    key_press key;  // only for key_event_kind::key
};

// Anything the PC keyboard has no key for: a key that no screen acts on.
inline constexpr key_press UNKNOWN_KEY = {0, 0};

// is_key_code: get_wch answered KEY_CODE_YES and code is a KEY_* value;
// otherwise code is a character (Unicode).
key_event decode_key(bool is_key_code, std::uint32_t code);
