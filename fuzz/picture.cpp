// A graphics screen's picture for any terminal: any size in cells the frame
// fits in (at least 80x24, where pictures are shown), any cell
// size it may report (the window's pixels over its cells, or its answer),
// any framebuffer, sixel or kitty. Placing it keeps the area within the
// terminal and the picture within the area; what is sent stays bounded
// however large the terminal claims to be; and the picture decodes (sixel
// by libsixel, kitty by base64 and libpng) to the framebuffer scaled into
// its place, black around it: every pixel of a small one, and of a large
// one (up to the 8192 pixels a side a picture may have) the rows at the
// picture's edges and others spread over it.
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "console/screen_model.h"
#include "pictures/picture_decoding.h"
#include "pictures/picture_layout.h"
#include "terminal/terminal_picture.h"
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

// ---- Large pictures, row by row ----------------------------------------------

// A picture larger than this is checked on sampled rows only.
constexpr long WHOLE_CHECK_PIXELS = 300000;
constexpr int SAMPLED_ROWS = 24;

// The rows of an image of `height` rows to check: the first and last, those
// at and beside the picture's top and bottom edge, and rows spread evenly
// between, from an offset the input chooses.
std::vector<int> rows_to_check(int height, const picture_area& area, int top, unsigned offset) {
    std::vector<int> rows = {0, height - 1};
    for (const int edge : {top + area.picture_y, top + area.picture_y + area.picture_height - 1})
        for (int row = edge - 1; row <= edge + 1; ++row) rows.push_back(row);
    const int step = std::max(1, height / SAMPLED_ROWS);
    for (int row = static_cast<int>(offset % static_cast<unsigned>(step)); row < height; row += step) rows.push_back(row);
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int row) { return row < 0 || row >= height; }), rows.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

struct png_source {
    const std::string* bytes;
    std::size_t at;
};

void read_from_memory(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<png_source*>(png_get_io_ptr(png));
    if (source->at + length > source->bytes->size()) png_error(png, "the PNG ends early");
    std::memcpy(out, source->bytes->data() + source->at, length);
    source->at += length;
}

void on_read_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// A PNG read row by row, keeping only `wanted` (sorted): lit or not, pixel
// by pixel. False when libpng refuses it.
struct sampled_rows {
    int width = 0;
    int height = 0;
    std::vector<std::vector<bool>> lit;  // one per wanted row
};

