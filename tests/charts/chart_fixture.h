// Shared set-up of the chart tests: the person shown, and readings of the
// framebuffer in the terms the charts are drawn in.
#pragma once

#include <cstdint>
#include <cstring>

#include "calendar/date.h"
#include "charts/chart_geometry.h"
#include "cycles/cycle.h"
#include "machine/machine.h"
#include "support/person_setup.h"

// The row at which a cycle's curve stands on the day of the given count.
inline int curve_row(int k, std::int32_t count) {
    bool critical = false;
    return band_row(cycle_point(CYCLES[k], count, critical), BAND_BASELINES[k]);
}
