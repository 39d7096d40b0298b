// The screen as the PNG the page offers: the picture --png saves of it (the
// framebuffer's 640x200 at one bit a pixel, a text screen's 640x400 in
// RGB, the program's name as its Software), deflated by the page itself,
// which carries no zlib.
#pragma once

#include <string>

#include "console/screen_model.h"

std::string page_screen_png(const screen_model& screen);
