// The keys a web browser reports (KeyboardEvent.key, and whether the key is
// on the keypad) as the keys of the PC keyboard. A character is its key on
// the US layout, or on the Russian one for a Cyrillic letter that code page
// 866 has; the named keys are the PC's: Enter, Backspace, Tab, Escape, the
// arrows, Home, End, Page Up/Down, Insert, Delete and F1..F10. The keypad
// gives its own scan codes, as a PC's does with Num Lock on. Everything else
// (F11, modifier keys, dead keys, characters the PC cannot type) is no key:
// the page leaves those to the browser.
#pragma once

#include <optional>
#include <string_view>

#include "console/platform.h"

std::optional<key_press> pc_key_for_browser_key(std::string_view key, bool on_keypad);
