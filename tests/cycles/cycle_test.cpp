#include "cycles/cycle.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

struct cycle_expectation {
    int phase;
    int flag;
    double value;
};

struct count_case {
    std::int32_t count;
    cycle_expectation by_cycle[3];  // physical, emotional, intellectual
};

// Values worked out independently as sin(phase * 6.2831853072 / period).
constexpr count_case COUNT_CASES[] = {
    {0, {{0, 1, 0.0}, {0, 1, 0.0}, {0, 1, 0.0}}},
    {11, {{11, 1, 0.136166649}, {11, 0, 0.623489802}, {11, 0, 0.866025404}}},
    {12, {{12, 0, -0.136166649}, {12, 0, 0.433883739}, {12, 0, 0.755749574}}},
    {14, {{14, 0, -0.631087944}, {14, 1, -1.02068239e-11}, {14, 0, 0.458226522}}},
    {16, {{16, 0, -0.942260922}, {16, 0, -0.433883739}, {16, 1, 0.0950560433}}},
    {17, {{17, 0, -0.997668769}, {17, 0, -0.623489802}, {17, 0, -0.0950560433}}},
    // Before birth the phase keeps the count's sign and the half phase is
    // never reached: -12 lies 11 days into the physical wave yet is not critical.
    {-1, {{-1, 0, -0.269796771}, {-1, 0, -0.222520934}, {-1, 0, -0.189251244}}},
    {-12, {{-12, 0, 0.136166649}, {-12, 0, -0.433883739}, {-12, 0, -0.755749574}}},
    {-23, {{0, 1, 0.0}, {-23, 0, 0.900968868}, {-23, 0, 0.945000819}}},
    {7210, {{11, 1, 0.136166649}, {14, 1, -1.02068239e-11}, {16, 1, 0.0950560433}}},
    // Above 65535 the count is taken whole, not cut to 16 bits.
    {70000, {{11, 1, 0.136166649}, {0, 1, 0.0}, {7, 0, 0.971811568}}},
};

TEST(Cycle, PhaseFlagAndValueForEachCount) {
    for (const count_case& c : COUNT_CASES) {
        for (int k = 0; k < 3; ++k) {
            const cycle which = CYCLES[k];
            const cycle_expectation& want = c.by_cycle[k];
            SCOPED_TRACE(testing::Message() << "count " << c.count << ", cycle " << k);
            EXPECT_EQ(cycle_phase(which, c.count), want.phase);
            EXPECT_EQ(cycle_is_critical(which, c.count), want.flag == 1);
            bool critical = want.flag != 1;  // the other answer, so an unwritten one shows
            EXPECT_NEAR(cycle_point(which, c.count, critical), want.value, 1e-6);
            EXPECT_EQ(critical, want.flag == 1);
        }
    }
}

TEST(Cycle, PeriodsInTheirFixedOrder) {
    EXPECT_EQ(cycle_period(CYCLES[0]), 23);
    EXPECT_EQ(cycle_period(CYCLES[1]), 28);
    EXPECT_EQ(cycle_period(CYCLES[2]), 33);
}

TEST(Cycle, TwoPiIsTheTenDecimalConstantNotTrueTwoPi) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(TWO_PI), 0x401921FB544486E0u);
    EXPECT_GT(TWO_PI, 2 * M_PI);
}

TEST(Cycle, HalfPeriodOfTheEmotionalWaveIsSlightlyNegative) {
    // Because TWO_PI exceeds 2π, phase 14 lands just past π.
    bool critical = false;
    const double value = cycle_point(cycle::emotional, 14, critical);
    EXPECT_LT(value, 0.0);
    EXPECT_NEAR(value, -1.02e-11, 0.01e-11);
    EXPECT_EQ(cycle_point(cycle::emotional, 28, critical), 0.0);
    EXPECT_TRUE(critical);
}

