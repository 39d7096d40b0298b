// A binary floating-point number with a 64-bit significand, worked out in
// integers. The chart's pixels depend on the last bits of a few quotients,
// products and sums rounded to 64 significant bits, the precision of the
// 80-bit x87 long double. Other processors have no such type (arm64's long
// double has 113 bits, most others' 53), so these functions round every
// result themselves: to nearest, ties to even, exactly as the x87 does in
// its default precision, whatever the host's floating point is.
//
// Only what the charts need is here: finite values of normal double range
// (no infinities, NaNs, subnormal results or overflow), division by
// nonzero, truncation of values that fit 32 bits.
#pragma once

#include <bit>
#include <cstdint>

#include "cycles/bit_cast.h"

__extension__ typedef unsigned __int128 extended64_wide;

struct extended64 {
    bool negative = false;
    // The top bit is set, or the value is zero.
    std::uint64_t significand = 0;
    // value = significand * 2^exponent
    int exponent = 0;
};

namespace extended64_detail {

constexpr int leading_zeros(extended64_wide x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

// magnitude * 2^exponent, plus something below its last bit when sticky,
// rounded to 64 significant bits, to nearest and ties to even.
constexpr extended64 round_to_64(bool negative, extended64_wide magnitude, int exponent, bool sticky) {
    if (magnitude == 0) return {negative, 0, 0};
    const int width = 128 - leading_zeros(magnitude);
    if (width <= 64) {
        // Callers keep at least one bit below the 64 whenever anything
        // was lost, so here the value is exact.
        const int shift = 64 - width;
        return {negative, static_cast<std::uint64_t>(magnitude) << shift, exponent - shift};
    }
    const int shift = width - 64;
    auto kept = static_cast<std::uint64_t>(magnitude >> shift);
    const extended64_wide rest = magnitude & ((extended64_wide{1} << shift) - 1);
    const extended64_wide half = extended64_wide{1} << (shift - 1);
    const bool up = rest > half || (rest == half && (sticky || (kept & 1) != 0));
    int scale = exponent + shift;
    if (up && ++kept == 0) {
        kept = std::uint64_t{1} << 63;
        ++scale;
    }
    return {negative, kept, scale};
}

// The top `bits` bits of a 64-bit significand, rounded to nearest and ties
// to even; the exponent of the result's last bit follows.
struct narrowed {
    std::uint64_t significand;
    int exponent;
};
constexpr narrowed narrow(const extended64& x, int bits) {
    const int shift = 64 - bits;
    std::uint64_t kept = x.significand >> shift;
    const std::uint64_t rest = x.significand & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    int exponent = x.exponent + shift;
    if (rest > half || (rest == half && (kept & 1) != 0)) {
        if (++kept == std::uint64_t{1} << bits) {
            kept >>= 1;
            ++exponent;
        }
    }
    return {kept, exponent};
}

}  // namespace extended64_detail

constexpr extended64 extended_from_int(std::int64_t value) {
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (magnitude == 0) return {};
    const int shift = std::countl_zero(magnitude);
    return {negative, magnitude << shift, -shift};
}

constexpr extended64 extended_from_double(double value) {
    const auto bits = bit_cast_to<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;
    if (biased != 0) {
        fraction |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    if (fraction == 0) return {negative, 0, 0};
    const int shift = std::countl_zero(fraction);
    return {negative, fraction << shift, exponent - shift};
}

constexpr extended64 extended_from_float(float value) { return extended_from_double(static_cast<double>(value)); }

constexpr extended64 extended_negate(extended64 x) {
    x.negative = !x.negative;
    return x;
}

// Two 64-bit significands multiply into 128 bits exactly; one rounding.
constexpr extended64 extended_product(const extended64& a, const extended64& b) {
    const bool negative = a.negative != b.negative;
    if (a.significand == 0 || b.significand == 0) return {negative, 0, 0};
    return extended64_detail::round_to_64(negative, extended64_wide{a.significand} * b.significand,
                                          a.exponent + b.exponent, false);
}

// The larger operand is placed 62 bits up in 128; the smaller one is
// shifted in below it, whatever falls off kept as a sticky bit. That leaves
// more guard bits than the rounding can need, even when a subtraction
// cancels the top bit.
constexpr extended64 extended_sum(extended64 a, extended64 b) {
    if (a.significand == 0 && b.significand == 0) return {a.negative && b.negative, 0, 0};
    if (b.significand == 0) return a;
    if (a.significand == 0) return b;
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
        const extended64 t = a;
        a = b;
        b = t;
    }
    constexpr int GUARD = 62;
    const extended64_wide larger = extended64_wide{a.significand} << GUARD;
    extended64_wide smaller = extended64_wide{b.significand} << GUARD;
    const int distance = a.exponent - b.exponent;
    bool sticky = false;
    if (distance >= 127) {
        smaller = 0;
        sticky = true;
    } else if (distance > 0) {
        sticky = (smaller & ((extended64_wide{1} << distance) - 1)) != 0;
        smaller >>= distance;
    }
    const int exponent = a.exponent - GUARD;
    if (a.negative == b.negative) return extended64_detail::round_to_64(a.negative, larger + smaller, exponent, sticky);
    extended64_wide difference = larger - smaller;
    if (difference == 0) return {false, 0, 0};
    // What fell off the subtrahend makes the exact difference a little
    // smaller than this: one unit less, plus a sticky bit.
    if (sticky) --difference;
    return extended64_detail::round_to_64(a.negative, difference, exponent, sticky);
}

// The dividend's significand 64 bits up, divided: a quotient of 64 or 65
// bits. A 64-bit one gets one more bit from the remainder so that the
// rounding has its guard bit; whatever remains is the sticky bit.
constexpr extended64 extended_quotient(const extended64& a, const extended64& b) {
    const bool negative = a.negative != b.negative;
    if (a.significand == 0) return {negative, 0, 0};
    const extended64_wide dividend = extended64_wide{a.significand} << 64;
    extended64_wide quotient = dividend / b.significand;
    extended64_wide remainder = dividend % b.significand;
    int exponent = a.exponent - 64 - b.exponent;
    if ((quotient >> 64) == 0) {
        remainder <<= 1;
        quotient <<= 1;
        if (remainder >= b.significand) {
            quotient |= 1;
            remainder -= b.significand;
        }
        --exponent;
    }
    return extended64_detail::round_to_64(negative, quotient, exponent, remainder != 0);
}

// The same quotient of two 32-bit integers without a 128-bit division,
// which costs as much as a chart line: the dividend is shifted up to 63
// bits and divided with 64-bit operations, then 32-bit digits follow from
// the remainder until at least 66 bits have come out, more than the
// rounding needs; whatever remains is the sticky bit. Small divisors, as a
// chart's 9 columns, need one digit.
constexpr extended64 extended_integer_quotient(std::int32_t dividend, std::int32_t divisor) {
    const bool negative = (dividend < 0) != (divisor < 0);
    const std::uint64_t a = dividend < 0 ? 0 - static_cast<std::uint64_t>(dividend) : static_cast<std::uint64_t>(dividend);
    const std::uint64_t b = divisor < 0 ? 0 - static_cast<std::uint64_t>(divisor) : static_cast<std::uint64_t>(divisor);
    if (a == 0) return {negative, 0, 0};
    const int shift = std::countl_zero(a) - 1;
    const std::uint64_t shifted = a << shift;
    extended64_wide quotient = shifted / b;
    // Below the divisor, at most 2^31: a digit more still fits 64 bits.
    std::uint64_t remainder = shifted % b;
    int exponent = -shift;
    while ((quotient >> 65) == 0) {
        const std::uint64_t part = remainder << 32;
        quotient = (quotient << 32) | (part / b);
        remainder = part % b;
        exponent -= 32;
    }
    return extended64_detail::round_to_64(negative, quotient, exponent, remainder != 0);
}

constexpr bool extended_greater(const extended64& a, const extended64& b) {
    if (a.significand == 0 && b.significand == 0) return false;
    if (a.significand == 0) return b.negative;
    if (b.significand == 0) return !a.negative;
    if (a.negative != b.negative) return b.negative;
    const bool larger_magnitude =
        a.exponent != b.exponent ? a.exponent > b.exponent : a.significand > b.significand;
    const bool same_magnitude = a.exponent == b.exponent && a.significand == b.significand;
    if (same_magnitude) return false;
    return a.negative ? !larger_magnitude : larger_magnitude;
}

// Rounded once more, from 64 bits to a double's 53.
constexpr double extended_to_double(const extended64& x) {
    const std::uint64_t sign = x.negative ? std::uint64_t{1} << 63 : 0;
    if (x.significand == 0) return bit_cast_to<double>(sign);
    const extended64_detail::narrowed n = extended64_detail::narrow(x, 53);
    const auto biased = static_cast<std::uint64_t>(n.exponent + 52 + 1023);
    return bit_cast_to<double>(sign | (biased << 52) | (n.significand & ((std::uint64_t{1} << 52) - 1)));
}

// Rounded once more, from 64 bits to a float's 24.
constexpr float extended_to_float(const extended64& x) {
    const std::uint32_t sign = x.negative ? std::uint32_t{1} << 31 : 0;
    if (x.significand == 0) return bit_cast_to<float>(sign);
    const extended64_detail::narrowed n = extended64_detail::narrow(x, 24);
    const auto biased = static_cast<std::uint32_t>(n.exponent + 23 + 127);
    const auto fraction = static_cast<std::uint32_t>(n.significand & ((std::uint64_t{1} << 23) - 1));
    return bit_cast_to<float>(sign | (biased << 23) | fraction);
}

namespace extended64_detail {

constexpr int trailing_zeros(extended64_wide x) {
    const auto low = static_cast<std::uint64_t>(x);
    return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(x >> 64));
}

}  // namespace extended64_detail

