#include "cycles/cycle.h"

#include <cmath>

#include "cycles/bit_cast.h"

static_assert(bit_cast_to<std::uint64_t>(TWO_PI) == 0x401921FB544486E0u, "TWO_PI must be the ten-decimal constant");

double cycle_point(cycle which, std::int32_t count, bool& critical) {
    const std::int16_t phase = cycle_phase(which, count);
    critical = cycle_is_critical(which, count);
    // The phase, not the count, enters the product, and the product is
    // formed before the division: both decide the last bits of the value.
    const double argument = phase * TWO_PI / cycle_period(which);
    return std::sin(argument);
}

int cycle_percent(cycle which, std::int32_t count) {
    bool critical = false;
    return static_cast<int>(std::lround(100.0 * cycle_point(which, count, critical)));
}
