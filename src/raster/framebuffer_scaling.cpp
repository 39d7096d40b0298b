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

    // The framebuffer rows of picture row j, OR-ed together, one byte a pixel.
    void merge(int j, std::uint8_t* merged) const {
        std::fill_n(merged, GRAPHICS_WIDTH, std::uint8_t{0});
        const source_run rows = down[static_cast<std::size_t>(j)];
        for (int source_y = rows.first; source_y < rows.first + rows.count; ++source_y)
            for (int column = 0; column < GRAPHICS_ROW_BYTES; ++column) {
                const std::uint8_t byte = screen->pixels[source_y][column];
                if (byte == 0) continue;
                for (int bit = 0; bit < 8; ++bit) merged[column * 8 + bit] |= static_cast<std::uint8_t>((byte >> (7 - bit)) & 1);
            }
    }
    // The picture's pixel at `target_x` of a row merged so.
    std::uint8_t pixel(const std::uint8_t* merged, int target_x) const {
        const int i = target_x - x;
        if (i < 0 || i >= w) return 0;
        const source_run columns = across[static_cast<std::size_t>(i)];
        std::uint8_t lit = 0;
        for (int k = 0; k < columns.count; ++k) lit |= merged[columns.first + k];
        return lit;
    }
    bool inside(int target_y) const { return w > 0 && h > 0 && target_y - y >= 0 && target_y - y < h; }

    void row(int target_y, std::uint8_t* out) {
        std::fill_n(out, width, std::uint8_t{0});
        if (!inside(target_y)) return;
        const source_run rows = down[static_cast<std::size_t>(target_y - y)];
        // Grown, picture rows repeat their framebuffer row: copied, not
        // worked out again.
        if (rows.first == merged_rows.first && rows.count == merged_rows.count) {
            std::copy_n(last_row.data(), width, out);
            return;
        }
        std::uint8_t merged[GRAPHICS_WIDTH];
        merge(target_y - y, merged);
        for (int target_x = std::max(0, x); target_x < std::min(width, x + w); ++target_x)
            out[target_x] = pixel(merged, target_x);
        merged_rows = rows;
        last_row.assign(out, out + width);
    }

    // Each run's framebuffer columns, worked out once: a run outside the
    // picture has none.
    std::vector<source_run> run_columns;

    // The band's rows grouped by the framebuffer rows they are made of, each
    // group's pixels read once a run.
    void band_bits(int top, int rows, std::uint8_t* out) const {
        std::fill_n(out, run_columns.size(), std::uint8_t{0});
        int r = 0;
        while (r < rows) {
            if (!inside(top + r)) {
                ++r;
                continue;
            }
            const source_run source = down[static_cast<std::size_t>(top + r - y)];
            std::uint8_t mask = 0;
            for (; r < rows && inside(top + r); ++r) {
                const source_run next = down[static_cast<std::size_t>(top + r - y)];
                if (next.first != source.first || next.count != source.count) break;
                mask = static_cast<std::uint8_t>(mask | 1 << r);
            }
            std::uint8_t merged[GRAPHICS_ROW_BYTES] = {};
            for (int source_y = source.first; source_y < source.first + source.count; ++source_y)
                for (int column = 0; column < GRAPHICS_ROW_BYTES; ++column) merged[column] |= screen->pixels[source_y][column];
            const auto bit = [&](int c) { return (merged[c >> 3] >> (7 - (c & 7))) & 1; };
            const std::size_t runs = run_columns.size();
            for (std::size_t k = 0; k < runs; ++k) {
                const int first = run_columns[k].first;
                const int count = run_columns[k].count;
                int lit = count == 1 ? bit(first) : 0;
                for (int c = first; count > 1 && c < first + count && lit == 0; ++c) lit = bit(c);
                if (lit != 0) out[k] = static_cast<std::uint8_t>(out[k] | mask);
            }
        }
    }

};

}  // namespace

row_source scaled_framebuffer_rows(const screen_model& screen, int width, int height, int x, int y, int w, int h) {
    auto scaler = std::make_shared<framebuffer_scaler>();
    *scaler = {&screen, width, height, x, y, w, h, {}, {}, {-1, 0}, {}, {}};
    if (w > 0 && h > 0) {
        scaler->across = source_runs(w, GRAPHICS_WIDTH);
        scaler->down = source_runs(h, GRAPHICS_HEIGHT);
    }
    row_source source{width, height, [scaler](int row, std::uint8_t* out) { scaler->row(row, out); }, {}, {}};
    // Columns outside the picture are black in every row, each picture
    // column is its framebuffer columns': a run starts where either changes.
    int last = -2;
    for (int column = 0; column < width; ++column) {
        const int i = column - x;
        const int run = i < 0 || i >= w ? -1 : scaler->across[static_cast<std::size_t>(i)].first;
        const bool shrunk = i >= 0 && i < w && scaler->across[static_cast<std::size_t>(i)].count != 1;
        if (run != last || shrunk) source.column_runs.push_back(column);
        last = shrunk ? -2 : run;
    }
    for (const int column : source.column_runs) {
        const int i = column - x;
        scaler->run_columns.push_back(i < 0 || i >= w ? source_run{0, 0} : scaler->across[static_cast<std::size_t>(i)]);
    }
    source.band_bits = [scaler](int top, int rows, std::uint8_t* out) { scaler->band_bits(top, rows, out); };
    return source;
}

row_source bitmap_rows(const bitmap& picture) {
    return {picture.width, picture.height,
            [&picture](int row, std::uint8_t* out) {
                std::copy_n(&picture.lit[static_cast<std::size_t>(row) * picture.width], picture.width, out);
            },
            {}, {}};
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
