// A picture of the screen as the PC's display showed it, saved as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/screen_model.h"
#include "raster/text_picture.h"
#include "pictures/picture_size.h"

// Writes the screen as PNG: a graphics screen as the 640x200 picture
// (1 = white), or at the size given, scaled as on a pixel terminal (shrunk,
// a pixel lit when any framebuffer pixel falling in it is; grown, nearest
// neighbour); a text screen as 640x400 through the 8x16 font in the PC's
// 16 colours, whatever the size. Path "-" is standard output. Empty
// string on success, else what went wrong.
std::string write_screen_png(const screen_model& screen, const std::string& path, picture_size size = {});
