/*
 * Turns each input byte into exactly one key press, so key n of a session comes from byte n and
 * removing a byte removes a single key.
 */
#include "support/fuzz_keys.h"

#include "keys/pc_keys.h"

key_press key_for_byte(std::uint8_t byte) {
    switch (byte) {
        case '\n': return pc_keys::ENTER;
        case 0x01: return pc_keys::UP;
        case 0x02: return pc_keys::DOWN;
        case 0x03: return pc_keys::LEFT;
        case 0x04: return pc_keys::RIGHT;
        case 0x05: return pc_keys::function_key(1);
        case 0x06: return pc_keys::function_key(10);
        case 0x08: return pc_keys::BACKSPACE;
        case 0x09: return pc_keys::TAB;
        case 0x1B: return pc_keys::ESCAPE;
        default: break;
    }
    if (byte >= 0x20 && byte <= 0x7F) return pc_keys::for_ascii(static_cast<char>(byte));
    if (byte >= 0x80) return pc_keys::for_cp866(byte);
    // Only control bytes without a case above get here: 0x07 becomes {7, 0}, a character code with
    // zero beside it.
    return {byte, 0};
}

std::vector<key_press> keys_for_bytes(const std::uint8_t* data, std::size_t size) {
    std::vector<key_press> keys;
    keys.reserve(size);
    for (std::size_t i = 0; i < size; ++i) keys.push_back(key_for_byte(data[i]));
    return keys;
}
