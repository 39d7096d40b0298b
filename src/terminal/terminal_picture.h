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

// The largest sixel image a terminal draws; a larger one it drops whole,
// without a word.
struct pixel_limit {
    int width = 0;
    int height = 0;
};

// What a sixel terminal that does not tell its limit is taken to draw:
// xterm's own default (its maxGraphicSize resource). --picture-limit (or
// ZORVANTIC_PICTURE_LIMIT) says otherwise, for an xterm whose resource was
// raised.
inline constexpr pixel_limit UNTOLD_SIXEL_LIMIT = {1000, 1000};

// The smallest picture worth sending: half the framebuffer each way. A
// smaller one (an absurd cell shape, a tiny limit) would lose the chart's
// texts and lines, so the chart is drawn in braille instead.
inline constexpr pixel_limit SMALLEST_PICTURE = {GRAPHICS_WIDTH / 2, GRAPHICS_HEIGHT / 2};

struct terminal_picture {
    graphics_mode mode = graphics_mode::braille;  // kitty or sixel draw pictures
    cell_size cell = FALLBACK_CELL;
    pixel_limit sixel_limit = UNTOLD_SIXEL_LIMIT;
    // The terminal puts the cursor on the row below a sixel image, as the
    // VT340 and most sixel terminals do; xterm leaves it on the image's
    // last row (see sixel_picture_area).
    bool cursor_below_image = false;
    bool shown = false;                            // a picture stands on the terminal
    picture_area area;                             // where it stands
    std::vector<std::uint8_t> shown_pixels;        // the framebuffer it shows
};

// The sixel image that shows the area's picture, drawn at the cursor: its
// top-left cell (column, row), its size (width, height) and the picture's
// rectangle inside it, the rest painted black.
// - Never larger than the limit: where the area is, the picture is shrunk
//   (shape kept, centred in the area) and the image covers only the cells
//   it touches.
// - The limit is taken as at most LARGEST_PICTURE_SIDE whatever was said.
// - xterm draws a six-pixel band (measured at cell heights 13 to 21) only
//   when its first pixel row is no lower than the first pixel row of the
//   screen's last text row; a band further down scrolls the screen
//   instead. So the image ends with the last band that starts there, and
//   the picture is shrunk (shape kept, top kept, centred across) to end
//   inside it.
// - A terminal that puts the cursor on the row below the image
//   (cursor_below_image: mlterm, the VT340) scrolls the screen a row when
//   the image reaches the last row, and the chart's top row is lost: there
//   the image ends, in whole bands, above the last row, the picture shrunk
//   the same way.
picture_area sixel_picture_area(const picture_area& area, cell_size cell, pixel_limit limit = UNTOLD_SIXEL_LIMIT,
                                bool cursor_below_image = false);

// The kitty image of the area: the area itself, or where it is more than
// LARGEST_PICTURE_SIDE pixels on a side (cells of 103x20 make 80 columns
// 8240 pixels), the same picture at fewer pixels, which kitty stretches
// over the area's cells.
picture_area kitty_picture_area(const picture_area& area);

// The image the mode sends for the area (sixel_picture_area or
// kitty_picture_area).
picture_area picture_as_sent(const terminal_picture& picture, const picture_area& area);

// Whether that image's picture is at least SMALLEST_PICTURE: if not, the
// chart goes to the terminal in braille.
bool picture_worth_sending(const terminal_picture& picture, const picture_area& area);

// The bytes that put the screen's picture into the area, or "" when that
// very picture already stands there or it is not worth sending. The
// cursor is left where it was.
std::string picture_update(terminal_picture& picture, const screen_model& screen, const picture_area& area);

// The bytes that take the picture away: kitty deletes it by its id; a sixel
// picture is plain pixels and goes only when the cells are drawn over (the
// caller repaints the screen), so nothing is sent for it. "" when none is
// shown.
std::string picture_removal(terminal_picture& picture);

// The terminal's contents were lost or cleared (resize, repaint): the next
// update sends the picture again.
void forget_picture(terminal_picture& picture);
