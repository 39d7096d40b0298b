// How well two people's cycles agree, from the days between their births.
#pragma once

#include <cstdint>

#include "calendar/date.h"

// Days from the earlier of two birth dates to the later one; 0 when equal.
std::int32_t birth_distance(const date_rec& a, const date_rec& b);

// 100 when the two stand at the same phase of a cycle of the given period,
// falling to 0 at half a period apart. phase is the distance rem period.
std::int16_t compatibility_percent(std::int16_t phase, std::int16_t period);
