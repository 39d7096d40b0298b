// A day count kept as the digits it is written with, stepped as the days
// are: adding one touches the last digit nine days in ten, where writing
// the number afresh would divide it down every day. The commands' lists of
// a million days write their counts from these.
#pragma once

#include <cstdint>
#include <cstring>

struct day_counter_text {
    static constexpr int WIDTH = 16;  // a count of the range has at most 11 digits
    char digits[WIDTH] = {};          // from the first, as written
    std::uint8_t length = 0;

    explicit day_counter_text(std::int64_t value) {
        char reversed[WIDTH];
        int n = 0;
        do {
            reversed[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0 && n < WIDTH - 1);
        for (int i = 0; i < n; ++i) digits[i] = reversed[n - 1 - i];
        length = static_cast<std::uint8_t>(n);
    }

    void step() {
        int i = length;
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i > 0) {
            ++digits[i - 1];
            return;
        }
        std::memmove(digits + 1, digits, length++);
        digits[0] = '1';
    }

    // `days` on at once, for a list that moves its counts only to the days
    // it lists.
    void advance(std::uint32_t days) {
        int i = length;
        std::uint32_t carry = days;
        while (carry != 0 && i > 0) {
            const std::uint32_t digit = static_cast<std::uint32_t>(digits[i - 1] - '0') + carry;
            digits[--i] = static_cast<char>('0' + digit % 10);
            carry = digit / 10;
        }
        while (carry != 0) {
            std::memmove(digits + 1, digits, length++);
            digits[0] = static_cast<char>('0' + carry % 10);
            carry /= 10;
        }
    }
};

// The digits, as put_number would write the count: the whole slot copied
// in one move, the pointer on by the digits.
inline char* put_counter(char* p, const day_counter_text& counter) {
    std::memcpy(p, counter.digits, day_counter_text::WIDTH);
    return p + counter.length;
}
// Right-aligned in `width` columns (at most 8): blanks before it.
inline char* put_counter(char* p, const day_counter_text& counter, int width) {
    std::memcpy(p, "        ", 8);
    if (counter.length < width) p += width - counter.length;
    return put_counter(p, counter);
}
