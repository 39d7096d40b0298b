// The two graphics screens the picture tests show, and the framebuffer
// scaled into a rectangle the way a test expects to see it.
#pragma once

#include "console/screen_model.h"
#include "host/picture_layout.h"

// The chart of entry 1 and the paired chart of entry 7, as drawn by the
// system for a fixed person.
screen_model chart_screen();
screen_model compatibility_chart_screen();

// Whether pixel (x, y) of an image of the area (placed `left`, `top`
// pixels from the image's corner) should be lit: black outside the
// picture's rectangle, the nearest framebuffer pixel inside.
bool expected_lit(const screen_model& screen, const picture_area& area, int left, int top, int x, int y);