// The value of every phase of every cycle, bit for bit, worked out apart
// from the code with Python's mpmath at 200 bits:
//     arg = (phase * 6.2831853072) / period    # as doubles: product, then quotient
//     float(mpmath.sin(mpmath.mpf(arg))).hex() # the sine of that double, rounded once
// Forming the quotient first, phase * (TWO_PI / period), gives other last
// bits at emotional phases 3, 6, 12, 15, 23, 24 and intellectual phases 17,
// 19, 21, 27, 31; the whole count in place of the phase changes most values
// past the first period. A negative phase gives the negated value, as both
// the product and the sine are odd.
struct phase_values {
    int period;
    double value[33];  // by phase 0 .. period - 1
};
constexpr phase_values PHASE_VALUES[] = {
    {23, {
     0x0.0p+0, 0x1.14459ad2c208ap-2, 0x1.0a06e851ded27p-1, 0x1.763021aaa55cbp-1, 0x1.c698e42f4b481p-1,
     0x1.f54a82714453bp-1, 0x1.fece70dfd3232p-1, 0x1.e270060994954p-1, 0x1.a249e0b88ec98p-1, 0x1.431df58381debp-1,
     0x1.97f6748e2e7d6p-2, 0x1.16de8a450fdc8p-3, -0x1.16de8a45c1bfdp-3, -0x1.97f6748e80d65p-2, -0x1.431df583a4b11p-1,
     -0x1.a249e0b8a8accp-1, -0x1.e2700609a39dap-1, -0x1.fece70dfd6336p-1, -0x1.f54a82713b319p-1,
     -0x1.c698e42f36a12p-1, -0x1.763021aa86b8dp-1, -0x1.0a06e851b877ap-1, -0x1.14459ad26b94cp-2,
    }},
    {28, {
     0x0.0p+0, 0x1.c7b90e302a98bp-3, 0x1.bc4c04d720832p-2, 0x1.3f3a0e28c29fcp-1, 0x1.904c375061e44p-1,
     0x1.cd4bca9cb9417p-1, 0x1.f329c05590ba9p-1, 0x1.0000000000000p+0, 0x1.f329c0558bbbfp-1, 0x1.cd4bca9caf847p-1,
     0x1.904c375053e5cp-1, 0x1.3f3a0e28b1136p-1, 0x1.bc4c04d6f8113p-2, 0x1.c7b90e2fd3118p-3, -0x1.671ee59d9ccecp-37,
     -0x1.c7b90e3082207p-3, -0x1.bc4c04d748f4dp-2, -0x1.3f3a0e28d42c1p-1, -0x1.904c37506fe2bp-1,
     -0x1.cd4bca9cc2fe7p-1, -0x1.f329c05595b92p-1, -0x1.0000000000000p+0, -0x1.f329c05586bd5p-1,
     -0x1.cd4bca9ca5c74p-1, -0x1.904c375045e71p-1, -0x1.3f3a0e289f873p-1, -0x1.bc4c04d6cf9fdp-2,
     -0x1.c7b90e2f7b8a0p-3,
    }},
    {33, {
     0x0.0p+0, 0x1.8396280a1020dp-3, 0x1.7c951530de4cdp-2, 0x1.14cedf8bb8efap-1, 0x1.61520943f5702p-1,
     0x1.a1101964580b6p-1, 0x1.d1bb48eee6253p-1, 0x1.f191492fa82cbp-1, 0x1.ff6b8a35ab4ccp-1, 0x1.fac9e0438270fp-1,
     0x1.e3d725b620c96p-1, 0x1.bb67ae857d4f5p-1, 0x1.82f19bb397d97p-1, 0x1.3c7f55ab09a8ap-1, 0x1.d5395553c8b41p-2,
     0x1.207e7fd741b41p-2, 0x1.85597c53c7e99p-4, -0x1.85597c552d683p-4, -0x1.207e7fd797d8dp-2, -0x1.d53955541880dp-2,
     -0x1.3c7f55ab2cf1ep-1, -0x1.82f19bb3b53f0p-1, -0x1.bb67ae8593c14p-1, -0x1.e3d725b62f77fp-1,
     -0x1.fac9e04388d47p-1, -0x1.ff6b8a35a929fp-1, -0x1.f191492f9d976p-1, -0x1.d1bb48eed37f6p-1,
     -0x1.a11019643e015p-1, -0x1.61520943d4f30p-1, -0x1.14cedf8b932c1p-1, -0x1.7c9515308af3ep-2,
     -0x1.839628095fcf8p-3,
    }},
};

TEST(Cycle, ValueIsFormedFromThePhaseMultipliedFirst) {
    for (int k = 0; k < 3; ++k) {
        const cycle which = CYCLES[k];
        const phase_values& values = PHASE_VALUES[k];
        ASSERT_EQ(cycle_period(which), values.period);
        for (std::int32_t count = -2 * values.period; count <= 1000; ++count) {
            const int phase = count % values.period;
            const double want = phase >= 0 ? values.value[phase] : -values.value[-phase];
            bool critical = false;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(cycle_point(which, count, critical)), std::bit_cast<std::uint64_t>(want))
                << "cycle " << k << ", count " << count;
        }
    }
}

TEST(Cycle, NegativeCountContinuesTheWaveBackwards) {
    bool critical = false;
    EXPECT_NEAR(cycle_point(cycle::physical, -12, critical), cycle_point(cycle::physical, 11, critical), 1e-10);
}

TEST(Cycle, FlagOfThePointAgreesWithTheCriticalTest) {
    for (const cycle which : CYCLES) {
        for (std::int32_t count = -1000; count <= 22000; ++count) {
            bool critical = !cycle_is_critical(which, count);  // the other answer, so an unwritten one shows
            cycle_point(which, count, critical);
            ASSERT_EQ(critical, cycle_is_critical(which, count)) << count;
        }
    }
}

TEST(Cycle, CriticalGapsFromBirthAlternateAroundTheHalfPeriod) {
    struct gap_case {
        cycle which;
        int first_gap, second_gap;
    };
    const gap_case cases[] = {{cycle::physical, 11, 12}, {cycle::emotional, 14, 14}, {cycle::intellectual, 16, 17}};
    for (const gap_case& c : cases) {
        int last = 0;
        int gaps = 0;
        for (std::int32_t count = 1; count <= 400; ++count) {
            if (!cycle_is_critical(c.which, count)) continue;
            EXPECT_EQ(count - last, gaps % 2 == 0 ? c.first_gap : c.second_gap) << count;
            last = count;
            ++gaps;
        }
    }
}

TEST(Cycle, TripleCriticalCountsRepeatEvery21252Days) {
    // 23 * 28 * 33 = 21252; within one round exactly these counts are triple.
    const std::int32_t expected[] = {0, 7210, 7854, 9982, 10626, 17836, 18480, 20608};
    std::size_t next = 0;
    for (std::int32_t count = 0; count < 21252; ++count) {
        const bool triple = cycle_is_critical(cycle::physical, count) && cycle_is_critical(cycle::emotional, count) &&
                            cycle_is_critical(cycle::intellectual, count);
        if (!triple) continue;
        ASSERT_LT(next, std::size(expected));
        EXPECT_EQ(count, expected[next++]);
    }
    EXPECT_EQ(next, std::size(expected));
}

}  // namespace