// Toward zero, as a conversion to an integer truncates. A value beyond 32
// bits gives the x87's answer to that, the lowest int32.
constexpr std::int32_t extended_truncate(const extended64& x) {
    if (x.significand == 0 || x.exponent <= -64) return 0;
    constexpr std::int32_t OUT_OF_RANGE = INT32_MIN;
    if (x.exponent > -32) return OUT_OF_RANGE;
    const std::uint64_t magnitude = x.significand >> -x.exponent;
    if (magnitude > (x.negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1)) return OUT_OF_RANGE;
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(x.negative ? -value : value);
}

// truncate(sum(product(a, b), c)), the chart's commonest step, in one. Most
// of the time neither rounding changes anything: the exact product and the
// exact sum, as integers in units of the product's last bit, are both below
// 2^64. Then the integers are the whole answer and the general path, with
// its normalising and rounding, is skipped.
constexpr std::int32_t extended_truncated_product_sum(const extended64& a, const extended64& b, const extended64& c) {
    using extended64_detail::trailing_zeros;
    constexpr extended64_wide LIMIT = extended64_wide{1} << 64;
    if (a.significand != 0 && b.significand != 0) {
        extended64_wide product = extended64_wide{a.significand} * b.significand;
        const int product_zeros = trailing_zeros(product);
        product >>= product_zeros;
        const int exponent = a.exponent + b.exponent + product_zeros;
        const int addend_zeros = c.significand != 0 ? std::countr_zero(c.significand) : 0;
        const int addend_shift = c.significand != 0 ? c.exponent + addend_zeros - exponent : 0;
        if (product < LIMIT && exponent < 0 && exponent > -128 && addend_shift >= 0 && addend_shift < 64) {
            const extended64_wide addend = extended64_wide{c.significand >> addend_zeros} << addend_shift;
            const bool product_negative = a.negative != b.negative;
            bool negative = product_negative;
            extended64_wide sum = 0;
            if (product_negative == c.negative) {
                sum = product + addend;
            } else if (product >= addend) {
                sum = product - addend;
            } else {
                sum = addend - product;
                negative = c.negative;
            }
            if (sum < LIMIT) {
                const extended64_wide whole = sum >> -exponent;
                if (whole <= INT32_MAX) {
                    const auto value = static_cast<std::int32_t>(whole);
                    return negative ? -value : value;
                }
            }
        }
    }
    return extended_truncate(extended_sum(extended_product(a, b), c));
}
