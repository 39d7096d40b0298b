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

// The band's pixels, bit r for the band's row r: at each run's first
// column where the picture makes its bands by runs of columns (a scaled
// picture, from the framebuffer rows the band stands on), else at each
// column, from its rows read one by one.
void band_run_bits(const row_source& picture, int top, int rows_in_band, std::vector<std::uint8_t>& row,
                   std::vector<std::uint8_t>& bits) {
    if (!picture.column_runs.empty() && picture.band_bits) {
        bits.resize(picture.column_runs.size());
        picture.band_bits(top, rows_in_band, bits.data());
        return;
    }
    const std::size_t width = static_cast<std::size_t>(picture.width);
    bits.assign(width, 0);
    row.resize(width);
    for (int r = 0; r < rows_in_band; ++r) {
        picture.row(top + r, row.data());
        for (std::size_t x = 0; x < width; ++x)
            if (row[x] != 0) bits[x] = static_cast<std::uint8_t>(bits[x] | 1 << r);
    }
}

// The white sixels of one band appended to `out`, trailing empty ones left
// out; false, with nothing appended, when the band has no white pixel. The
// columns are read a run at a time, as the picture says its columns repeat.
bool append_white_sixels(std::string& out, const std::vector<std::uint8_t>& bits, int width,
                         const std::vector<int>& column_runs) {
    const std::size_t start = out.size();
    bool any = false;
    char run_sixel = 0;
    int run_length = 0;
    int pending_zeros = 0;
    const auto flush = [&] {
        if (run_length > 0) append_run(out, run_sixel, run_length);
        run_length = 0;
    };
    const bool each_column = column_runs.empty() || bits.size() != column_runs.size();
    const std::size_t runs = bits.size();
    for (std::size_t k = 0; k < runs; ++k) {
        const int x = each_column ? static_cast<int>(k) : column_runs[k];
        const int next = k + 1 < runs ? (each_column ? x + 1 : column_runs[k + 1]) : width;
        const int length = next - x;
        const char sixel = static_cast<char>(SIXEL_ZERO + bits[k]);
        if (sixel == SIXEL_ZERO) {
            pending_zeros += length;
            continue;
        }
        any = true;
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
        run_length += length;
    }
    flush();
    if (!any) out.resize(start);
    return any;
}

}  // namespace

std::string sixel_image(const row_source& picture) {
    // P1 = 9: square pixels; P2 = 1: pixels not painted are left alone.
    std::string out = "\x1bP9;1;0q\"1;1;" + std::to_string(picture.width) + ";" + std::to_string(picture.height);
    out += "#0;2;0;0;0#1;2;100;100;100";
    std::vector<std::uint8_t> row;
    std::vector<std::uint8_t> bits;
    for (int top = 0; top < picture.height; top += BAND_HEIGHT) {
        const int rows_in_band = std::min(BAND_HEIGHT, picture.height - top);
        band_run_bits(picture, top, rows_in_band, row, bits);
        if (top > 0) out += '-';
        out += "#0";
        append_run(out, static_cast<char>(SIXEL_ZERO + (1 << rows_in_band) - 1), picture.width);
        const std::size_t white_at = out.size();
        out += "$#1";
        if (!append_white_sixels(out, bits, picture.width, picture.column_runs)) out.resize(white_at);
    }
    out += "\x1b\\";
    return out;
}
