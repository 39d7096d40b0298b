// The two graphics screens the picture tests show; the pictures decoded
// back come from picture_decoding.h.
#pragma once

#include "console/screen_model.h"
#include "pictures/picture_decoding.h"

// The chart of entry 1 and the paired chart of entry 7, as drawn by the
// system for a fixed person.
screen_model chart_screen();
screen_model compatibility_chart_screen();
