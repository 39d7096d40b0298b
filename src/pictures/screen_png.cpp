/*
 * Saves the screen as a PNG encoded by libpng. write_screen_png picks the path by screen mode;
 * write_graphics_png and write_text_png each lay out their pixels in a buffer and pass pointers to
 * its rows to write_png_rows. That encodes into a string first, and the string goes to standard
 * output or to a file only once encoding has succeeded. Errors travel back as text, where an empty
 * string means success.
 */
#include "pictures/screen_png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "pictures/picture_layout.h"
#include "pictures/png_bits.h"
#include "os/safe_text.h"
#include "os/whole_files.h"

namespace {

constexpr char SOFTWARE_KEY[] = "Software";
constexpr char SOFTWARE_VALUE[] = "zorvantic " ZORVANTIC_VERSION;

// libpng reports errors through longjmp; the message is kept for the caller.
struct png_failure {
    std::string message;
};

// Must not return, as libpng does not expect to go on after an error. It stores the message in the
// png_failure registered with the write struct, then jumps back to the setjmp in write_png_rows.
void on_png_error(png_structp png, png_const_charp message) {
    auto* failure = static_cast<png_failure*>(png_get_error_ptr(png));
    failure->message = message;
    png_longjmp(png, 1);
}

// Replaces libpng's default handler, which would print warnings to stderr.
void on_png_warning(png_structp, png_const_charp) {}

// libpng's output gathered in memory: the file is written whole or not at all.
void append_png_bytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// There is nothing to flush in memory, but a null callback would make libpng use its own, which
// takes the io pointer for a FILE.
void flush_nothing(png_structp) {}

// "-" names standard output, as "--keys -" names standard input.
constexpr std::string_view STANDARD_OUTPUT = "-";

std::string write_standard_output(const std::string& bytes) {
    // The flush is part of the check, since a failed write of buffered bytes may show only then.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
        return std::string("standard output: ") + std::strerror(errno);
    return "";
}

// Both pictures are written in one shape: a bit depth, a colour type and
// the rows already packed for it. Every local with a destructor lives in the
// caller, so the longjmp out of libpng skips none.
std::string write_png_rows(const std::string& path, int width, int height, int bit_depth, int colour_type,
                           std::vector<png_bytep>& rows) {
    png_failure failure;
    std::string encoded;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, on_png_error, on_png_warning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        // libpng accepts a null png here, so this serves both failures.
        png_destroy_write_struct(&png, nullptr);
        return quoted_echo(path) + ": out of memory";
    }
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    // libpng declares these fields as plain char pointers, hence the casts.
    text.key = const_cast<char*>(SOFTWARE_KEY);
    text.text = const_cast<char*>(SOFTWARE_VALUE);
    // setjmp returns 0 on the first pass; an error in any call of this block comes back here with
    // 1 and skips the rest.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &encoded, append_png_bytes, flush_nothing);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bit_depth,
                     colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // Set before png_write_info, so that the text chunk is written ahead of the image data.
        png_set_text(png, info, &text, 1);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, info);
    } else if (failure.message.empty()) {
        // The message must not stay empty, because the test below takes an empty one for success.
        failure.message = "PNG write failed";
    }
    // Reached after success and failure alike, so the libpng structs are freed once on either
    // path.
    png_destroy_write_struct(&png, &info);
    if (!failure.message.empty())
        return (path == STANDARD_OUTPUT ? "standard output" : quoted_echo(path)) + ": " + failure.message;
    if (path == STANDARD_OUTPUT) return write_standard_output(encoded);
    return write_whole_files({{path, encoded}});
}

std::string write_graphics_png(const screen_model& screen, const std::string& path, picture_size size) {
    // The default size of 0 by 0 skips this scaling and writes the framebuffer as it is.
    if (size.width > 0 && size.height > 0) {
        const bitmap scaled = scaled_framebuffer(screen, size.width, size.height, 0, 0, size.width, size.height);
        std::string packed = packed_rows(scaled);
        const std::size_t row_bytes = (static_cast<std::size_t>(size.width) + 7) / 8;
        // The pointers lead into packed, which has to stay alive and unchanged until the write is
        // done. At width 100 a row takes 13 bytes, so row 2 starts at byte 26.
        std::vector<png_bytep> rows(static_cast<std::size_t>(size.height));
        for (int y = 0; y < size.height; ++y)
            rows[static_cast<std::size_t>(y)] = reinterpret_cast<png_bytep>(packed.data()) + row_bytes * static_cast<std::size_t>(y);
        return write_png_rows(path, size.width, size.height, 1, PNG_COLOR_TYPE_GRAY, rows);
    }
    // A one-bit grey PNG packs its pixels exactly as the framebuffer does:
    // most significant bit leftmost, 1 = white.
    std::vector<png_bytep> rows(GRAPHICS_HEIGHT);
    // libpng takes row pointers to non-const bytes and the screen is const, so the rows point into
    // a copy.
    std::vector<std::uint8_t> copy(reinterpret_cast<const std::uint8_t*>(screen.pixels),
                                   reinterpret_cast<const std::uint8_t*>(screen.pixels) + sizeof screen.pixels);
    for (int y = 0; y < GRAPHICS_HEIGHT; ++y) rows[y] = copy.data() + y * GRAPHICS_ROW_BYTES;
    return write_png_rows(path, GRAPHICS_WIDTH, GRAPHICS_HEIGHT, 1, PNG_COLOR_TYPE_GRAY, rows);
}

std::string write_text_png(const screen_model& screen, const std::string& path) {
    const rgb_picture picture = text_screen_picture(screen);
    // Three bytes a pixel in the order red, green, blue, with no padding between rows: pixel 2
    // fills bytes 6 to 8.
    std::vector<std::uint8_t> bytes(picture.pixels.size() * 3);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        bytes[3 * i] = picture.pixels[i].red;
        bytes[3 * i + 1] = picture.pixels[i].green;
        bytes[3 * i + 2] = picture.pixels[i].blue;
    }
    std::vector<png_bytep> rows(picture.height);
    for (int y = 0; y < picture.height; ++y) rows[y] = bytes.data() + y * picture.width * 3;
    return write_png_rows(path, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB, rows);
}

}  // namespace

std::string write_screen_png(const screen_model& screen, const std::string& path, picture_size size) {
    // Any mode other than GRAPHICS_MODE is drawn as text.
    return screen.mode == GRAPHICS_MODE ? write_graphics_png(screen, path, size) : write_text_png(screen, path);
}
