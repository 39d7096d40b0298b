// The page asks the module, for each key the browser reports, whether the
// program takes it: only then does the page keep the browser from acting
// on it, and queue it for the program.
#include <emscripten.h>

#include <optional>

#include "keys/browser_keys.h"

// The PC key as character | scan << 8, or -1 when the key is none of the PC's.
extern "C" EMSCRIPTEN_KEEPALIVE int zorvantic_pc_key(const char* browser_key, int on_keypad) {
    const std::optional<key_press> key = pc_key_for_browser_key(browser_key, on_keypad != 0);
    if (!key) return -1;
    return key->character | key->scan << 8;
}
