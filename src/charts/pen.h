// The curve pen: numbered slots that remember their last point on the
// graphics screen, and the one line primitive of the charts.
#pragma once

#include <cstdint>

inline constexpr int PEN_COUNT = 100;

// Last point of every pen, (pen_x[n], pen_y[n]); all pens start at (0, 0).
extern std::int16_t pen_x[PEN_COUNT];
extern std::int16_t pen_y[PEN_COUNT];

// move_only nonzero: the pen jumps to (x, y). Otherwise a line is drawn
// from its last point to (x, y) in colour 1 and the pen stays there.
// A pen number outside 0..99 does nothing.
void pen_to(std::int16_t pen, std::int16_t x, std::int16_t y, std::int16_t move_only);
