// A two-colour bitmap as a one-bit greyscale PNG, made in memory: eight
// pixels a byte, so a picture costs an eighth of its pixels before zlib,
// and a terminal or viewer unpacks it on its side.
#pragma once

#include <cstdint>
#include <string>

#include "pictures/picture_layout.h"

// The PNG file's bytes: 1 = white, 0 = black, no filter, zlib at the level
// given (Z_BEST_SPEED when the picture is made for every frame).
// The rows are packed and deflated one at a time: the picture is never held
// whole, packed or unpacked.
std::string one_bit_png(const row_source& picture, int zlib_level);
inline std::string one_bit_png(const bitmap& picture, int zlib_level) {
    return one_bit_png(bitmap_rows(picture), zlib_level);
}

// The bitmap's rows packed eight pixels a byte, most significant bit
// leftmost, each row padded to a whole byte.
std::string packed_rows(const bitmap& picture);
// One row of width bytes (1 lit) packed so into out, (width + 7) / 8 bytes.
void pack_row(const std::uint8_t* in, int width, char* out);
