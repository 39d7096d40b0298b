#include "cycles/cycle.h"

#include <bit>
#include <cmath>

static_assert(std::bit_cast<std::uint64_t>(TWO_PI) == 0x401921FB544486E0u, "TWO_PI must be the ten-decimal constant");

namespace {
constexpr std::int16_t PERIODS[3] = {23, 28, 33};
}

std::int16_t cycle_period(cycle which) { return PERIODS[static_cast<int>(which)]; }

std::int16_t cycle_phase(cycle which, std::int32_t count) {
    // C++ division truncates toward zero, so % has the sign of the count.
    return static_cast<std::int16_t>(count % cycle_period(which));
}

std::int16_t cycle_is_critical(cycle which, std::int32_t count) {
    const std::int16_t phase = cycle_phase(which, count);
    // The half phase rounds down: 11 of 23, 14 of 28, 16 of 33. A negative
    // phase never equals it, so before birth only whole periods are critical.
    return phase == 0 || phase == cycle_period(which) / 2 ? 1 : 0;
}

double cycle_point(cycle which, std::int32_t count, std::int16_t& flag) {
    const std::int16_t phase = cycle_phase(which, count);
    flag = cycle_is_critical(which, count);
    // The phase, not the count, enters the product, and the product is
    // formed before the division: both decide the last bits of the value.
    const double argument = phase * TWO_PI / cycle_period(which);
    return std::sin(argument);
}
