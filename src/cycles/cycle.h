// Folder src/cycles: the three cycles and their critical days. Uses nothing.
//
// The three body cycles: a sine wave each, starting at zero on the day of
// birth, and the critical days at phase 0 and at half the period.
#pragma once

#include <cstdint>

enum class cycle : std::int16_t { physical, emotional, intellectual };

inline constexpr cycle CYCLES[3] = {cycle::physical, cycle::emotional, cycle::intellectual};

// 2π as the ten-decimal constant 6.2831853072, slightly larger than 2π; the
// curves and their values are drawn with exactly this double.
inline constexpr double TWO_PI = 6.2831853072;

inline constexpr std::int16_t CYCLE_PERIODS[3] = {23, 28, 33};

constexpr std::int16_t cycle_period(cycle which) { return CYCLE_PERIODS[static_cast<int>(which)]; }

// Remainder of the day count by the period, keeping the count's sign:
// days before birth give phases of 0 or below. (C++ division truncates
// toward zero, so % has the sign of the count.)
constexpr std::int16_t cycle_phase(cycle which, std::int32_t count) {
    return static_cast<std::int16_t>(count % cycle_period(which));
}

// The rule of a critical day, by the phase of its cycle: 0, or half the
// period rounded down (11 of 23, 14 of 28, 16 of 33). A negative phase
// never equals the half, so before birth only whole periods are critical.
// Written with | rather than ||: the lists ask it for every cycle of
// every day, and which days are critical follows no pattern a branch
// predictor learns.
constexpr bool phase_is_critical(std::int32_t phase, std::int32_t period) {
    return (static_cast<int>(phase == 0) | static_cast<int>(phase == period / 2)) != 0;
}

// True on a critical day. Defined here so that the day walks, which ask it
// three times a day for thousands of days, divide by constants.
constexpr bool cycle_is_critical(cycle which, std::int32_t count) {
    return phase_is_critical(cycle_phase(which, count), cycle_period(which));
}

// The sine value for the day count, in -1..1; `critical` is set to whether
// the day is a critical one.
double cycle_point(cycle which, std::int32_t count, bool& critical);

// The value as the commands write it: the sine in whole percent, rounded
// half away from zero.
int cycle_percent(cycle which, std::int32_t count);
