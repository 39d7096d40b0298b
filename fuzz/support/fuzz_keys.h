// Fuzzer bytes as keys. Printable ASCII is its own key and a line feed is
// Enter, so a seed can be written as the session it stands for; a few
// control bytes name the keys that have no character, and every other byte
// is a key with that character code, so any code reaches the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/platform.h"

key_press key_for_byte(std::uint8_t byte);
std::vector<key_press> keys_for_bytes(const std::uint8_t* data, std::size_t size);
