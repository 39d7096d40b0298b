// Writing a record in place: numbers and words put straight into the
// record sink's buffer through a moving pointer. Each writer returns the
// pointer past what it wrote. Nothing is measured or checked on the way,
// which is what makes a million days cheap: the sink guarantees the room
// (record_sink::ROOM), and every word's length is known before the run.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

// A fixed word, such as ",\"weekday\":\"": its length is a constant, so the
// copy is a move or two.
template <std::size_t N>
inline char* put_literal(char* p, const char (&literal)[N]) {
    std::memcpy(p, literal, N - 1);
    return p + N - 1;
}

// A word made once for the run (a weekday's name, the marks of a set of
// critical cycles), held in a slot of fixed width so that copying it is a
// constant move of the whole slot; the pointer goes on by the word alone.
template <std::size_t WIDTH>
struct slot_word {
    char bytes[WIDTH] = {};
    std::uint8_t length = 0;
    // Every word put in is a few characters of the texts or fixed JSON,
    // far inside its slot; one that is not would be cut, never overrun.
    void set(std::string_view word) {
        length = static_cast<std::uint8_t>(word.size() < WIDTH ? word.size() : WIDTH);
        std::memcpy(bytes, word.data(), length);
    }
};

template <std::size_t WIDTH>
inline char* put_word(char* p, const slot_word<WIDTH>& word) {
    std::memcpy(p, word.bytes, WIDTH);
    return p + word.length;
}

// The hundred pairs 00..99 as text, two bytes each; `zero_tens` stands for
// the tens digit of 0..9 ('0' for a leading zero, ' ' for a blank).
struct digit_pair_table {
    char pairs[200];
};
constexpr digit_pair_table digit_pairs(char zero_tens) {
    digit_pair_table table{};
    for (int value = 0; value < 100; ++value) {
        table.pairs[2 * value] = value < 10 ? zero_tens : static_cast<char>('0' + value / 10);
        table.pairs[2 * value + 1] = static_cast<char>('0' + value % 10);
    }
    return table;
}
inline constexpr digit_pair_table DIGIT_PAIRS = digit_pairs('0');
inline constexpr digit_pair_table PADDED_PAIRS = digit_pairs(' ');

// Two digits, a leading zero included: a month or a day of an ISO date.
inline char* put_two_digits(char* p, int value) {
    std::memcpy(p, DIGIT_PAIRS.pairs + 2 * value, 2);
    return p + 2;
}

// Two columns, a blank before a single digit: the day of a date in words.
inline char* put_two_columns(char* p, int value) {
    std::memcpy(p, PADDED_PAIRS.pairs + 2 * value, 2);
    return p + 2;
}

inline int decimal_digits(std::uint64_t value) {
    int digits = 1;
    for (; value >= 10000; value /= 10000) digits += 4;
    return digits + (value >= 10) + (value >= 100) + (value >= 1000);
}

// A whole number, right-aligned in `width` columns (at most 8: blanks
// before it). Written from the right, two digits a step.
inline char* put_number(char* p, std::int64_t value, int width = 0) {
    const bool negative = value < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const int digits = decimal_digits(magnitude);
    const int length = digits + (negative ? 1 : 0);
    if (length < width) {
        // Eight blanks in one move, as many kept as the width wants.
        std::memcpy(p, "        ", 8);
        p += width - length;
    }
    if (negative) *p++ = '-';
    char* digit = p + digits;
    while (magnitude >= 100) {
        digit -= 2;
        std::memcpy(digit, DIGIT_PAIRS.pairs + 2 * (magnitude % 100), 2);
        magnitude /= 100;
    }
    if (magnitude >= 10) std::memcpy(digit - 2, DIGIT_PAIRS.pairs + 2 * magnitude, 2);
    else digit[-1] = static_cast<char>('0' + magnitude);
    return p + digits;
}
