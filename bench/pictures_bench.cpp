// The chart of entry 1 as the picture a pixel terminal gets, in each
// protocol, at the 80x25 screen of 8x16 cells and at a maximised window of
// 240x75 cells of 10x20 pixels: scaling, encoding and escape sequences, all
// that is sent for a chart, a Ctrl-L or a resize. The bytes sent are the
// "bytes" counter.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "bench_person.h"
#include "charts/chart.h"
#include "console/platform.h"
#include "pictures/picture_layout.h"
#include "terminal/terminal_picture.h"

namespace {

class any_key_host final : public console_host {
  public:
    key_press wait_key(const screen_model&) override { return {' ', 0}; }
    system_date today() override { return {22, 12, 2026}; }
};

const screen_model& chart() {
    static const screen_model drawn = [] {
        machine m;
        any_key_host host;
        attach_console_host(m, host);
        set_bench_person(m, {9, 3, 1943, 0, 0}, {22, 12, 2026, 0, 0});
        show_chart(m);
        return m.display;
    }();
    return drawn;
}

struct terminal_size {
    int columns, rows;
    cell_size cell;
};
constexpr terminal_size SCREEN = {80, 25, {8, 16}};
constexpr terminal_size MAXIMISED = {240, 75, {10, 20}};

// A window as wide as a large screen shows, whose terminal told a sixel
// limit of 8192x8192: the chart as a 3200x1980 sixel image.
constexpr terminal_size WIDE = {320, 100, {10, 20}};
constexpr pixel_limit LARGEST_SIXEL = {8192, 8192};

void picture_in(benchmark::State& state, graphics_mode mode, terminal_size size,
                pixel_limit sixel_limit = UNTOLD_SIXEL_LIMIT) {
    const screen_model& screen = chart();
    const picture_area area = place_picture(size.columns, size.rows, size.cell);
    std::size_t bytes = 0;
    for (auto _ : state) {
        terminal_picture picture;  // nothing shown yet: the whole picture is made
        picture.mode = mode;
        picture.cell = size.cell;
        picture.sixel_limit = sixel_limit;
        const std::string sent = picture_update(picture, screen, area);
        bytes = sent.size();
        benchmark::DoNotOptimize(sent.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_SixelPicture80x25(benchmark::State& state) { picture_in(state, graphics_mode::sixel, SCREEN); }
BENCHMARK(BM_SixelPicture80x25)->Unit(benchmark::kMicrosecond);
void BM_KittyPicture80x25(benchmark::State& state) { picture_in(state, graphics_mode::kitty, SCREEN); }
BENCHMARK(BM_KittyPicture80x25)->Unit(benchmark::kMicrosecond);
// The sixel picture stays within the 1000x1000 pixels xterm draws; kitty's
// fills the whole 2400x1500-pixel area.
void BM_SixelPicture240x75(benchmark::State& state) { picture_in(state, graphics_mode::sixel, MAXIMISED); }
BENCHMARK(BM_SixelPicture240x75)->Unit(benchmark::kMicrosecond);
void BM_KittyPicture240x75(benchmark::State& state) { picture_in(state, graphics_mode::kitty, MAXIMISED); }
BENCHMARK(BM_KittyPicture240x75)->Unit(benchmark::kMicrosecond);

void BM_SixelPicture320x100(benchmark::State& state) {
    picture_in(state, graphics_mode::sixel, WIDE, LARGEST_SIXEL);
}
BENCHMARK(BM_SixelPicture320x100)->Unit(benchmark::kMicrosecond);

// The sixel image of the chart at 320x100, as the program sends it.
std::string sent_sixel_image() {
    terminal_picture picture;
    picture.mode = graphics_mode::sixel;
    picture.cell = WIDE.cell;
    picture.sixel_limit = LARGEST_SIXEL;
    const std::string sent = picture_update(picture, chart(), place_picture(WIDE.columns, WIDE.rows, WIDE.cell));
    const std::size_t start = sent.find("\x1bP");
    return sent.substr(start, sent.find("\x1b\\", start) + 2 - start);
}

// The bare loop for the wide sixel image: the same bytes, made the least
// way. The chart is grown (5 image pixels a framebuffer pixel across, 10
// down), so each band's six rows come from one or two framebuffer rows and
// each run of image columns from one framebuffer column: a band is worked
// out from its framebuffer rows' pixels alone, one look per framebuffer
// column and row, runs counted as they are made, into one output string
// sized once. Every framebuffer pixel of every band is looked at once; no
// image row or column is made at all.
void BM_BareSixelPicture320x100(benchmark::State& state) {
    const std::string wanted = sent_sixel_image();
    const screen_model& screen = chart();
    std::size_t bytes = 0;
    std::string out;
    std::vector<int> run_start(GRAPHICS_WIDTH + 1);
    for (auto _ : state) {
        // Where the image stands and the chart in it, and each framebuffer
        // column's image columns (where its run starts): worked out for
        // each picture, as the program does.
        const picture_area area = sixel_picture_area(place_picture(WIDE.columns, WIDE.rows, WIDE.cell), WIDE.cell,
                                                     LARGEST_SIXEL);
        const int width = area.width;
        const int height = area.height;
        for (int source = 0; source <= GRAPHICS_WIDTH; ++source)
            run_start[static_cast<std::size_t>(source)] =
                area.picture_x + (source * area.picture_width + GRAPHICS_WIDTH - 1) / GRAPHICS_WIDTH;
        out.clear();
        out.reserve(wanted.size());
        out += "\x1bP9;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height) + "#0;2;0;0;0#1;2;100;100;100";
        const auto run = [&](char sixel, int count) {
            if (count >= 4) {
                out += '!';
                out += std::to_string(count);
                out += sixel;
            } else {
                out.append(static_cast<std::size_t>(count), sixel);
            }
        };
        for (int top = 0; top < height; top += 6) {
            const int rows = std::min(6, height - top);
            if (top > 0) out += '-';
            out += "#0";
            run(static_cast<char>('?' + (1 << rows) - 1), width);
            // The band's framebuffer rows, each with the band rows it makes.
            int source_rows[6], masks[6], distinct = 0;
            for (int r = 0; r < rows; ++r) {
                const int j = top + r - area.picture_y;
                if (j < 0 || j >= area.picture_height) continue;
                const int source = j * GRAPHICS_HEIGHT / area.picture_height;
                if (distinct == 0 || source_rows[distinct - 1] != source) {
                    source_rows[distinct] = source;
                    masks[distinct++] = 0;
                }
                masks[distinct - 1] |= 1 << r;
            }
            const std::size_t white_at = out.size();
            out += "$#1";
            char run_sixel = 0;
            int run_length = 0, zeros = area.picture_x;
            bool any = false;
            for (int source = 0; source < GRAPHICS_WIDTH; ++source) {
                int bits = 0;
                for (int k = 0; k < distinct; ++k)
                    if (pixel_at(screen, source, source_rows[k])) bits |= masks[k];
                const int length = run_start[static_cast<std::size_t>(source) + 1] - run_start[static_cast<std::size_t>(source)];
                if (bits == 0) {
                    zeros += length;
                    continue;
                }
                any = true;
                const char sixel = static_cast<char>('?' + bits);
                if (zeros > 0) {
                    if (run_length > 0) run(run_sixel, run_length);
                    run('?', zeros);
                    zeros = 0;
                    run_length = 0;
                    run_sixel = 0;
                }
                if (sixel != run_sixel) {
                    if (run_length > 0) run(run_sixel, run_length);
                    run_sixel = sixel;
                    run_length = 0;
                }
                run_length += length;
            }
            if (run_length > 0) run(run_sixel, run_length);
            if (!any) out.resize(white_at);
        }
        out += "\x1b\\";
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    if (out != wanted) {
        std::size_t at = 0;
        while (at < out.size() && at < wanted.size() && out[at] == wanted[at]) ++at;
        std::fprintf(stderr, "bare %zu bytes, program %zu, first apart at %zu\n", out.size(), wanted.size(), at);
        state.SkipWithError("the bare loop's bytes are not the program's");
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BareSixelPicture320x100)->Unit(benchmark::kMicrosecond);

// The bare loop for kitty's maximised picture: the same pixels grown by
// nearest neighbour straight into packed rows behind their filter bytes,
// deflated at the same zlib level and base64-encoded. It is the least any
// one-bit PNG of that picture costs, since each of its rows has to be made
// and deflated and base64 is what the protocol carries; it leaves out only
// the PNG's few header bytes and the escape sequences around the chunks.
void BM_BareKittyPicture240x75(benchmark::State& state) {
    const screen_model& screen = chart();
    const picture_area area = place_picture(MAXIMISED.columns, MAXIMISED.rows, MAXIMISED.cell);
    const std::size_t row_bytes = (static_cast<std::size_t>(area.width) + 7) / 8 + 1;
    static constexpr char DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string rows(row_bytes * static_cast<std::size_t>(area.height), '\0');
        int last_source_y = -1;
        for (int j = 0; j < area.picture_height; ++j) {
            const int source_y = j * GRAPHICS_HEIGHT / area.picture_height;
            char* row = &rows[row_bytes * static_cast<std::size_t>(area.picture_y + j) + 1];
            // A row grown from the same framebuffer row as the last is a copy.
            if (source_y == last_source_y) {
                std::copy_n(row - row_bytes, row_bytes - 1, row);
                continue;
            }
            last_source_y = source_y;
            for (int i = 0; i < area.picture_width; ++i) {
                const int source_x = i * GRAPHICS_WIDTH / area.picture_width;
                if (pixel_at(screen, source_x, source_y)) {
                    const int x = area.picture_x + i;
                    row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
                }
            }
        }
        uLongf size = compressBound(static_cast<uLong>(rows.size()));
        std::string deflated(size, '\0');
        compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
                  static_cast<uLong>(rows.size()), Z_BEST_SPEED);
        std::string out;
        out.reserve((size + 2) / 3 * 4);
        for (uLongf k = 0; k + 2 < size; k += 3) {
            const unsigned triple = static_cast<unsigned>(static_cast<unsigned char>(deflated[k]) << 16) |
                                    static_cast<unsigned>(static_cast<unsigned char>(deflated[k + 1]) << 8) |
                                    static_cast<unsigned char>(deflated[k + 2]);
            for (int shift = 18; shift >= 0; shift -= 6) out += DIGITS[(triple >> shift) & 63];
        }
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BareKittyPicture240x75)->Unit(benchmark::kMicrosecond);

}  // namespace
