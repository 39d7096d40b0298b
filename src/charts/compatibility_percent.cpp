#include "charts/compatibility_percent.h"

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the percentages need long double with a 64-bit significand");

std::int32_t birth_distance(const date_rec& a, const date_rec& b) {
    return date_after(a, b) ? days_between(b, a) : days_between(a, b);
}

std::int16_t compatibility_percent(std::int16_t phase, std::int16_t period) {
    // The share of the half period, 0..200, folded back past the half: the
    // quotient is divided with a 64-bit significand and kept as a float.
    volatile long double quotient = static_cast<long double>(phase) * 200.0L / static_cast<long double>(period);
    float share = static_cast<float>(quotient);
    if (quotient > 100.0L) {
        volatile long double folded = 200.0L - static_cast<long double>(share);
        share = static_cast<float>(folded);
    }
    volatile long double percent = 100.5L - static_cast<long double>(share);
    return static_cast<std::int16_t>(static_cast<std::int32_t>(percent));
}
