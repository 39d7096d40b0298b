// The whole screen as a 640x400 monitor shows it, in RGBA for a canvas: a
// text screen through the 8x16 font in the PC's colours, a graphics screen
// with each framebuffer row shown twice, white on black. These are the
// pixels --png --size 640x400 saves, made by the same two functions.
#pragma once

#include <cstddef>

#include "console/screen_model.h"
#include "raster/pc_colours.h"

inline constexpr int MONITOR_WIDTH = 640;
inline constexpr int MONITOR_HEIGHT = 400;
inline constexpr std::size_t MONITOR_PIXELS = std::size_t{MONITOR_WIDTH} * MONITOR_HEIGHT;

// Writes MONITOR_PIXELS opaque pixels, row by row.
void monitor_frame_rgba(const screen_model& screen, rgba* out);
