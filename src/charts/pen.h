// The curve pen: numbered slots that remember their last point on the
// graphics screen, and the one line primitive of the charts.
#pragma once

#include <cstdint>

#include "machine/machine.h"

// move_only: the pen jumps to (x, y). Otherwise a line is drawn from its
// last point (m.pen) to (x, y) in colour 1 and the pen stays there. A pen
// number outside 0..99 does nothing.
void pen_to(machine& m, std::int16_t pen, std::int16_t x, std::int16_t y, bool move_only);
