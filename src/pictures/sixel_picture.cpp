#include "pictures/sixel_picture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int BAND_HEIGHT = 6;
constexpr char SIXEL_ZERO = '?';  // 0x3F: a sixel with no pixel set
// Shorter as "!count char" than spelled out from this length on.
constexpr int SHORTEST_RUN = 4;

void append_run(std::string& out, char sixel, int count) {
    if (count >= SHORTEST_RUN) {
        out += '!';
        out += std::to_string(count);
        out += sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

// The white sixels of one band, trailing empty ones left out; empty when the
// band has no white pixel.
// `band` holds the band's rows, `width` bytes each.
std::string white_sixels(const std::vector<std::uint8_t>& band, int width, int band_rows) {
    std::string out;
    char run_sixel = 0;
    int run_length = 0;
    int pending_zeros = 0;
    const auto flush = [&] {
        if (run_length > 0) append_run(out, run_sixel, run_length);
        run_length = 0;
    };
    for (int x = 0; x < width; ++x) {
        int bits = 0;
        for (int r = 0; r < band_rows; ++r) bits |= band[static_cast<std::size_t>(r) * width + x] << r;
        const char sixel = static_cast<char>(SIXEL_ZERO + bits);
        if (sixel == SIXEL_ZERO) {
            ++pending_zeros;
            continue;
        }
        if (pending_zeros > 0) {
            flush();
            append_run(out, SIXEL_ZERO, pending_zeros);
            pending_zeros = 0;
            run_sixel = 0;
        }
        if (sixel != run_sixel) {
            flush();
            run_sixel = sixel;
        }
        ++run_length;
    }
    flush();
    return out;
}

}  // namespace

std::string sixel_image(const row_source& picture) {
    // P1 = 9: square pixels; P2 = 1: pixels not painted are left alone.
    std::string out = "\x1bP9;1;0q\"1;1;" + std::to_string(picture.width) + ";" + std::to_string(picture.height);
    out += "#0;2;0;0;0#1;2;100;100;100";
    std::vector<std::uint8_t> band(static_cast<std::size_t>(BAND_HEIGHT) * picture.width);
    for (int top = 0; top < picture.height; top += BAND_HEIGHT) {
        const int band_rows = std::min(BAND_HEIGHT, picture.height - top);
        for (int r = 0; r < band_rows; ++r) picture.row(top + r, &band[static_cast<std::size_t>(r) * picture.width]);
        if (top > 0) out += '-';
        out += "#0";
        append_run(out, static_cast<char>(SIXEL_ZERO + (1 << band_rows) - 1), picture.width);
        const std::string white = white_sixels(band, picture.width, band_rows);
        if (!white.empty()) {
            out += "$#1";
            out += white;
        }
    }
    out += "\x1b\\";
    return out;
}
