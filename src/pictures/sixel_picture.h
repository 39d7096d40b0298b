// A two-colour bitmap as a sixel image: black and white registers, every
// six-pixel band painted black and then its white pixels, run-length
// encoded.
#pragma once

#include <string>

#include "pictures/picture_layout.h"

// The DCS ... ST sequence that draws the bitmap with its top-left corner
// where the terminal puts sixel images. Pixel aspect 1:1; pixels left
// unpainted (below the bitmap in its last band) keep what was there.
// The picture's rows are taken six at a time: it is never held whole.
std::string sixel_image(const row_source& picture);
inline std::string sixel_image(const bitmap& picture) { return sixel_image(bitmap_rows(picture)); }
