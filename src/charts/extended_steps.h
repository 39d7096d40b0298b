// The chart's few computations that round to a 64-bit significand: the
// slope of a curve segment, the height of a segment at a column, the row of
// a value in a band and a compatibility percentage. Each is written once
// over an arithmetic: the x87's long double where the processor has one,
// extended64 (exact integer arithmetic) everywhere else. Both give the same
// bits, so the pictures are the same on every processor.
#pragma once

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
    static constexpr bool greater(value a, value b) { return extended_greater(a, b); }
    static constexpr double to_double(value v) { return extended_to_double(v); }
    static constexpr float to_float(value v) { return extended_to_float(v); }
    static constexpr std::int32_t truncate(value v) { return extended_truncate(v); }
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
    static bool greater(value a, value b) { return a > b; }
    static double to_double(value v) { return static_cast<double>(v); }
    static float to_float(value v) { return static_cast<float>(v); }
    static std::int32_t truncate(value v) { return static_cast<std::int32_t>(v); }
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
double segment_slope(int dy, int dx) {
    return A::to_double(A::quotient(A::of_int(dy), A::of_int(dx)));
}

// Height of a segment k columns from its start: the product rounded to 64
// bits, the sum rounded to 64 bits, and only then truncated toward zero.
template <class A>
std::int16_t segment_height(int y0, int k, double slope) {
    const auto product = A::product(A::of_int(k), A::of_double(slope));
    return static_cast<std::int16_t>(A::truncate(A::sum(product, A::of_int(y0))));
}

// value * scale + baseline, each step rounded to 64 bits, truncated.
template <class A>
std::int16_t scaled_row(double value, double scale, std::int16_t baseline) {
    const auto scaled = A::product(A::of_double(value), A::of_double(scale));
    return static_cast<std::int16_t>(A::truncate(A::sum(scaled, A::of_int(baseline))));
}

// The share of the half period, 0..200, folded back past the half: the
// quotient is divided with a 64-bit significand and kept as a float, the
// percentage is 100.5 less the share, truncated.
template <class A>
std::int16_t phase_percent(std::int16_t phase, std::int16_t period) {
    const auto quotient = A::quotient(A::of_int(phase * 200), A::of_int(period));
    float share = A::to_float(quotient);
    if (A::greater(quotient, A::of_int(100))) share = A::to_float(A::sum(A::of_int(200), A::negate(A::of_float(share))));
    return static_cast<std::int16_t>(A::truncate(A::sum(A::of_double(100.5), A::negate(A::of_float(share)))));
}
