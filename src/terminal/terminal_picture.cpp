#include "terminal/terminal_picture.h"

#include <algorithm>
#include <cstring>

#include "pictures/kitty_picture.h"
#include "pictures/sixel_picture.h"

namespace {

constexpr char SAVE_CURSOR[] = "\x1b" "7";
constexpr char RESTORE_CURSOR[] = "\x1b" "8";
// Sixel scrolling on (display mode off): the image goes at the cursor, not
// into the screen's corner, so only the area is painted and the limit
// counts the area alone. (Leaving the cursor at the image's right, mode
// 8452, is not asked for: xterm then scrolls the screen two lines when the
// image ends on the last row.)
constexpr char SIXEL_AT_CURSOR[] = "\x1b[?80l";
constexpr int SIXEL_BAND = 6;

std::string cursor_to(int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

std::string sixel_bytes(const screen_model& screen, const picture_area& placed, const terminal_picture& picture) {
    const picture_area area = sixel_picture_area(placed, picture.cell, picture.sixel_limit, picture.cursor_below_image);
    const row_source image = scaled_framebuffer_rows(screen, area.width, area.height, area.picture_x, area.picture_y,
                                            area.picture_width, area.picture_height);
    return std::string(SAVE_CURSOR) + SIXEL_AT_CURSOR + cursor_to(area.row, area.column) + sixel_image(image) +
           RESTORE_CURSOR;
}

// The picture rectangle shrunk, keeping its shape and its centre, to at most
// most_width x most_height.
void shrink_centred(picture_area& area, int most_width, int most_height) {
    const long width = area.picture_width;
    const long height = area.picture_height;
    if ((width <= most_width && height <= most_height) || width <= 0 || height <= 0) return;
    long new_width = std::max(0, most_width);
    long new_height = new_width * height / width;
    if (new_height > most_height) {
        new_height = std::max(0, most_height);
        new_width = new_height * width / height;
    }
    area.picture_x += static_cast<int>((width - new_width) / 2);
    area.picture_y += static_cast<int>((height - new_height) / 2);
    area.picture_width = static_cast<int>(new_width);
    area.picture_height = static_cast<int>(new_height);
}

std::string kitty_bytes(const screen_model& screen, const picture_area& placed) {
    const picture_area area = kitty_picture_area(placed);
    const row_source image = scaled_framebuffer_rows(screen, area.width, area.height, area.picture_x, area.picture_y,
                                            area.picture_width, area.picture_height);
    // Whatever was placed before goes first, so no stale placement stays.
    return std::string(SAVE_CURSOR) + kitty_delete() + cursor_to(area.row, area.column) +
           kitty_image(image, area.cells_across, area.cells_down) + RESTORE_CURSOR;
}

}  // namespace

picture_area kitty_picture_area(const picture_area& placed) {
    const int larger = std::max(placed.width, placed.height);
    if (larger <= LARGEST_PICTURE_SIDE) return placed;
    // kitty stretches the image over the cells c= and r= name, so fewer
    // pixels than the cells hold show the same picture, each axis scaled
    // alike.
    const auto scaled = [larger](int pixels) {
        return static_cast<int>(static_cast<long>(pixels) * LARGEST_PICTURE_SIDE / larger);
    };
    picture_area image = placed;
    image.width = std::max(1, scaled(placed.width));
    image.height = std::max(1, scaled(placed.height));
    image.picture_x = scaled(placed.picture_x);
    image.picture_y = scaled(placed.picture_y);
    image.picture_width = std::min(scaled(placed.picture_width), image.width - image.picture_x);
    image.picture_height = std::min(scaled(placed.picture_height), image.height - image.picture_y);
    return image;
}

picture_area sixel_picture_area(const picture_area& placed, cell_size cell, pixel_limit limit, bool cursor_below_image) {
    picture_area image = placed;
    if (cell.width <= 0 || cell.height <= 0) return image;
    limit.width = std::min(limit.width, LARGEST_PICTURE_SIDE);
    limit.height = std::min(limit.height, LARGEST_PICTURE_SIDE);
    // Too wide (or tall) for the terminal: the picture shrinks until the
    // cells it touches fit, since the image then starts at a cell's edge
    // up to a cell's width before it.
    const bool cut_across = placed.width > limit.width;
    const bool cut_down = placed.height > limit.height;
    shrink_centred(image, cut_across ? limit.width - (cell.width - 1) : placed.width,
                   cut_down ? limit.height - (cell.height - 1) : placed.height);
    const int skipped_columns = cut_across ? image.picture_x / cell.width : 0;
    const int skipped_rows = cut_down ? image.picture_y / cell.height : 0;
    image.column += skipped_columns;
    image.row += skipped_rows;
    image.picture_x -= skipped_columns * cell.width;
    image.picture_y -= skipped_rows * cell.height;
    image.width = cut_across ? image.picture_x + image.picture_width : placed.width;
    image.height = cut_down ? image.picture_y + image.picture_height : placed.height - skipped_rows * cell.height;
    // The bands that show. xterm draws those starting no lower than the
    // last text row. A terminal that puts the cursor on the row below an
    // image (mlterm, the VT340) scrolls the screen when the image reaches
    // the last row: there it ends above it, in whole bands.
    const int image_top = image.row * cell.height;
    const int last_row_top = (placed.terminal_rows - 1) * cell.height;
    const int screen_height = placed.terminal_rows * cell.height;
    const int shown = cursor_below_image
                          ? std::max(0, last_row_top - image_top) / SIXEL_BAND * SIXEL_BAND
                          : std::min((std::max(0, last_row_top - image_top) / SIXEL_BAND + 1) * SIXEL_BAND,
                                     screen_height - image_top);
    image = picture_above(image, shown);
    image.height = std::min(image.height, shown);
    image.cells_across = (image.width + cell.width - 1) / cell.width;
    image.cells_down = (image.height + cell.height - 1) / cell.height;
    return image;
}

std::string picture_update(terminal_picture& picture, const screen_model& screen, const picture_area& area) {
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(screen.pixels);
    const bool same = picture.shown && picture.area == area && picture.shown_pixels.size() == sizeof screen.pixels &&
                      std::memcmp(picture.shown_pixels.data(), pixels, sizeof screen.pixels) == 0;
    // Nor one too small to read (a pixel wide, for a limit of 1x1): the
    // caller draws the chart in braille instead.
    if (same || area.width <= 0 || area.height <= 0 || !picture_worth_sending(picture, area)) return "";
    std::string bytes = picture.mode == graphics_mode::kitty ? kitty_bytes(screen, area)
                                                            : sixel_bytes(screen, area, picture);
    picture.shown = true;
    picture.area = area;
    picture.shown_pixels.assign(pixels, pixels + sizeof screen.pixels);
    return bytes;
}

picture_area picture_as_sent(const terminal_picture& picture, const picture_area& area) {
    return picture.mode == graphics_mode::kitty ? kitty_picture_area(area)
                                                : sixel_picture_area(area, picture.cell, picture.sixel_limit,
                                                                     picture.cursor_below_image);
}

bool picture_worth_sending(const terminal_picture& picture, const picture_area& area) {
    const picture_area sent = picture_as_sent(picture, area);
    return sent.picture_width >= SMALLEST_PICTURE.width && sent.picture_height >= SMALLEST_PICTURE.height;
}

std::string picture_removal(terminal_picture& picture) {
    if (!picture.shown) return "";
    picture.shown = false;
    return picture.mode == graphics_mode::kitty ? kitty_delete() : "";
}

void forget_picture(terminal_picture& picture) { picture.shown = false; }
