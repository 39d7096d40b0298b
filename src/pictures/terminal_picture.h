// Folder src/pictures: the 640x200 framebuffer as something to look at
// (placement, sixel, kitty, braille, half blocks, PNG). Uses host and
// console.
//
// The picture of a graphics screen on a terminal that shows pixels: when to
// send it, and the bytes that show and remove it. Sent only when the
// picture or its place changed, never per key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/screen_model.h"
#include "pictures/graphics_mode.h"
#include "pictures/picture_layout.h"

struct terminal_picture {
    graphics_mode mode = graphics_mode::braille;  // kitty or sixel draw pictures
    cell_size cell = FALLBACK_CELL;
    bool shown = false;                            // a picture stands on the terminal
    picture_area area;                             // where it stands
    std::vector<std::uint8_t> shown_pixels;        // the framebuffer it shows
};

// Where a sixel picture really goes in the area: xterm draws a six-pixel
// band only when another would still fit below it on the screen, so near
// the screen's bottom edge the picture is kept above the last band that
// shows (it loses at most 12 pixel rows there, keeping its shape).
picture_area sixel_picture_area(const picture_area& area, cell_size cell);

// The bytes that put the screen's picture into the area, or "" when that
// very picture already stands there. The cursor is left where it was.
std::string picture_update(terminal_picture& picture, const screen_model& screen, const picture_area& area);

// The bytes that take the picture away: kitty deletes it by its id; a sixel
// picture is plain pixels and goes only when the cells are drawn over (the
// caller repaints the screen), so nothing is sent for it. "" when none is
// shown.
std::string picture_removal(terminal_picture& picture);

// The terminal's contents were lost or cleared (resize, repaint): the next
// update sends the picture again.
void forget_picture(terminal_picture& picture);
