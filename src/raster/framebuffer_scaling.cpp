#include "raster/framebuffer_scaling.h"

#include <algorithm>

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

}  // namespace

bitmap scaled_framebuffer(const screen_model& screen, int width, int height, int x, int y, int w, int h) {
    bitmap out;
    out.width = width;
    out.height = height;
    out.lit.assign(static_cast<std::size_t>(width) * height, 0);
    if (w <= 0 || h <= 0) return out;
    const std::vector<source_run> across = source_runs(w, GRAPHICS_WIDTH);
    const std::vector<source_run> down = source_runs(h, GRAPHICS_HEIGHT);
    // The framebuffer rows of one picture row, OR-ed together, one byte a pixel.
    std::uint8_t merged[GRAPHICS_WIDTH];
    int previous_y = -1;
    for (int j = 0; j < h; ++j) {
        const int target_y = y + j;
        if (target_y < 0 || target_y >= height) continue;
        const source_run rows = down[static_cast<std::size_t>(j)];
        std::uint8_t* row = &out.lit[static_cast<std::size_t>(target_y) * width];
        // Grown, picture rows repeat their framebuffer row: copied, not worked out again.
        if (previous_y >= 0 && down[static_cast<std::size_t>(previous_y - y)].first == rows.first &&
            down[static_cast<std::size_t>(previous_y - y)].count == rows.count) {
            std::copy_n(&out.lit[static_cast<std::size_t>(previous_y) * width], width, row);
            previous_y = target_y;
            continue;
        }
        previous_y = target_y;
        std::fill(std::begin(merged), std::end(merged), std::uint8_t{0});
        for (int source_y = rows.first; source_y < rows.first + rows.count; ++source_y)
            for (int column = 0; column < GRAPHICS_ROW_BYTES; ++column) {
                const std::uint8_t byte = screen.pixels[source_y][column];
                if (byte == 0) continue;
                for (int bit = 0; bit < 8; ++bit) merged[column * 8 + bit] |= static_cast<std::uint8_t>((byte >> (7 - bit)) & 1);
            }
        for (int i = 0; i < w; ++i) {
            const int target_x = x + i;
            if (target_x < 0 || target_x >= width) continue;
            const source_run columns = across[static_cast<std::size_t>(i)];
            std::uint8_t lit = 0;
            for (int k = 0; k < columns.count; ++k) lit |= merged[columns.first + k];
            row[target_x] = lit;
        }
    }
    return out;
}
