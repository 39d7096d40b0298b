// A two-colour bitmap in kitty's graphics protocol: a one-bit PNG (f=100),
// base64 in chunks, shown at the cursor without moving it, with no answers
// asked for.
#pragma once

#include <string>

#include "pictures/picture_layout.h"

// The one image id the frontend uses, so each new picture replaces the last.
inline constexpr int KITTY_IMAGE_ID = 7131;
// The id of the one-pixel image that kitty's graphics query names; its
// answer carries it back.
inline constexpr int KITTY_QUERY_ID = 31;
// The most base64 bytes one escape sequence carries.
inline constexpr std::size_t KITTY_CHUNK_BYTES = 4096;

// Transmits and places the bitmap over cells_across x cells_down cells at the cursor.
// The picture's rows are deflated as they are made: it is never held whole.
std::string kitty_image(const row_source& picture, int cells_across, int cells_down, int image_id = KITTY_IMAGE_ID);
inline std::string kitty_image(const bitmap& picture, int cells_across, int cells_down, int image_id = KITTY_IMAGE_ID) {
    return kitty_image(bitmap_rows(picture), cells_across, cells_down, image_id);
}

// Deletes the image and frees its data.
std::string kitty_delete(int image_id = KITTY_IMAGE_ID);

// The graphics query for one 1x1 pixel: a terminal that understands the
// protocol answers OK with KITTY_QUERY_ID.
std::string kitty_query();

std::string base64(const std::string& bytes);
