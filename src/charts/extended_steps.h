// The chart's few computations that round to a 64-bit significand: the
// slope of a curve segment, the height of a segment at a column, the row of
// a value in a band and a compatibility percentage. Each is written once
// over an arithmetic: the x87's long double where the processor has one,
// extended64 (exact integer arithmetic) everywhere else. Both give the same
// bits, so the pictures are the same on every processor.
#pragma once

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdint>

#include "charts/extended64.h"

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define ZORVANTIC_HAS_X87 1
#else
#define ZORVANTIC_HAS_X87 0
#endif

struct soft_extended {
    using value = extended64;
    static constexpr value of_int(std::int64_t v) { return extended_from_int(v); }
    static constexpr value of_double(double v) { return extended_from_double(v); }
    static constexpr value of_float(float v) { return extended_from_float(v); }
    static constexpr value negate(value v) { return extended_negate(v); }
    static constexpr value product(value a, value b) { return extended_product(a, b); }
    static constexpr value sum(value a, value b) { return extended_sum(a, b); }
    static constexpr value quotient(value a, value b) { return extended_quotient(a, b); }
    static constexpr value integer_quotient(std::int32_t a, std::int32_t b) { return extended_integer_quotient(a, b); }
    static constexpr bool greater(value a, value b) { return extended_greater(a, b); }
    static constexpr double to_double(value v) { return extended_to_double(v); }
    static constexpr float to_float(value v) { return extended_to_float(v); }
    static constexpr std::int32_t truncate(value v) { return extended_truncate(v); }
    static constexpr std::int32_t truncated_product_sum(value a, value b, value c) {
        return extended_truncated_product_sum(a, b, c);
    }
};

#if ZORVANTIC_HAS_X87
// Each long double operation rounds to 64 bits on the x87, whether the
// result stays in a register or goes to memory, and standard C++ neither
// fuses nor reorders them. Only the quotient goes through a volatile: no
// compiler may then fold its two roundings (to 64 bits, then to the double
// or float it is kept as) into one narrower division.
struct x87_extended {
    using value = long double;
    static value of_int(std::int64_t v) { return static_cast<long double>(v); }
    static value of_double(double v) { return static_cast<long double>(v); }
    static value of_float(float v) { return static_cast<long double>(v); }
    static value negate(value v) { return -v; }
    static value product(value a, value b) { return a * b; }
    static value sum(value a, value b) { return a + b; }
    static value quotient(value a, value b) {
        volatile long double q = a / b;
        return q;
    }
    static value integer_quotient(std::int32_t a, std::int32_t b) { return quotient(of_int(a), of_int(b)); }
    static bool greater(value a, value b) { return a > b; }
    static double to_double(value v) { return static_cast<double>(v); }
    static float to_float(value v) { return static_cast<float>(v); }
    static std::int32_t truncate(value v) { return static_cast<std::int32_t>(v); }
    static std::int32_t truncated_product_sum(value a, value b, value c) { return truncate(sum(product(a, b), c)); }
};
#endif

// The arithmetic the program draws with. On x86 both are at hand and the
// x87 is the faster (bench/extended_bench.cpp); ZORVANTIC_SOFT_EXTENDED
// builds an x86 program on the integer path, to measure that one whole.
#if ZORVANTIC_HAS_X87 && !defined(ZORVANTIC_SOFT_EXTENDED)
using chart_extended = x87_extended;
#else
using chart_extended = soft_extended;
#endif

// dy / dx rounded to 64 bits, then kept as a double.
template <class A>
constexpr double segment_slope(int dy, int dx) {
    return A::to_double(A::integer_quotient(dy, dx));
}

// Height of a segment k columns from its start: the product rounded to 64
// bits, the sum rounded to 64 bits, and only then truncated toward zero.
template <class A>
std::int16_t segment_height(int y0, int k, double slope) {
    return static_cast<std::int16_t>(A::truncated_product_sum(A::of_int(k), A::of_double(slope), A::of_int(y0)));
}

// The heights of a run of columns of one segment: k0, k0 + step, ...
template <class A>
void segment_heights(int y0, int k0, int step, double slope, int count, std::int16_t* heights) {
    for (int j = 0; j < count; ++j) heights[j] = segment_height<A>(y0, k0 + j * step, slope);
}

