#include "keys/key_decoder.h"

#include "console/cp866.h"
#include "keys/pc_keys.h"

namespace {

using state = key_decoder_state;

constexpr std::uint8_t ESC = 0x1B;
constexpr std::uint8_t BEL = 0x07;
constexpr std::uint8_t CAN = 0x18;
constexpr std::uint8_t SUB = 0x1A;
constexpr std::uint8_t CTRL_C = 0x03;
constexpr std::uint8_t CTRL_L = 0x0C;
constexpr std::uint8_t CTRL_Z = 0x1A;
constexpr std::uint8_t DEL = 0x7F;
constexpr std::uint16_t PARAMETER_LIMIT = 65535;
constexpr int X10_MOUSE_BYTES = 3;

using pc_keys::HOME;
using pc_keys::PAGE_UP;
using pc_keys::END;
using pc_keys::PAGE_DOWN;
using pc_keys::INSERT;
using pc_keys::DELETE;
constexpr key_press BACK_TAB = {0, pc_keys::SCAN_TAB};

constexpr key_press KEYPAD_EQUALS = {'=', 0x0D};

// kitty's keyboard protocol numbers the keypad keys from here (KP_0).
constexpr std::uint32_t KITTY_KEYPAD_FIRST = 57399;
constexpr struct {
    std::uint32_t code;
    key_press key;
} KITTY_KEYPAD[] = {
    {57409, {'.', 0x53}}, {57410, {'/', 0x35}}, {57411, {'*', 0x37}}, {57412, {'-', 0x4A}},
    {57413, {'+', 0x4E}}, {57414, pc_keys::ENTER}, {57415, KEYPAD_EQUALS},
};

key_event as_key(key_press key) { return {key_event_kind::key, key}; }

// CAN and SUB cancel a sequence and are nothing themselves.
bool cancels(std::uint8_t byte) { return byte == CAN || byte == SUB; }

// ---- Single bytes and characters ----------------------------------------

std::optional<key_event> control_byte(std::uint8_t byte) {
    switch (byte) {
        case CTRL_C: return key_event{key_event_kind::interrupt, {}};
        case CTRL_Z: return key_event{key_event_kind::suspend, {}};
        case CTRL_L: return key_event{key_event_kind::repaint, {}};
        case '\r':
        case '\n': return as_key(pc_keys::ENTER);
        case '\b':
        case DEL: return as_key(pc_keys::BACKSPACE);
        case '\t': return as_key(pc_keys::TAB);
        case ESC: return as_key(pc_keys::ESCAPE);
        default: break;
    }
    // Other control characters are what the PC gives for Ctrl and a letter.
    return as_key({byte, 0});
}

// A character from a UTF-8 sequence or a CSI u report.
std::optional<key_event> character(std::uint32_t code) {
    if (code < 0x20 || code == DEL) return control_byte(static_cast<std::uint8_t>(code));
    if (code < 0x80) return as_key(pc_keys::for_ascii(static_cast<char>(code)));
    const int byte = code < 0x110000 ? cp866::from_unicode(static_cast<char32_t>(code)) : -1;
    if (byte >= 0x80) return as_key(pc_keys::for_cp866(static_cast<std::uint8_t>(byte)));
    return std::nullopt;  // no key of the PC types it
}

// A character typed with Ctrl (modifier parameter of CSI u and
// modifyOtherKeys: 1 + Shift 1 + Alt 2 + Ctrl 4); Alt and Shift are
// already in the character or mean nothing here.
std::optional<key_event> modified_character(std::uint32_t code, std::uint16_t modifiers) {
    const bool ctrl = modifiers > 0 && ((modifiers - 1) & 4) != 0;
    if (ctrl && code >= 0x40 && code < 0x80 && code != DEL) return control_byte(static_cast<std::uint8_t>(code & 0x1F));
    return character(code);
}

// ---- Sequences ------------------------------------------------------------

void start_parameters(key_decoder& decoder, state next) {
    decoder.state = next;
    for (std::uint16_t& parameter : decoder.parameters) parameter = 0;
    decoder.parameter_count = 0;
    decoder.private_marker = false;
    decoder.intermediate = false;
}

// A parameter byte (0x30..0x3F) of CSI or SS3.
void add_parameter_byte(key_decoder& decoder, std::uint8_t byte) {
    if (byte >= '<') {
        decoder.private_marker = true;
        return;
    }
    if (decoder.parameter_count == 0) decoder.parameter_count = 1;
    if (byte == ';' || byte == ':') {
        // Sub-parameters (':') are counted as parameters: no key uses them.
        if (decoder.parameter_count < KEY_DECODER_PARAMETERS + 1) ++decoder.parameter_count;
        return;
    }
    if (decoder.parameter_count > KEY_DECODER_PARAMETERS) return;
    std::uint16_t& parameter = decoder.parameters[decoder.parameter_count - 1];
    const std::uint32_t value = parameter * 10u + (byte - '0');
    parameter = value > PARAMETER_LIMIT ? PARAMETER_LIMIT : static_cast<std::uint16_t>(value);
}

// Only the forms a key sends: no parameters, or "1;modifiers". Answers to
// terminal queries (cursor position, device status, window size) carry
// other parameters and must not pass for keys.
bool key_parameters(const key_decoder& decoder) {
    return decoder.parameter_count == 0 || (decoder.parameter_count == 2 && decoder.parameters[0] == 1);
}

std::optional<key_event> keypad_final(std::uint8_t final_byte) {
    // SS3 j..y are the keypad keys of the characters * + , - . / 0..9, in that order.
    if (final_byte >= 'j' && final_byte <= 'y') return as_key(*pc_keys::keypad(static_cast<char>('*' + (final_byte - 'j'))));
    if (final_byte == 'M') return as_key(pc_keys::ENTER);
    if (final_byte == 'X') return as_key(KEYPAD_EQUALS);
    return std::nullopt;
}

// Final bytes shared by CSI and SS3: cursor keys, Home, End, F1..F4.
std::optional<key_event> cursor_final(std::uint8_t final_byte) {
    switch (final_byte) {
        case 'A': return as_key(pc_keys::UP);
        case 'B': return as_key(pc_keys::DOWN);
        case 'C': return as_key(pc_keys::RIGHT);
        case 'D': return as_key(pc_keys::LEFT);
        case 'H': return as_key(HOME);
        case 'F': return as_key(END);
        case 'P': return as_key(pc_keys::function_key(1));
        case 'Q': return as_key(pc_keys::function_key(2));
        case 'R': return as_key(pc_keys::function_key(3));
        case 'S': return as_key(pc_keys::function_key(4));
        default: return std::nullopt;
    }
}

// CSI number ~ (VT220 editing and function keys).
std::optional<key_event> tilde_key(const key_decoder& decoder) {
    switch (decoder.parameters[0]) {
        case 1:
        case 7: return as_key(HOME);
        case 2: return as_key(INSERT);
        case 3: return as_key(DELETE);
        case 4:
        case 8: return as_key(END);
        case 5: return as_key(PAGE_UP);
        case 6: return as_key(PAGE_DOWN);
        case 11:
        case 12:
        case 13:
        case 14:
        case 15: return as_key(pc_keys::function_key(decoder.parameters[0] - 10));
        case 17:
        case 18:
        case 19:
        case 20:
        case 21: return as_key(pc_keys::function_key(decoder.parameters[0] - 11));
        // xterm's modifyOtherKeys: CSI 27 ; modifiers ; character ~
        case 27:
            if (decoder.parameter_count == 3) return modified_character(decoder.parameters[2], decoder.parameters[1]);
            return std::nullopt;
        default: return std::nullopt;  // F11 and up, paste brackets: the PC's program never sees them
    }
}

// CSI character ; modifiers u (kitty, fixterms).
std::optional<key_event> csi_u_key(const key_decoder& decoder) {
    const std::uint32_t code = decoder.parameters[0];
    if (code == 0) return std::nullopt;
    if (code >= KITTY_KEYPAD_FIRST && code < KITTY_KEYPAD_FIRST + 10)
        return as_key(*pc_keys::keypad(static_cast<char>('0' + (code - KITTY_KEYPAD_FIRST))));
    for (const auto& entry : KITTY_KEYPAD)
        if (entry.code == code) return as_key(entry.key);
    if (code >= 0xE000 && code <= 0xF8FF) return std::nullopt;  // kitty's other function keys
    return modified_character(code, decoder.parameter_count >= 2 ? decoder.parameters[1] : 1);
}

std::optional<key_event> csi_final(key_decoder& decoder, std::uint8_t final_byte) {
    decoder.state = state::ground;
    if (decoder.private_marker || decoder.intermediate || decoder.parameter_count > KEY_DECODER_PARAMETERS)
        return std::nullopt;
    if (final_byte == 'M' && decoder.parameter_count == 0) {
        // X10 mouse report: three raw bytes follow.
        decoder.state = state::mouse;
        decoder.bytes_due = X10_MOUSE_BYTES;
        return std::nullopt;
    }
    if (final_byte == '~') return tilde_key(decoder);
    if (final_byte == 'u') return csi_u_key(decoder);
    if (!key_parameters(decoder)) return std::nullopt;
    if (final_byte == 'Z') return as_key(BACK_TAB);
    if (auto key = cursor_final(final_byte)) return key;
    return keypad_final(final_byte);
}

std::optional<key_event> ss3_final(key_decoder& decoder, std::uint8_t final_byte) {
    decoder.state = state::ground;
    if (decoder.private_marker || decoder.parameter_count > 2) return std::nullopt;
    if (final_byte == 'I') return as_key(pc_keys::TAB);
    if (auto key = cursor_final(final_byte)) return key;
    return keypad_final(final_byte);
}

std::optional<key_event> ground_byte(key_decoder& decoder, std::uint8_t byte);

std::optional<key_event> linux_function_key(key_decoder& decoder, std::uint8_t byte) {
    decoder.state = state::ground;
    if (byte >= 'A' && byte <= 'E') return as_key(pc_keys::function_key(byte - 'A' + 1));
    if (byte < 0x20 && !cancels(byte)) return ground_byte(decoder, byte);  // cut off
    return std::nullopt;
}

void start_string(key_decoder& decoder, bool bell_ends) {
    decoder.state = state::string;
    decoder.bell_ends_string = bell_ends;
}

// The byte after ESC: a sequence's introducer, or the key pressed with Alt.
// An introducer is kept until the next byte: with a pause right after it,
// it was Alt and that key after all.
std::optional<key_event> after_escape(key_decoder& decoder, std::uint8_t byte) {
    switch (byte) {
        case '[': start_parameters(decoder, state::csi); break;
        case 'O': start_parameters(decoder, state::ss3); break;
        case ']': start_string(decoder, true); break;
        case 'P':
        case '_':
        case '^':
        case 'X': start_string(decoder, false); break;
        case ESC: return std::nullopt;  // Alt and Escape, or Alt and a sequence
        default: decoder.state = state::ground; return ground_byte(decoder, byte);
    }
    decoder.introducer = byte;
    return std::nullopt;
}

std::optional<key_event> csi_byte(key_decoder& decoder, std::uint8_t byte) {
    if (cancels(byte)) {
        decoder.state = state::ground;
        return std::nullopt;
    }
    if (byte >= 0x30 && byte <= 0x3F) {
        if (decoder.intermediate) decoder.private_marker = true;  // out of order: malformed, swallowed
        add_parameter_byte(decoder, byte);
        return std::nullopt;
    }
    if (byte >= 0x20 && byte <= 0x2F) {
        decoder.intermediate = true;
        return std::nullopt;
    }
    if (byte == '[' && decoder.parameter_count == 0 && !decoder.private_marker && !decoder.intermediate) {
        decoder.state = state::linux_fkey;
        return std::nullopt;
    }
    if (byte >= 0x40 && byte <= 0x7E) return csi_final(decoder, byte);
    // Anything else cuts the sequence off; the byte is a key of its own.
    decoder.state = state::ground;
    return ground_byte(decoder, byte);
}

std::optional<key_event> ss3_byte(key_decoder& decoder, std::uint8_t byte) {
    if (cancels(byte)) {
        decoder.state = state::ground;
        return std::nullopt;
    }
    if (byte >= 0x30 && byte <= 0x3F) {
        add_parameter_byte(decoder, byte);
        return std::nullopt;
    }
    if (byte >= 0x40 && byte <= 0x7E) return ss3_final(decoder, byte);
    decoder.state = state::ground;
    return ground_byte(decoder, byte);
}

std::optional<key_event> string_byte(key_decoder& decoder, std::uint8_t byte) {
    if (byte == ESC)
        decoder.state = state::string_escape;
    else if (cancels(byte) || (byte == BEL && decoder.bell_ends_string))
        decoder.state = state::ground;
    return std::nullopt;
}

// ESC \ ends the string; an ESC before anything else ends it too and
// starts a sequence of its own.
std::optional<key_event> string_escape_byte(key_decoder& decoder, std::uint8_t byte) {
    if (byte == '\\') {
        decoder.state = state::ground;
        return std::nullopt;
    }
    decoder.state = state::escape;
    const std::optional<key_event> event = after_escape(decoder, byte);
    decoder.introducer = 0;  // inside a string: a sequence, never a key
    return event;
}

std::optional<key_event> utf8_byte(key_decoder& decoder, std::uint8_t byte) {
    if ((byte & 0xC0) != 0x80) {
        // Cut off: the partial character is dropped, the byte starts afresh.
        decoder.state = state::ground;
        return ground_byte(decoder, byte);
    }
    decoder.code_point = (decoder.code_point << 6) | (byte & 0x3Fu);
    if (--decoder.bytes_due > 0) return std::nullopt;
    decoder.state = state::ground;
    const std::uint32_t code = decoder.code_point;
    const bool well_formed = code >= decoder.smallest && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    return well_formed ? character(code) : std::nullopt;
}

void start_utf8(key_decoder& decoder, std::uint32_t bits, std::uint8_t continuations, std::uint32_t smallest) {
    decoder.state = state::utf8;
    decoder.code_point = bits;
    decoder.bytes_due = continuations;
    decoder.smallest = smallest;
}

std::optional<key_event> ground_byte(key_decoder& decoder, std::uint8_t byte) {
    if (byte == ESC) {
        decoder.state = state::escape;
        return std::nullopt;
    }
    if (byte < 0x20 || byte == DEL) return control_byte(byte);
    if (byte < 0x80) return as_key(pc_keys::for_ascii(static_cast<char>(byte)));
    if (byte >= 0xC2 && byte <= 0xDF)
        start_utf8(decoder, byte & 0x1Fu, 1, 0x80);
    else if (byte >= 0xE0 && byte <= 0xEF)
        start_utf8(decoder, byte & 0x0Fu, 2, 0x800);
    else if (byte >= 0xF0 && byte <= 0xF4)
        start_utf8(decoder, byte & 0x07u, 3, 0x10000);
    // Any other byte is no UTF-8 lead: dropped.
    return std::nullopt;
}

}  // namespace

