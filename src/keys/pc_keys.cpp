/*
 * Turns a character or a key-script name into a key_press, the character code paired with a scan
 * code. for_ascii and for_cp866 search rows laid out in scan-code order, so a character's index
 * plus its row's first scan code is the answer. keypad indexes a table directly and gives the
 * keypad's codes for characters that for_ascii finds on the main keys. named matches fixed,
 * case-sensitive names and F1 to F10, and borrows for_ascii for the brace.
 */
#include "keys/pc_keys.h"

#include <string>

namespace pc_keys {

namespace {

// Scan codes of the keys of a US layout, by the characters they give
// unshifted and shifted.
struct key_row {
    const char* unshifted;
    const char* shifted;
    std::uint8_t first_scan;
};

// Both strings of a row must keep the same order: 'a' and 'A' both sit at index 0 and give 0x1E.
constexpr key_row US_ROWS[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
};

// The same key positions on the Russian layout, in code page 866 (lower
// case; upper case is found through the same position).
constexpr const char* RUSSIAN_ROWS[][2] = {
    {"\xA9\xE6\xE3\xAA\xA5\xAD\xA3\xE8\xE9\xA7\xE5\xEA", "\x89\x96\x93\x8A\x85\x8D\x83\x98\x99\x87\x95\x9A"},
    {"\xE4\xEB\xA2\xA0\xAF\xE0\xAE\xAB\xA4\xA6\xED\xF1", "\x94\x9B\x82\x80\x8F\x90\x8E\x8B\x84\x86\x9D\xF0"},
    {"\xEF\xE7\xE1\xAC\xA8\xE2\xEC\xA1\xEE", "\x9F\x97\x91\x8C\x88\x92\x9C\x81\x9E"},
};
constexpr std::uint8_t RUSSIAN_FIRST_SCAN[] = {0x10, 0x1E, 0x2C};

int position_in(const char* row, char character) {
    for (int i = 0; row[i] != '\0'; ++i)
        if (row[i] == character) return i;
    return -1;
}

// The keypad's keys by character, '*' (0x2A) to '9' (0x39); the comma is
// the decimal key of some layouts.
constexpr key_press KEYPAD_FROM_STAR[] = {
    {'*', 0x37}, {'+', 0x4E}, {',', 0x53}, {'-', 0x4A}, {'.', 0x53}, {'/', 0x35},
    {'0', 0x52}, {'1', 0x4F}, {'2', 0x50}, {'3', 0x51}, {'4', 0x4B}, {'5', 0x4C},
    {'6', 0x4D}, {'7', 0x47}, {'8', 0x48}, {'9', 0x49},
};

}  // namespace

std::optional<key_press> keypad(char character) {
    if (character < '*' || character > '9') return std::nullopt;
    // The range check above keeps the index inside the 16 entries; '5' gives 0x35 - 0x2A = 11,
    // hence scan code 0x4C.
    return KEYPAD_FROM_STAR[character - '*'];
}

key_press for_ascii(char character) {
    const auto code = static_cast<std::uint8_t>(character);
    if (character == ' ') return {code, 0x39};
    if (code == 127) return {code, SCAN_BACKSPACE};
    for (const key_row& row : US_ROWS) {
        int at = position_in(row.unshifted, character);
        if (at < 0) at = position_in(row.shifted, character);
        if (at >= 0) return {code, static_cast<std::uint8_t>(row.first_scan + at)};
    }
    return {code, 0};
}

key_press for_cp866(std::uint8_t byte) {
    // The rows hold char, so where char is signed an unconverted byte above 0x7F would never
    // match.
    const char character = static_cast<char>(byte);
    for (int r = 0; r < 3; ++r)
        for (const char* row : RUSSIAN_ROWS[r]) {
            const int at = position_in(row, character);
            if (at >= 0) return {byte, static_cast<std::uint8_t>(RUSSIAN_FIRST_SCAN[r] + at)};
        }
    return {byte, 0};
}

std::optional<key_press> named(std::string_view name) {
    if (name == "Up") return UP;
    if (name == "Down") return DOWN;
    if (name == "Left") return LEFT;
    if (name == "Right") return RIGHT;
    if (name == "Enter") return ENTER;
    if (name == "Esc") return ESCAPE;
    if (name == "Bksp") return BACKSPACE;
    if (name == "Tab") return TAB;
    if (name == "lbrace") return for_ascii('{');
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        const std::string digits(name.substr(1));
        // Checking the digits first keeps std::stoi from throwing; F05 is refused for its leading
        // zero, F11 by the range below.
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0') return std::nullopt;
        const int number = std::stoi(digits);
        if (number >= 1 && number <= 10) return function_key(number);
    }
    return std::nullopt;
}

}  // namespace pc_keys
