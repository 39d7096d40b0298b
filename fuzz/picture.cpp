// A graphics screen's picture for any terminal: any size in cells, any cell
// size it may report (the window's pixels over its cells, or its answer),
// any framebuffer, sixel or kitty. Placing it keeps the area within the
// terminal and the picture within the area; what is sent stays bounded
// however large the terminal claims to be; and a picture small enough to
// check decodes (sixel by libsixel, kitty by base64 and zlib) to the
// framebuffer scaled into its place, black around it.
#include <cstdint>
#include <string>

#include "console/screen_model.h"
#include "pictures/picture_decoding.h"
#include "pictures/picture_layout.h"
#include "pictures/terminal_picture.h"
#include "support/fuzz_check.h"

namespace {

int number(const std::uint8_t* b, int small_limit) {
    const int value = b[0] << 8 | b[1];
    // Mostly sizes a terminal has; now and then anything 16 bits hold.
    return (b[0] & 0xC0) == 0xC0 ? value & 0x3FFF : value % small_limit;
}

void check_sixel(const std::string& bytes, const screen_model& screen, const picture_area& placed, cell_size cell) {
    const std::size_t start = bytes.find("\x1bP");
    const std::size_t end = bytes.find("\x1b\\", start);
    FUZZ_CHECK(start != std::string::npos && end != std::string::npos, "no sixel sequence");
    for (std::size_t i = start + 2; i < end; ++i)
        FUZZ_CHECK(bytes[i] >= 0x20 && bytes[i] < 0x7F, "sixel byte %02X inside the sequence", bytes[i]);
    // Sixel pictures end with the last band the terminal draws, and stay
    // within the largest image it draws.
    const picture_area area = sixel_picture_area(placed, cell);
    const decoded_image image = decode_sixel(bytes.substr(start, end + 2 - start));
    FUZZ_CHECK(image.width == area.width && image.height == area.height && image.two_colours,
               "sixel %dx%d for %dx%d", image.width, image.height, area.width, area.height);
    FUZZ_CHECK(area.width <= UNTOLD_SIXEL_LIMIT.width && area.height <= UNTOLD_SIXEL_LIMIT.height,
               "sixel %dx%d beyond the limit", area.width, area.height);
    FUZZ_CHECK(area.picture_y + area.picture_height <= area.height && area.picture_x + area.picture_width <= area.width,
               "picture outside its image");
    FUZZ_CHECK(area.row * cell.height + area.height <= placed.terminal_rows * cell.height,
               "sixel image below the screen");
    const int wrong = wrong_sixel_pixels(image, screen, area, 0, 0);
    FUZZ_CHECK(wrong == 0, "%d sixel pixels wrong", wrong);
}

void check_kitty(const std::string& bytes, const screen_model& screen, const picture_area& area) {
    // The deletion of the last picture goes first; it carries no data.
    const std::size_t first = bytes.find("\x1b_Ga=T");
    FUZZ_CHECK(first != std::string::npos, "no kitty transmission");
    kitty_decoded image = decode_kitty(bytes.substr(first));
    FUZZ_CHECK(image.chunks_right, "kitty chunks break the rules");
    FUZZ_CHECK(image.width == area.width && image.height == area.height, "kitty size %dx%d for %dx%d", image.width,
               image.height, area.width, area.height);
    const int wrong = wrong_kitty_pixels(image, screen, area);
    FUZZ_CHECK(wrong == 0, "%d kitty pixels wrong", wrong);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    const int columns = number(data, 400) + 1, rows = number(data + 2, 150) + 1;
    const cell_size cell = {number(data + 4, 64), number(data + 6, 128)};
    static screen_model screen;
    screen.mode = GRAPHICS_MODE;
    auto* pixels = reinterpret_cast<std::uint8_t*>(screen.pixels);
    for (std::size_t i = 0; i < sizeof screen.pixels; ++i)
        pixels[i] = size > 9 ? data[9 + i % (size - 9)] : 0;

    terminal_picture picture;
    picture.mode = data[8] & 1 ? graphics_mode::kitty : graphics_mode::sixel;
    if (cell.width > 0 && cell.height > 0) picture.cell = cell;
    const picture_area area = place_picture(columns, rows, picture.cell);

    FUZZ_CHECK(area.column >= 0 && area.row >= 0 && area.column + area.cells_across <= columns &&
                   area.row + area.cells_down <= rows,
               "area %d,%d %dx%d outside %dx%d", area.column, area.row, area.cells_across, area.cells_down, columns,
               rows);
    FUZZ_CHECK(area.width == area.cells_across * picture.cell.width && area.height == area.cells_down * picture.cell.height,
               "area pixels");
    FUZZ_CHECK(area.picture_x >= 0 && area.picture_y >= 0 && area.picture_x + area.picture_width <= area.width &&
                   area.picture_y + area.picture_height <= area.height,
               "picture outside its area");

    // What the picture sent spans: the area (a sixel image no more of it
    // than the terminal draws).
    const long span_x = area.width;
    const long span_y = area.height;
    const bool within = span_x <= LARGEST_PICTURE_SIDE && span_y <= LARGEST_PICTURE_SIDE;
    // Large pictures within the limit take long to make and tell nothing new.
    if (within && span_x * span_y > 2000000) return 0;
    const std::string bytes = picture_update(picture, screen, area);
    if (!within) FUZZ_CHECK(bytes.empty(), "a picture of %ldx%ld pixels was made", span_x, span_y);
    if (bytes.empty() || span_x * span_y > 300000) return 0;
    if (picture.mode == graphics_mode::kitty)
        check_kitty(bytes, screen, area);
    else
        check_sixel(bytes, screen, area, picture.cell);
    return 0;
}