namespace {

std::optional<key_event> decode_in_state(key_decoder& decoder, std::uint8_t byte) {
    switch (decoder.state) {
        case state::ground: return ground_byte(decoder, byte);
        case state::escape: return after_escape(decoder, byte);
        case state::csi: return csi_byte(decoder, byte);
        case state::linux_fkey: return linux_function_key(decoder, byte);
        case state::ss3: return ss3_byte(decoder, byte);
        case state::string: return string_byte(decoder, byte);
        case state::string_escape: return string_escape_byte(decoder, byte);
        case state::mouse:
            if (--decoder.bytes_due == 0) decoder.state = state::ground;
            return std::nullopt;
        case state::utf8: return utf8_byte(decoder, byte);
    }
    decoder.state = state::ground;
    return std::nullopt;
}

}  // namespace

std::optional<key_event> decode_key_byte(key_decoder& decoder, std::uint8_t byte) {
    decoder.introducer = 0;  // something followed it: a sequence after all
    if (decoder.late_answer_left == 0) return decode_in_state(decoder, byte);
    --decoder.late_answer_left;
    const std::optional<key_event> event = decode_in_state(decoder, byte);
    if (decoder.state == state::ground)
        decoder.late_answer_left = 0;  // ended, or cut off by a key of its own
    else if (decoder.late_answer_left == 0)
        decoder = key_decoder{};  // too long for an answer: what follows is keys again
    return event;
}

