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
            EXPECT_EQ(cycle_is_critical(which, c.count), want.flag);
            std::int16_t flag = -1;
            EXPECT_NEAR(cycle_point(which, c.count, flag), want.value, 1e-6);
            EXPECT_EQ(flag, want.flag);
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
    std::int16_t flag = 0;
    const double value = cycle_point(cycle::emotional, 14, flag);
    EXPECT_LT(value, 0.0);
    EXPECT_NEAR(value, -1.02e-11, 0.01e-11);
    EXPECT_EQ(cycle_point(cycle::emotional, 28, flag), 0.0);
    EXPECT_EQ(flag, 1);
}

TEST(Cycle, ValueIsFormedFromThePhaseMultipliedFirst) {
    // The exact double of phase * TWO_PI / period, in that order, for every
    // phase of every cycle: a different order or the whole count would
    // change the last bits.
    for (const cycle which : CYCLES) {
        const int period = cycle_period(which);
        for (std::int32_t count = -2 * period; count <= 1000; ++count) {
            const int phase = cycle_phase(which, count);
            std::int16_t flag = 0;
            EXPECT_EQ(cycle_point(which, count, flag), std::sin(phase * TWO_PI / period)) << count;
        }
    }
}

TEST(Cycle, NegativeCountContinuesTheWaveBackwards) {
    std::int16_t flag = 0;
    EXPECT_NEAR(cycle_point(cycle::physical, -12, flag), cycle_point(cycle::physical, 11, flag), 1e-10);
}

TEST(Cycle, FlagOfThePointAgreesWithTheCriticalTest) {
    for (const cycle which : CYCLES) {
        for (std::int32_t count = -1000; count <= 22000; ++count) {
            std::int16_t flag = -1;
            cycle_point(which, count, flag);
            ASSERT_EQ(flag, cycle_is_critical(which, count)) << count;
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
