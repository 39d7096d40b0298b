// A graphics screen's picture for any terminal: any size in cells, any cell
// size it may report (the window's pixels over its cells, or its answer),
// any framebuffer, sixel or kitty. Placing it keeps the area within the
// terminal and the picture within the area; what is sent stays bounded
// however large the terminal claims to be; and a picture small enough to
// check decodes (sixel by libsixel, kitty by base64 and zlib) to the
// framebuffer scaled into its place, black around it.
#include <sixel.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "console/screen_model.h"
#include "host/kitty_picture.h"
#include "host/picture_layout.h"
#include "host/terminal_picture.h"
#include "support/fuzz_check.h"

namespace {

int number(const std::uint8_t* b, int small_limit) {
    const int value = b[0] << 8 | b[1];
    // Mostly sizes a terminal has; now and then anything 16 bits hold.
    return (b[0] & 0xC0) == 0xC0 ? value & 0x3FFF : value % small_limit;
}

// What pixel (x, y) of a picture placed at (px, py) with size pw x ph in an
// image must be: the framebuffer scaled by nearest neighbour, black outside.
bool expected_pixel(const screen_model& screen, int x, int y, int px, int py, int pw, int ph) {
    if (x < px || y < py || x >= px + pw || y >= py + ph) return false;
    return pixel_at(screen, static_cast<int>(static_cast<long>(x - px) * GRAPHICS_WIDTH / pw),
                    static_cast<int>(static_cast<long>(y - py) * GRAPHICS_HEIGHT / ph));
}

void check_sixel(const std::string& bytes, const screen_model& screen, const picture_area& placed, cell_size cell) {
    // Sixel pictures keep clear of the screen's last band, which some
    // terminals do not draw.
    const picture_area area = sixel_picture_area(placed, cell);
    const std::size_t start = bytes.find("\x1bP");
    const std::size_t end = bytes.find("\x1b\\", start);
    FUZZ_CHECK(start != std::string::npos && end != std::string::npos, "no sixel sequence");
    for (std::size_t i = start + 2; i < end; ++i)
        FUZZ_CHECK(bytes[i] >= 0x20 && bytes[i] < 0x7F, "sixel byte %02X inside the sequence", bytes[i]);
    std::string copy = bytes.substr(start, end + 2 - start);
    unsigned char* pixels = nullptr;
    unsigned char* palette = nullptr;
    int width = 0, height = 0, colours = 0;
    const SIXELSTATUS status = sixel_decode_raw(reinterpret_cast<unsigned char*>(copy.data()),
                                                static_cast<int>(copy.size()), &pixels, &width, &height, &palette,
                                                &colours, nullptr);
    FUZZ_CHECK(SIXEL_SUCCEEDED(status), "libsixel refuses the picture");
    const int left = area.column * cell.width, top = area.row * cell.height;
    FUZZ_CHECK(width == left + area.width && height >= top + area.height && height < top + area.height + 6,
               "sixel %dx%d for %dx%d", width, height, left + area.width, top + area.height);
    for (int y = 0; y < top + area.height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* rgb = palette + 3 * pixels[static_cast<std::size_t>(y) * width + x];
            const bool white = rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255;
            const bool want = expected_pixel(screen, x, y, left + area.picture_x, top + area.picture_y,
                                             area.picture_width, area.picture_height);
            FUZZ_CHECK(white == want, "sixel pixel %d,%d", x, y);
        }
    sixel_allocator_t* allocator = nullptr;
    if (SIXEL_SUCCEEDED(sixel_allocator_new(&allocator, nullptr, nullptr, nullptr, nullptr))) {
        sixel_allocator_free(allocator, pixels);
        sixel_allocator_free(allocator, palette);
        sixel_allocator_unref(allocator);
    }
}

std::string unbase64(const std::string& text) {
    static const std::string DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int value = 0, bits = 0;
    for (const char c : text) {
        if (c == '=') break;
        const std::size_t digit = DIGITS.find(c);
        FUZZ_CHECK(digit != std::string::npos, "base64 byte %02X", c);
        value = (value << 6 | static_cast<int>(digit)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

void check_kitty(const std::string& bytes, const screen_model& screen, const picture_area& area) {
    std::string payload;
    std::map<std::string, std::string> first_keys;
    bool more = true;
    for (std::size_t at = 0; more;) {
        const std::size_t start = bytes.find("\x1b_G", at);
        FUZZ_CHECK(start != std::string::npos, "kitty chunks end too early");
        const std::size_t end = bytes.find("\x1b\\", start);
        FUZZ_CHECK(end != std::string::npos, "kitty chunk without its end");
        const std::string body = bytes.substr(start + 3, end - start - 3);
        const std::size_t semicolon = body.find(';');
        at = end + 2;
        // The deletion of the last picture goes first; it carries no data.
        if (first_keys.empty() && body.rfind("a=d,", 0) == 0) continue;
        FUZZ_CHECK(semicolon != std::string::npos, "kitty chunk without data");
        std::map<std::string, std::string> keys;
        const std::string list = body.substr(0, semicolon);
        for (std::size_t p = 0; p <= list.size();) {
            std::size_t comma = list.find(',', p);
            if (comma == std::string::npos) comma = list.size();
            const std::string pair = list.substr(p, comma - p);
            keys[pair.substr(0, pair.find('='))] = pair.substr(pair.find('=') + 1);
            p = comma + 1;
        }
        const std::string chunk = body.substr(semicolon + 1);
        FUZZ_CHECK(chunk.size() <= KITTY_CHUNK_BYTES, "a kitty chunk of %zu bytes", chunk.size());
        if (first_keys.empty()) first_keys = keys;
        more = keys["m"] == "1";
        payload += chunk;
    }
    FUZZ_CHECK(first_keys["s"] == std::to_string(area.width) && first_keys["v"] == std::to_string(area.height),
               "kitty size %sx%s for %dx%d", first_keys["s"].c_str(), first_keys["v"].c_str(), area.width, area.height);
    const std::string compressed = unbase64(payload);
    std::vector<unsigned char> rgb(static_cast<std::size_t>(area.width) * area.height * 3 + 1);
    uLongf size = rgb.size();
    FUZZ_CHECK(uncompress(rgb.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()),
                          static_cast<uLong>(compressed.size())) == Z_OK,
               "kitty data does not inflate");
    FUZZ_CHECK(size == rgb.size() - 1, "kitty data of %lu bytes", static_cast<unsigned long>(size));
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * area.width + x) * 3];
            const bool white = p[0] == 255 && p[1] == 255 && p[2] == 255;
            FUZZ_CHECK(white || (p[0] == 0 && p[1] == 0 && p[2] == 0), "kitty colour at %d,%d", x, y);
            FUZZ_CHECK(white == expected_pixel(screen, x, y, area.picture_x, area.picture_y, area.picture_width,
                                               area.picture_height),
                       "kitty pixel %d,%d", x, y);
        }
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

    // What the picture sent spans: kitty's is the area, sixel's reaches from
    // the screen's corner to the area's far corner.
    const bool kitty = picture.mode == graphics_mode::kitty;
    const long span_x = (kitty ? 0 : static_cast<long>(area.column) * picture.cell.width) + area.width;
    const long span_y = (kitty ? 0 : static_cast<long>(area.row) * picture.cell.height) + area.height;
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
