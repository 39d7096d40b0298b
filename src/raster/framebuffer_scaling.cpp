#include "raster/framebuffer_scaling.h"

#include <algorithm>
#include <memory>

namespace {

// The framebuffer pixels of one axis that land in each picture pixel: a run
// first..first+count-1. Shrinking, every framebuffer pixel x lands in picture
// pixel x * size / source (rounded down), so none is skipped and a one-pixel
// line stays; growing, each picture pixel takes its nearest framebuffer pixel.
struct source_run {
    int first = 0;
    int count = 1;
};

std::vector<source_run> source_runs(int size, int source) {
    std::vector<source_run> runs(static_cast<std::size_t>(size));
    if (size >= source) {
        for (int i = 0; i < size; ++i) runs[static_cast<std::size_t>(i)].first = static_cast<int>(static_cast<long>(i) * source / size);
        return runs;
    }
    for (auto& run : runs) run.count = 0;
    for (int x = 0; x < source; ++x) {
        source_run& run = runs[static_cast<std::size_t>(static_cast<long>(x) * size / source)];
        if (run.count == 0) run.first = x;
        ++run.count;
    }
    return runs;
}

// The picture's rows from the framebuffer: what scaled_framebuffer holds,
// made one row at a time.
struct framebuffer_scaler {
    const screen_model* screen;
    int width, height, x, y, w, h;
    std::vector<source_run> across, down;
    // The framebuffer rows last merged, and the picture row they made.
    source_run merged_rows{-1, 0};
    std::vector<std::uint8_t> last_row;

    void row(int target_y, std::uint8_t* out) {
        std::fill_n(out, width, std::uint8_t{0});
        const int j = target_y - y;
        if (w <= 0 || h <= 0 || j < 0 || j >= h) return;
        const source_run rows = down[static_cast<std::size_t>(j)];
        // Grown, picture rows repeat their framebuffer row: copied, not
        // worked out again.
        if (rows.first == merged_rows.first && rows.count == merged_rows.count) {
            std::copy_n(last_row.data(), width, out);
            return;
        }
        // The framebuffer rows of one picture row, OR-ed together, one byte a pixel.
        std::uint8_t merged[GRAPHICS_WIDTH] = {};
        for (int source_y = rows.first; source_y < rows.first + rows.count; ++source_y)
            for (int column = 0; column < GRAPHICS_ROW_BYTES; ++column) {
                const std::uint8_t byte = screen->pixels[source_y][column];
                if (byte == 0) continue;
                for (int bit = 0; bit < 8; ++bit) merged[column * 8 + bit] |= static_cast<std::uint8_t>((byte >> (7 - bit)) & 1);
            }
        for (int i = 0; i < w; ++i) {
            const int target_x = x + i;
            if (target_x < 0 || target_x >= width) continue;
            const source_run columns = across[static_cast<std::size_t>(i)];
            std::uint8_t lit = 0;
            for (int k = 0; k < columns.count; ++k) lit |= merged[columns.first + k];
            out[target_x] = lit;
        }
        merged_rows = rows;
        last_row.assign(out, out + width);
    }
};

}  // namespace

row_source scaled_framebuffer_rows(const screen_model& screen, int width, int height, int x, int y, int w, int h) {
    auto scaler = std::make_shared<framebuffer_scaler>();
    *scaler = {&screen, width, height, x, y, w, h, {}, {}, {-1, 0}, {}};
    if (w > 0 && h > 0) {
        scaler->across = source_runs(w, GRAPHICS_WIDTH);
        scaler->down = source_runs(h, GRAPHICS_HEIGHT);
    }
    return {width, height, [scaler](int row, std::uint8_t* out) { scaler->row(row, out); }};
}

row_source bitmap_rows(const bitmap& picture) {
    return {picture.width, picture.height, [&picture](int row, std::uint8_t* out) {
                std::copy_n(&picture.lit[static_cast<std::size_t>(row) * picture.width], picture.width, out);
            }};
}

bitmap scaled_framebuffer(const screen_model& screen, int width, int height, int x, int y, int w, int h) {
    bitmap out;
    out.width = width;
    out.height = height;
    out.lit.assign(static_cast<std::size_t>(width) * height, 0);
    const row_source rows = scaled_framebuffer_rows(screen, width, height, x, y, w, h);
    for (int row = 0; row < height; ++row) rows.row(row, &out.lit[static_cast<std::size_t>(row) * width]);
    return out;
}
