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

// True on a critical day. The half phase rounds down: 11 of 23, 14 of
// 28, 16 of 33. A negative phase never equals it, so before birth only whole
// periods are critical. Defined here so that the day walks, which ask it
// three times a day for thousands of days, divide by constants.
constexpr bool cycle_is_critical(cycle which, std::int32_t count) {
    const std::int16_t phase = cycle_phase(which, count);
    return phase == 0 || phase == cycle_period(which) / 2;
}

// The sine value for the day count, in -1..1; `critical` is set to whether
// the day is a critical one.
double cycle_point(cycle which, std::int32_t count, bool& critical);