bool read_png_rows(const std::string& file, int expected_height, const std::vector<int>& wanted, sampled_rows& out) {
    png_source source = {&file, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_read_error, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row;
    bool whole = false;
    if (png != nullptr && info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, read_from_memory);
        png_read_info(png, info);
        out.width = static_cast<int>(png_get_image_width(png, info));
        out.height = static_cast<int>(png_get_image_height(png, info));
        if (out.height == expected_height && png_get_interlace_type(png, info) == PNG_INTERLACE_NONE) {
            png_set_expand(png);
            png_set_strip_16(png);
            png_set_strip_alpha(png);
            png_set_gray_to_rgb(png);
            png_read_update_info(png, info);
            row.resize(png_get_rowbytes(png, info));
            std::size_t next = 0;
            for (int y = 0; y < out.height && next < wanted.size(); ++y) {
                png_read_row(png, row.data(), nullptr);
                if (wanted[next] != y) continue;
                std::vector<bool> lit(static_cast<std::size_t>(out.width));
                for (int x = 0; x < out.width; ++x) {
                    const png_byte* p = &row[static_cast<std::size_t>(x) * 3];
                    lit[static_cast<std::size_t>(x)] = p[0] == 255 && p[1] == 255 && p[2] == 255;
                    if (!lit[static_cast<std::size_t>(x)] && (p[0] != 0 || p[1] != 0 || p[2] != 0)) out.width = -1;
                }
                out.lit.push_back(std::move(lit));
                ++next;
            }
            whole = next == wanted.size();
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return whole;
}

int wrong_in_row(const std::vector<bool>& lit, const screen_model& screen, const picture_area& area, int left,
                 int top, int y) {
    int wrong = 0;
    for (int x = 0; x < static_cast<int>(lit.size()); ++x)
        if (lit[static_cast<std::size_t>(x)] != expected_lit(screen, area, left, top, x, y)) ++wrong;
    return wrong;
}

void check_large_kitty(const std::string& bytes, const screen_model& screen, const picture_area& area, unsigned offset) {
    const std::size_t first = bytes.find("\x1b_Ga=T");
    FUZZ_CHECK(first != std::string::npos, "no kitty transmission");
    // The chunks' payload, kept apart from decode_kitty, which would make the
    // whole picture RGB.
    std::string payload;
    for (std::size_t at = first; (at = bytes.find("\x1b_G", at)) != std::string::npos;) {
        const std::size_t end = bytes.find("\x1b\\", at);
        FUZZ_CHECK(end != std::string::npos, "a kitty chunk without its end");
        const std::string body = bytes.substr(at + 3, end - at - 3);
        const std::size_t semicolon = body.find(';');
        FUZZ_CHECK(semicolon != std::string::npos, "a kitty chunk without data");
        payload += body.substr(semicolon + 1);
        at = end + 2;
    }
    const std::vector<int> rows = rows_to_check(area.height, area, 0, offset);
    sampled_rows image;
    FUZZ_CHECK(read_png_rows(unbase64(payload), area.height, rows, image), "kitty PNG unreadable");
    FUZZ_CHECK(image.width == area.width && image.height == area.height, "kitty size %dx%d for %dx%d", image.width,
               image.height, area.width, area.height);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int wrong = wrong_in_row(image.lit[i], screen, area, 0, 0, rows[i]);
        FUZZ_CHECK(wrong == 0, "%d kitty pixels wrong in row %d", wrong, rows[i]);
    }
}

void check_large_sixel(const std::string& bytes, const screen_model& screen, const picture_area& placed,
                       cell_size cell, unsigned offset) {
    const std::size_t start = bytes.find("\x1bP");
    const std::size_t end = bytes.find("\x1b\\", start);
    FUZZ_CHECK(start != std::string::npos && end != std::string::npos, "no sixel sequence");
    const picture_area area = sixel_picture_area(placed, cell);
    const decoded_image image = decode_sixel(bytes.substr(start, end + 2 - start));
    FUZZ_CHECK(image.width == area.width && image.height == area.height && image.two_colours,
               "sixel %dx%d for %dx%d", image.width, image.height, area.width, area.height);
    for (const int y : rows_to_check(area.height, area, 0, offset)) {
        const auto row_start = image.white.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
        const std::vector<bool> lit(row_start, row_start + image.width);
        const int wrong = wrong_in_row(lit, screen, area, 0, 0, y);
        FUZZ_CHECK(wrong == 0, "%d sixel pixels wrong in row %d", wrong, y);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    // A picture is shown only where the 80x24 frame fits.
    const int columns = number(data, 400) + 80, rows = number(data + 2, 150) + 24;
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

    // What the picture sent spans: the area, a kitty image at fewer pixels
    // where the area passes the largest side, a sixel image no more of it
    // than the terminal draws.
    const picture_area sent = picture_as_sent(picture, area);
    FUZZ_CHECK(sent.width <= LARGEST_PICTURE_SIDE && sent.height <= LARGEST_PICTURE_SIDE,
               "a picture of %dx%d pixels was made", sent.width, sent.height);
    const std::string bytes = picture_update(picture, screen, area);
    if (bytes.empty()) return 0;
    const long span_x = sent.width;
    const long span_y = sent.height;
    const bool whole_check = span_x * span_y <= WHOLE_CHECK_PIXELS;
    const unsigned offset = data[8] >> 1;
    if (picture.mode == graphics_mode::kitty) {
        if (whole_check)
            check_kitty(bytes, screen, sent);
        else
            check_large_kitty(bytes, screen, sent, offset);
    } else if (whole_check) {
        check_sixel(bytes, screen, area, picture.cell);
    } else {
        check_large_sixel(bytes, screen, area, picture.cell, offset);
    }
    return 0;
}