void decode_late_answer(key_decoder& decoder, std::string_view begun) {
    decoder = key_decoder{};
    for (const char byte : begun) decode_key_byte(decoder, static_cast<std::uint8_t>(byte));
    decoder.introducer = 0;  // an answer's ESC, never Alt or Escape
    if (decoder.state != state::ground) decoder.late_answer_left = LATE_ANSWER_BYTES;
}

std::optional<key_event> decode_key_pause(key_decoder& decoder) {
    if (decoder.late_answer_left > 0) return std::nullopt;  // its rest is still due
    const bool lone_escape = decoder.state == state::escape;
    const std::uint8_t alt_key = decoder.introducer;
    decoder = key_decoder{};
    if (lone_escape) return as_key(pc_keys::ESCAPE);
    if (alt_key != 0) return as_key(pc_keys::for_ascii(static_cast<char>(alt_key)));
    return std::nullopt;
}

bool key_decoder_waiting(const key_decoder& decoder) {
    return decoder.state != state::ground && decoder.late_answer_left == 0;
}

std::vector<key_event> decode_key_bytes(std::string_view bytes) {
    std::vector<key_event> events;
    key_decoder decoder;
    for (const char byte : bytes)
        if (auto event = decode_key_byte(decoder, static_cast<std::uint8_t>(byte))) events.push_back(*event);
    if (auto event = decode_key_pause(decoder)) events.push_back(*event);
    return events;
}
