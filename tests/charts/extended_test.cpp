// The chart's 64-bit-significand arithmetic. Hand-worked roundings run on
// every processor; on x86 the integer path is held to the x87, bit for bit,
// over a large table of random and edge inputs.
#include "charts/extended64.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "charts/extended_steps.h"

namespace {

constexpr std::uint64_t TOP = std::uint64_t{1} << 63;

struct rounding_case {
    const char* name;
    extended64 got;
    extended64 expected;
};

constexpr extended64 of_int(std::int64_t v) { return extended_from_int(v); }
constexpr extended64 of_double(double v) { return extended_from_double(v); }

// Each expected value worked out by hand from the exact result's bits.
constexpr rounding_case ROUNDING_CASES[] = {
    // (2^32 + 1)^2 = 2^64 + 2^33 + 1: 65 bits, the dropped one is a tie and
    // the kept bits are even.
    {"product tie stays on an even significand", extended_product(of_int(0x100000001), of_int(0x100000001)),
     {false, TOP + (std::uint64_t{1} << 32), 1}},
    // (2^32 + 3)(2^32 + 1) = 2^64 + 2^34 + 3: a tie on an odd significand.
    {"product tie goes up to an even significand", extended_product(of_int(0x100000003), of_int(0x100000001)),
     {false, TOP + (std::uint64_t{1} << 33) + 2, 1}},
    // 1 - 2^-65 lies halfway between 1 - 2^-64 (odd) and 1 (even).
    {"difference tie goes to the even neighbour", extended_sum(of_int(1), of_double(-0x1p-65)), {false, TOP, -63}},
    // Just below that half: the bits shifted out must pull it down.
    {"difference just under a tie goes down", extended_sum(of_int(1), of_double(-(0x1p-65 + 0x1p-90))),
     {false, ~std::uint64_t{0}, -64}},
    // 1 - (2^-65 + 2^-128): the 2^-128 is shifted out of the subtrahend,
    // yet it is what puts the difference below the tie.
    {"difference with bits shifted out, just under a tie, goes down",
     extended_sum(of_int(1), {true, TOP | 1, -128}), {false, ~std::uint64_t{0}, -64}},
    {"difference far below the last bit leaves the larger one", extended_sum(of_int(1), of_double(-0x1p-200)),
     {false, TOP, -63}},
    {"sum far below the last bit leaves the larger one", extended_sum(of_int(-7), of_double(-0x1p-300)),
     {true, 0xE000000000000000, -61}},
    // 1/3 = 0.0101...: the 65th bit and those after it are 1010..., above half.
    {"quotient rounds up past half", extended_quotient(of_int(1), of_int(3)), {false, 0xAAAAAAAAAAAAAAAB, -65}},
    {"quotient of a larger by a smaller significand", extended_quotient(of_int(-2), of_int(3)),
     {true, 0xAAAAAAAAAAAAAAAB, -64}},
    {"exact quotient", extended_quotient(of_int(-45), of_int(-9)), {false, 0xA000000000000000, -61}},
    {"exact cancellation is a positive zero", extended_sum(of_int(5), of_int(-5)), {false, 0, 0}},
    {"zero divided by a negative is a negative zero", extended_quotient(of_int(0), of_int(-5)), {true, 0, 0}},
};

TEST(extended64, rounds_to_nearest_with_ties_to_even) {
    for (const rounding_case& c : ROUNDING_CASES) {
        EXPECT_EQ(c.got.negative, c.expected.negative) << c.name;
        EXPECT_EQ(c.got.significand, c.expected.significand) << c.name;
        if (c.expected.significand != 0) {
            EXPECT_EQ(c.got.exponent, c.expected.exponent) << c.name;
        }
    }
}

TEST(extended64, narrows_and_truncates_like_conversions) {
    // 1/3 kept at 64 bits, then at 53 or 24, is the double or float nearest 1/3.
    EXPECT_EQ(extended_to_double(extended_quotient(of_int(1), of_int(3))), 1.0 / 3.0);
    EXPECT_EQ(extended_to_float(extended_quotient(of_int(1), of_int(3))), 1.0f / 3.0f);
    // 1 + 2^-53 + 2^-63 is above the half between two doubles...
    EXPECT_EQ(extended_to_double(extended_sum(of_double(1 + 0x1p-52), of_double(0x1p-63 - 0x1p-53))), 1 + 0x1p-52);
    // ...while 1 + 2^-53 exactly is a tie that goes to the even 1.
    EXPECT_EQ(extended_to_double(extended_sum(of_int(1), of_double(0x1p-53))), 1.0);
    EXPECT_EQ(extended_to_double(extended_sum(of_int(1), of_double(0x1p-53 + 0x1p-60))), 1 + 0x1p-52);
    EXPECT_TRUE(std::signbit(extended_to_double(extended_quotient(of_int(0), of_int(-5)))));

    EXPECT_EQ(extended_truncate(of_double(-2.75)), -2);
    EXPECT_EQ(extended_truncate(of_double(2.75)), 2);
    EXPECT_EQ(extended_truncate(of_double(-0.5)), 0);
    EXPECT_EQ(extended_truncate(of_double(2147483647.75)), 2147483647);
    EXPECT_EQ(extended_truncate(of_double(-2147483648.0)), INT32_MIN);
    EXPECT_EQ(extended_truncate(of_double(2147483648.0)), INT32_MIN);

    EXPECT_TRUE(extended_greater(of_double(100.0000001), of_int(100)));
    EXPECT_FALSE(extended_greater(of_int(100), of_int(100)));
    EXPECT_TRUE(extended_greater(of_int(-3), of_int(-4)));
    EXPECT_FALSE(extended_greater(of_double(-0.0), of_int(0)));
}

#if ZORVANTIC_HAS_X87

// The x87 result and the integer one as the same 80-bit number.
long double as_long_double(const extended64& x) {
    const long double magnitude = std::ldexp(static_cast<long double>(x.significand), x.exponent);
    return x.negative ? -magnitude : magnitude;
}

bool same_bits(long double a, long double b) {
    // The 80 bits of the x87 format; the rest of the 16 bytes is padding.
    return std::memcmp(&a, &b, 10) == 0;
}

bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Doubles of any bits within a range of exponents where no result
// overflows or goes subnormal.
double random_double(std::mt19937_64& random, int max_exponent) {
    const std::uint64_t bits = random();
    const int exponent = static_cast<int>(random() % (2 * max_exponent + 1)) - max_exponent;
    return std::ldexp(std::bit_cast<double>((bits & 0x800FFFFFFFFFFFFF) | 0x3FF0000000000000), exponent);
}

// Integers that make ties: a few significant bits, an odd bottom bit.
std::int64_t random_integer(std::mt19937_64& random) {
    const int width = static_cast<int>(random() % 40) + 1;
    const auto value = static_cast<std::int64_t>(random() >> (64 - width));
    return (random() & 1) != 0 ? -value : value;
}

TEST(extended64_against_x87, products_sums_and_quotients_of_random_operands) {
    std::mt19937_64 random(19);
    for (int i = 0; i < 400000; ++i) {
        const bool integers = i % 2 == 0;
        const double a = integers ? static_cast<double>(random_integer(random)) : random_double(random, 300);
        const double b = integers && i % 4 == 0 ? static_cast<double>(random_integer(random)) : random_double(random, 300);
        const long double la = a;
        const long double lb = b;
        const extended64 ea = extended_from_double(a);
        const extended64 eb = extended_from_double(b);
        ASSERT_TRUE(same_bits(as_long_double(extended_product(ea, eb)), la * lb)) << a << " * " << b;
        ASSERT_TRUE(same_bits(as_long_double(extended_sum(ea, eb)), la + lb)) << a << " + " << b;
        ASSERT_TRUE(same_bits(as_long_double(extended_sum(ea, extended_negate(eb))), la - lb)) << a << " - " << b;
        if (integers && b == std::trunc(b) && b != 0 && std::fabs(a) < 0x1p31 && std::fabs(b) < 0x1p31) {
            const auto ia = static_cast<std::int32_t>(a);
            const auto ib = static_cast<std::int32_t>(b);
            ASSERT_TRUE(same_bits(as_long_double(extended_integer_quotient(ia, ib)), la / lb)) << ia << " / " << ib;
        }
        if (b != 0) {
            const long double q = la / lb;
            ASSERT_TRUE(same_bits(as_long_double(extended_quotient(ea, eb)), q)) << a << " / " << b;
            ASSERT_TRUE(same_bits(extended_to_double(extended_quotient(ea, eb)), static_cast<double>(q))) << a << " / " << b;
        }
        // A 64-bit product plus a nearby number, where most ties come from.
        const long double p = la * lb;
        const extended64 ep = extended_product(ea, eb);
        const double c = static_cast<double>(p) * (random() % 2 != 0 ? -1 : 1) * std::ldexp(1.0, static_cast<int>(random() % 130) - 65);
        ASSERT_TRUE(same_bits(as_long_double(extended_sum(ep, extended_from_double(c))), p + static_cast<long double>(c)))
            << a << " * " << b << " + " << c;
        // The fused step, both on its shortcut and off it.
        const auto addend = static_cast<double>(random_integer(random) % 100000);
        const long double row = p + static_cast<long double>(addend);
        if (std::fabs(row) < 0x1p31L) {
            ASSERT_EQ(extended_truncated_product_sum(ea, eb, extended_from_double(addend)), static_cast<std::int32_t>(row))
                << a << " * " << b << " + " << addend;
        }
        if (std::fabs(p) < 0x1p31L && std::fabs(p) > 0x1p-100L) {
            ASSERT_EQ(extended_truncate(ep), static_cast<std::int32_t>(p)) << a << " * " << b;
            ASSERT_EQ(extended_to_float(ep), static_cast<float>(p)) << a << " * " << b;
        }
    }
}

// Sums whose smaller operand is shifted out past the guard bits, its top
// bits at or next to the half of the larger one's last bit: the ties and
// near-ties that only the shifted-out bits decide.
TEST(extended64_against_x87, sums_decided_by_shifted_out_bits) {
    std::mt19937_64 random(41);
    for (int i = 0; i < 200000; ++i) {
        const extended64 a{(random() & 1) != 0, random() | TOP, 0};
        const extended64 b{(random() & 1) != 0, TOP | (random() >> (56 + random() % 8)), -63 - static_cast<int>(random() % 5)};
        const long double sum = as_long_double(a) + as_long_double(b);
        ASSERT_TRUE(same_bits(as_long_double(extended_sum(a, b)), sum)) << a.significand << " + " << b.significand;
        ASSERT_TRUE(same_bits(as_long_double(extended_sum(b, a)), sum)) << b.significand << " + " << a.significand;
    }
}

// Every slope between points of the screen and beyond, every column of
// lines of every width, heights below zero, flat lines and lines of the
// steepest slopes 16-bit coordinates allow.
TEST(extended_steps_against_x87, every_slope_of_the_screen) {
    for (int dx = -640; dx <= 640; ++dx) {
        if (dx == 0) continue;
        for (int dy = -200; dy <= 200; ++dy)
            ASSERT_TRUE(same_bits(segment_slope<soft_extended>(dy, dx), segment_slope<x87_extended>(dy, dx))) << dy << "/" << dx;
    }
}

TEST(extended_steps_against_x87, every_column_of_full_lines) {
    std::mt19937_64 random(23);
    const int DYS[] = {0, 1, -1, 199, -199, 200, -200, 32767, -32768, 65535, -65535};
    for (int dx = -640; dx <= 640; ++dx) {
        if (dx == 0) continue;
        for (int extra = 0; extra < 14; ++extra) {
            const int dy = extra < 11 ? DYS[extra] : static_cast<int>(random() % 401) - 200;
            const int y0 = extra % 2 == 0 ? static_cast<int>(random() % 200) : static_cast<int>(random() % 65536) - 32768;
            const double slope = segment_slope<x87_extended>(dy, dx);
            const int sx = dx > 0 ? 1 : -1;
            // The whole line as one run, as the pen asks for runs.
            std::vector<std::int16_t> heights(static_cast<std::size_t>(std::abs(dx)) + 1);
            segment_heights<soft_extended>(y0, 0, sx, slope, std::abs(dx) + 1, heights.data());
            for (int k = 0; k != dx + sx; k += sx) {
                ASSERT_EQ(segment_height<soft_extended>(y0, k, slope), segment_height<x87_extended>(y0, k, slope))
                    << "line from height " << y0 << ", " << dy << "/" << dx << ", column " << k;
                ASSERT_EQ(heights[static_cast<std::size_t>(std::abs(k))], segment_height<x87_extended>(y0, k, slope))
                    << "run of the line from height " << y0 << ", " << dy << "/" << dx << ", column " << k;
            }
        }
    }
}

TEST(extended_steps_against_x87, random_lines_of_sixteen_bit_coordinates) {
    std::mt19937_64 random(29);
    for (int i = 0; i < 1000000; ++i) {
        const int dx = static_cast<int>(random() % 65535) - 32767;
        if (dx == 0) continue;
        const int dy = static_cast<int>(random() % 65535) - 32767;
        const int y0 = static_cast<int>(random() % 65536) - 32768;
        const int k = static_cast<int>(random() % (static_cast<unsigned>(std::abs(dx)) + 1)) * (dx > 0 ? 1 : -1);
        const double slope = segment_slope<soft_extended>(dy, dx);
        ASSERT_TRUE(same_bits(slope, segment_slope<x87_extended>(dy, dx))) << dy << "/" << dx;
        ASSERT_EQ(segment_height<soft_extended>(y0, k, slope), segment_height<x87_extended>(y0, k, slope))
            << "line from height " << y0 << ", " << dy << "/" << dx << ", column " << k;
        std::int16_t run[3];
        segment_heights<soft_extended>(y0, k, dx > 0 ? 1 : -1, slope, 3, run);
        for (int j = 0; j < 3; ++j) {
            const int column = k + j * (dx > 0 ? 1 : -1);
            ASSERT_EQ(run[j], segment_height<x87_extended>(y0, column, slope))
                << "run of the line from height " << y0 << ", " << dy << "/" << dx << ", column " << column;
        }
    }
}

TEST(extended_steps_against_x87, band_rows_of_curve_values_and_near_whole_rows) {
    std::mt19937_64 random(31);
    for (int i = 0; i < 300000; ++i) {
        // Values of the curves, and values a few units off a tenth, where
        // the scaled value lies just off a whole row.
        double value = std::sin(static_cast<double>(random() % 100000) / 97.0);
        if (i % 2 != 0) {
            value = static_cast<double>(static_cast<int>(random() % 41) - 20) / 10.0;
            value = std::bit_cast<double>(std::bit_cast<std::uint64_t>(value) + (random() % 9) - 4);
        }
        const auto baseline = static_cast<std::int16_t>(static_cast<int>(random() % 400) - 100);
        ASSERT_EQ(scaled_row<soft_extended>(value, -10.0, baseline), scaled_row<x87_extended>(value, -10.0, baseline))
            << value << " at " << baseline;
    }
}

TEST(extended_steps_against_x87, percentages_of_every_phase) {
    for (int period = -200; period <= 200; ++period) {
        if (period == 0) continue;
        for (int phase = -400; phase <= 400; ++phase) {
            const auto p = static_cast<std::int16_t>(phase);
            const auto q = static_cast<std::int16_t>(period);
            ASSERT_EQ(phase_percent<soft_extended>(p, q), phase_percent<x87_extended>(p, q)) << phase << " of " << period;
        }
    }
    std::mt19937_64 random(37);
    for (int i = 0; i < 300000; ++i) {
        const auto phase = static_cast<std::int16_t>(random());
        const auto period = static_cast<std::int16_t>(random() | 1);
        ASSERT_EQ(phase_percent<soft_extended>(phase, period), phase_percent<x87_extended>(phase, period))
            << phase << " of " << period;
    }
}

#endif

}  // namespace
