// Reading a key file (or standard input) whole, with a bound: a key file is
// typed by hand or made by a script, so anything past the bound is a
// mistake (`--keys /dev/zero`, an endless pipe) and is refused before it can
// eat the memory.
#pragma once

#include <cstddef>
#include <string>

inline constexpr std::size_t KEY_FILE_LIMIT = 1024 * 1024;  // bytes

struct key_file_text {
    std::string text;
    std::string error;  // empty when the whole file was read
};

// "-" reads standard input. A directory, an unreadable file and one larger
// than KEY_FILE_LIMIT are refused with what went wrong.
key_file_text read_key_file(const std::string& path);
