// Writes the screen model as text: the mode, 25 lines of glyphs, 25 lines
// of attributes in hex and the cursor; in graphics mode PATH.pbm beside it
// holds the 640x200 framebuffer.
#pragma once

#include <string>

#include "console/screen_model.h"

// Returns an empty string on success, else what went wrong.
std::string write_screen_dump(const screen_model& screen, const std::string& path);
