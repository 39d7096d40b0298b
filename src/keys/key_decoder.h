// Folder src/keys: a terminal's key bytes decoded into PC keys. Uses console.
//
// The bytes a terminal sends for its keys, turned into the keys of the PC
// keyboard. No terminal library is involved: the frontend reads the bytes
// and feeds them in, one at a time, and tells the decoder when the input
// has paused.
//
// What comes out:
// - printable ASCII and UTF-8 letters that code page 866 has, as the PC key
//   that types them; Enter, Backspace (BS or DEL), Tab, Escape;
// - arrows, Home, End, Page Up/Down, Insert, Delete, F1..F10 and Shift-Tab
//   in every form terminals send them (CSI and SS3, with or without
//   modifiers, the Linux console's F1..F5, rxvt's Home and End, the
//   modifyOtherKeys and CSI u forms);
// - the keypad in application mode (SS3 M, SS3 j..y, SS3 X, their
//   modified and CSI forms, kitty's keypad codes) as the PC's keypad keys;
// - Alt plus a key (ESC, then the key) as the key alone; a key that also
//   introduces a sequence ([ O ] P _ ^ X) when nothing follows it within
//   the escape delay;
// - Ctrl-C, Ctrl-Z and Ctrl-L as requests to the frontend, never as keys.
// Nothing else. Every other escape sequence (CSI with any parameters and
// final byte, SS3, OSC, DCS, APC, PM and SOS strings up to their
// terminator, X10 mouse reports) is swallowed whole: none of its bytes
// ever comes out as a typed character, and neither does a sequence cut
// off by a pause or a malformed UTF-8 sequence. An ESC followed by a pause
// is the Escape key.
//
// Every input gives at most one event per byte fed and one per pause, and
// the decoder holds no more than a few bytes whatever it is fed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/platform.h"

enum class key_event_kind {
    key,        // a key for the system
    interrupt,  // Ctrl-C: the user wants out at once
    suspend,    // Ctrl-Z: give the terminal back and stop
    repaint,    // Ctrl-L: draw the whole screen again
};

struct key_event {
    key_event_kind kind;
    key_press key;  // only for key_event_kind::key
};

enum class key_decoder_state : std::uint8_t {
    ground,        // between keys
    escape,        // after ESC
    csi,           // after ESC [ and any parameter or intermediate bytes
    linux_fkey,    // after ESC [ [ (the Linux console's F1..F5)
    ss3,           // after ESC O and any parameter bytes
    string,        // inside an OSC, DCS, APC, PM or SOS string
    string_escape, // an ESC inside such a string: ST if a backslash follows
    mouse,         // the three bytes of an X10 mouse report
    utf8,          // inside a multi-byte UTF-8 character
};

inline constexpr int KEY_DECODER_PARAMETERS = 4;

// Where the decoder is. A plain record: copy it, compare it, start it
// with {}.
struct key_decoder {
    key_decoder_state state = key_decoder_state::ground;
    // CSI and SS3: the numeric parameters so far (each saturating at
    // 65535), how many have started, and whether a private marker (< = > ?)
    // or an intermediate byte was seen.
    std::uint16_t parameters[KEY_DECODER_PARAMETERS] = {};
    std::uint8_t parameter_count = 0;
    bool private_marker = false;
    bool intermediate = false;
    // OSC: a BEL also ends the string.
    bool bell_ends_string = false;
    // UTF-8: the code point so far, the continuation bytes still due and
    // the smallest code point the lead byte allows (overlong forms are
    // malformed). Mouse: the bytes still due.
    std::uint32_t code_point = 0;
    std::uint8_t bytes_due = 0;
    std::uint32_t smallest = 0;
    // The introducer just after ESC, while no byte has followed it: Alt and
    // that key if a pause comes next.
    std::uint8_t introducer = 0;
    // An answer to a terminal query that its deadline cut off: how many
    // more bytes of it may still come and be swallowed, pauses or not.
    std::uint16_t late_answer_left = 0;
};

// The most bytes a late answer may still take: more than any answer's
// rest (XTSMGRAPHICS, the device attributes, kitty's graphics answer with
// an error message), few enough that a terminal that never ends one costs
// nothing a user would miss for long.
inline constexpr std::uint16_t LATE_ANSWER_BYTES = 256;

// One byte from the terminal: the event it completes, if any.
std::optional<key_event> decode_key_byte(key_decoder& decoder, std::uint8_t byte);

// No byte has come for the escape delay: a lone ESC is the Escape key, ESC
// and an introducer alone are Alt and that key, any other sequence still
// open is dropped. The decoder is back between keys.
std::optional<key_event> decode_key_pause(key_decoder& decoder);

// The start of a terminal's answer that came before its deadline while the
// rest did not: the decoder goes on from inside it, and its rest, whenever
// it comes, is swallowed up to its final byte or for LATE_ANSWER_BYTES
// bytes, whichever is first; a pause does not end it. Nothing of it is ever
// a key (a Ctrl-C cutting it off still interrupts).
void decode_late_answer(key_decoder& decoder, std::string_view begun);

// Whether the decoder holds part of a key's sequence, so the frontend should
// wait the escape delay for the rest before calling decode_key_pause (never
// for a late answer, which waits for its bytes).
bool key_decoder_waiting(const key_decoder& decoder);

// All of `bytes` as one burst followed by a pause: every event, in order.
std::vector<key_event> decode_key_bytes(std::string_view bytes);
