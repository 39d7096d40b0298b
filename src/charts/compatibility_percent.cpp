/*
 * Puts two births in order before counting, since days_between needs the earlier year first, and
 * turns a phase into a percentage.
 */
#include "charts/compatibility_percent.h"

#include "charts/extended_steps.h"

std::int32_t birth_distance(const date_rec& a, const date_rec& b) {
    return date_after(a, b) ? days_between(b, a) : days_between(a, b);
}

std::int16_t compatibility_percent(std::int16_t phase, std::int16_t period) {
    return phase_percent<chart_extended>(phase, period);
}