// On the integer path the slope is taken apart once for the run: slope =
// m * 2^e with m odd. A column's exact product k * m and exact sum with the
// start height y0 * 2^-e are then two integer operations, and when both are
// below 2^64 neither rounding to 64 bits changes them, so the truncated
// sum is the height. Columns beyond that (slopes of 2^-64 and below, far
// columns of steep lines) take the general path.
template <>
inline void segment_heights<soft_extended>(int y0, int k0, int step, double slope, int count, std::int16_t* heights) {
    const extended64 s = extended_from_double(slope);
    if (s.significand == 0) {
        // A flat line: k * 0 + y0 is y0 exactly, whatever the zero's sign.
        for (int j = 0; j < count; ++j) heights[j] = static_cast<std::int16_t>(y0);
        return;
    }
    const int zeros = std::countr_zero(s.significand);
    // A whole slope below 2^10 is counted in units of 1.
    const int e = std::min(s.exponent + zeros, 0);
    const int whole_shift = s.exponent + zeros - e;
    if (whole_shift > 10 || e <= -64) {
        for (int j = 0; j < count; ++j) heights[j] = segment_height<soft_extended>(y0, k0 + j * step, slope);
        return;
    }
    __extension__ typedef __int128 signed_wide;
    // A double's significand has at most 53 bits, so m fits an int64.
    const auto magnitude = static_cast<std::int64_t>(s.significand >> zeros) << whole_shift;
    const std::int64_t m = s.negative ? -magnitude : magnitude;
    const int shift = -e;
    const signed_wide start = static_cast<signed_wide>(y0) * (signed_wide{1} << shift);
    // The run's farthest column bounds every product and every sum: when
    // the bound is below 2^64 (and its height within 32 bits), each column
    // is exact and needs no check of its own.
    const std::int64_t k_last = static_cast<std::int64_t>(k0) + static_cast<std::int64_t>(count - 1) * step;
    const auto k_far = static_cast<extended64_wide>(std::max(k0 < 0 ? -static_cast<std::int64_t>(k0) : k0,
                                                             k_last < 0 ? -k_last : k_last));
    const extended64_wide bound = k_far * static_cast<std::uint64_t>(magnitude) +
                                  static_cast<extended64_wide>(start < 0 ? -start : start);
    if (bound < (extended64_wide{1} << 64) && (bound >> shift) <= INT32_MAX) {
        for (int j = 0; j < count; ++j) {
            const signed_wide sum = static_cast<signed_wide>(k0 + j * step) * m + start;
            // Toward zero: the magnitude shifted, the sign put back.
            const auto whole = static_cast<std::int32_t>(static_cast<std::uint64_t>(sum < 0 ? -sum : sum) >> shift);
            heights[j] = static_cast<std::int16_t>(sum < 0 ? -whole : whole);
        }
        return;
    }
    for (int j = 0; j < count; ++j) heights[j] = segment_height<soft_extended>(y0, k0 + j * step, slope);
}

// value * scale + baseline, each step rounded to 64 bits, truncated.
template <class A>
std::int16_t scaled_row(double value, double scale, std::int16_t baseline) {
    return static_cast<std::int16_t>(A::truncated_product_sum(A::of_double(value), A::of_double(scale), A::of_int(baseline)));
}

// On the integer path the two doubles are taken apart into odd integers
// and powers of two, without normalising: a curve value times 10 is a
// product of at most 57 bits, and with the baseline it is a sum below 2^64
// in units of its last bit unless the value is tiny; then neither rounding
// changes anything and the truncated integer sum is the row.
template <>
inline std::int16_t scaled_row<soft_extended>(double value, double scale, std::int16_t baseline) {
    struct odd_and_power {
        bool negative;
        std::uint64_t odd;
        int power;
    };
    // The scale's trailing zeros are dropped (10 is 5 * 2), the value's
    // kept: its 53 bits times a small odd number still fit 64.
    const auto take_apart = [](double d, bool drop_zeros, odd_and_power& out) {
        const auto bits = bit_cast_to<std::uint64_t>(d);
        const int biased = static_cast<int>((bits >> 52) & 0x7ff);
        if (biased == 0 || biased == 0x7ff) return false;
        const std::uint64_t significand = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
        const int zeros = drop_zeros ? std::countr_zero(significand) : 0;
        out = {(bits >> 63) != 0, significand >> zeros, biased - 1075 + zeros};
        return true;
    };
    odd_and_power v{};
    odd_and_power f{};
    if (take_apart(value, false, v) && take_apart(scale, true, f)) {
        const int power = v.power + f.power;
        std::uint64_t product = 0;
        const bool product_fits = !__builtin_mul_overflow(v.odd, f.odd, &product);
        if (product_fits && power < 0 && power > -100) {
            // In signed 128 bits, without a branch on the signs: |product|
            // and |baseline| * 2^-power are below 2^64 and 2^115.
            __extension__ typedef __int128 signed_wide;
            const signed_wide signed_product = (v.negative != f.negative) ? -static_cast<signed_wide>(product)
                                                                         : static_cast<signed_wide>(product);
            const signed_wide sum = signed_product + static_cast<signed_wide>(baseline) * (signed_wide{1} << -power);
            const auto magnitude = static_cast<extended64_wide>(sum < 0 ? -sum : sum);
            const extended64_wide whole = magnitude >> -power;
            if ((magnitude >> 64) == 0 && whole <= INT32_MAX) {
                const auto row = static_cast<std::int32_t>(whole);
                return static_cast<std::int16_t>(sum < 0 ? -row : row);
            }
        }
    }
    return static_cast<std::int16_t>(
        soft_extended::truncated_product_sum(extended_from_double(value), extended_from_double(scale), extended_from_int(baseline)));
}

// The share of the half period, 0..200, folded back past the half: the
// quotient is divided with a 64-bit significand and kept as a float, the
// percentage is 100.5 less the share, truncated.
template <class A>
std::int16_t phase_percent(std::int16_t phase, std::int16_t period) {
    const auto quotient = A::integer_quotient(phase * 200, period);
    float share = A::to_float(quotient);
    if (A::greater(quotient, A::of_int(100))) share = A::to_float(A::sum(A::of_int(200), A::negate(A::of_float(share))));
    return static_cast<std::int16_t>(A::truncate(A::sum(A::of_double(100.5), A::negate(A::of_float(share)))));
}
