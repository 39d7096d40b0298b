#include "pictures/terminal_picture.h"

#include <cstring>

#include "pictures/kitty_picture.h"
#include "pictures/sixel_picture.h"

namespace {

constexpr char SAVE_CURSOR[] = "\x1b" "7";
constexpr char RESTORE_CURSOR[] = "\x1b" "8";
// Sixel display mode: the image goes to the screen's top-left corner and
// never scrolls it, even when it reaches the last row (with sixel scrolling,
// a picture on the bottom row pushes the whole screen up a line).
constexpr char SIXEL_DISPLAY_MODE_ON[] = "\x1b[?80h";
constexpr char SIXEL_DISPLAY_MODE_OFF[] = "\x1b[?80l";

std::string cursor_to(int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

std::string sixel_bytes(const screen_model& screen, const picture_area& placed, cell_size cell) {
    const picture_area area = sixel_picture_area(placed, cell);
    // The image reaches from the screen's corner to the area's far corner;
    // the margin above and left of the area is painted black like it.
    const int left = area.column * cell.width;
    const int top = area.row * cell.height;
    const bitmap image = scaled_framebuffer(screen, left + area.width, top + area.height, left + area.picture_x,
                                            top + area.picture_y, area.picture_width, area.picture_height);
    return std::string(SAVE_CURSOR) + SIXEL_DISPLAY_MODE_ON + cursor_to(0, 0) + sixel_image(image) +
           SIXEL_DISPLAY_MODE_OFF + RESTORE_CURSOR;
}

std::string kitty_bytes(const screen_model& screen, const picture_area& area) {
    const bitmap image = scaled_framebuffer(screen, area.width, area.height, area.picture_x, area.picture_y,
                                            area.picture_width, area.picture_height);
    // Whatever was placed before goes first, so no stale placement stays.
    return std::string(SAVE_CURSOR) + kitty_delete() + cursor_to(area.row, area.column) +
           kitty_image(image, area.cells_across, area.cells_down) + RESTORE_CURSOR;
}

}  // namespace

picture_area sixel_picture_area(const picture_area& area, cell_size cell) {
    constexpr int BAND = 6;
    const int screen_height = area.terminal_rows * cell.height;
    // The end of the last band that shows, counted from the screen's top.
    const int shown_end = (screen_height - BAND - 1) / BAND * BAND;
    return picture_above(area, shown_end - area.row * cell.height);
}

std::string picture_update(terminal_picture& picture, const screen_model& screen, const picture_area& area) {
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(screen.pixels);
    const bool same = picture.shown && picture.area == area && picture.shown_pixels.size() == sizeof screen.pixels &&
                      std::memcmp(picture.shown_pixels.data(), pixels, sizeof screen.pixels) == 0;
    if (same || area.width <= 0 || area.height <= 0) return "";
    // Cells so large that even the plain 80x25 area (or, for sixel, the way
    // from the screen's corner to it) passes the limit: no picture at all
    // rather than one of gigabytes.
    const long reach_x = static_cast<long>(area.column) * picture.cell.width + area.width;
    const long reach_y = static_cast<long>(area.row) * picture.cell.height + area.height;
    const bool sixel = picture.mode != graphics_mode::kitty;
    if ((sixel ? reach_x : area.width) > LARGEST_PICTURE_SIDE || (sixel ? reach_y : area.height) > LARGEST_PICTURE_SIDE)
        return "";
    std::string bytes = picture.mode == graphics_mode::kitty ? kitty_bytes(screen, area)
                                                            : sixel_bytes(screen, area, picture.cell);
    picture.shown = true;
    picture.area = area;
    picture.shown_pixels.assign(pixels, pixels + sizeof screen.pixels);
    return bytes;
}

std::string picture_removal(terminal_picture& picture) {
    if (!picture.shown) return "";
    picture.shown = false;
    return picture.mode == graphics_mode::kitty ? kitty_delete() : "";
}

void forget_picture(terminal_picture& picture) { picture.shown = false; }
