// The three body cycles: a sine wave each, starting at zero on the day of
// birth, and the critical days at phase 0 and at half the period.
#pragma once

#include <cstdint>

enum class cycle : std::int16_t { physical, emotional, intellectual };

inline constexpr cycle CYCLES[3] = {cycle::physical, cycle::emotional, cycle::intellectual};

// 2π as the ten-decimal constant 6.2831853072, slightly larger than 2π; the
// curves and their values are drawn with exactly this double.
inline constexpr double TWO_PI = 6.2831853072;

std::int16_t cycle_period(cycle which);

// Remainder of the day count by the period, keeping the count's sign:
// days before birth give phases of 0 or below.
std::int16_t cycle_phase(cycle which, std::int32_t count);

// The sine value for the day count, in -1..1; flag is set to 1 on a
// critical day, else 0.
double cycle_point(cycle which, std::int32_t count, std::int16_t& flag);

std::int16_t cycle_is_critical(cycle which, std::int32_t count);
