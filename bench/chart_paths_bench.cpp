// The chart's 64-bit-significand arithmetic on its two paths, and the
// least a whole chart screen costs. BM_CycleChart (charts_bench.cpp) is to
// stay within 1.5x BM_BareChartScreen on either path: run this binary from
// the default build (the x87 path) and from one configured with
// -DZORVANTIC_SOFT_EXTENDED=ON (the integer path, as on arm64).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "charts/extended_steps.h"

namespace {

// Every column of a line across the whole screen, as the pen works it out.
template <class A>
void BM_FullLineHeights(benchmark::State& state) {
    int dy = 37;
    for (auto _ : state) {
        dy = dy == 199 ? -199 : dy + 1;
        const double slope = segment_slope<A>(dy, 639);
        std::int16_t heights[640];
        segment_heights<A>(24, 0, 1, slope, 640, heights);
        benchmark::DoNotOptimize(heights);
    }
    state.SetItemsProcessed(state.iterations() * 640);
}
#if ZORVANTIC_HAS_X87
BENCHMARK(BM_FullLineHeights<x87_extended>);
#endif
BENCHMARK(BM_FullLineHeights<soft_extended>);

// The rows of a compatibility chart's points: 65 days, 3 cycles, 2 people.
template <class A>
void BM_BandRows(benchmark::State& state) {
    double values[390];
    for (int i = 0; i < 390; ++i) values[i] = std::sin(2.0 * std::numbers::pi * (i % 23) / 23.0 + i / 7.0);
    constexpr std::int16_t BASELINES[3] = {24, 64, 104};
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < 390; ++i) sum += scaled_row<A>(values[i], -10.0, BASELINES[i % 3]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 390);
}
#if ZORVANTIC_HAS_X87
BENCHMARK(BM_BandRows<x87_extended>);
#endif
BENCHMARK(BM_BandRows<soft_extended>);

// The least a chart screen costs: what the program draws, in plain code.
// The graphics page and the text grid are cleared as the mode set clears
// them; the header, the legend letters, the cycle labels, the month names
// and the any-key line are put into the text grid and drawn as 8x8 glyphs;
// then for each of the 65 days the three cycle values (a sine each), the
// three curve steps column by column between the day's rows, the three
// baseline dots, a critical bar (8 strokes of 10 rows) on the days that
// have one, the start marker and the month marks. Every step does at least
// the work the program's does for the same pixels, with doubles in place
// of the 64-bit significand, so nothing cheaper draws the same screen.
void BM_BareChartScreen(benchmark::State& state) {
    constexpr int WIDTH = 640;
    constexpr int HEIGHT = 200;
    static std::uint8_t pixels[HEIGHT][WIDTH / 8];
    static std::uint8_t text[25][80][2];
    static std::uint8_t glyphs[256][8];
    for (int c = 0; c < 256; ++c)
        for (int r = 0; r < 8; ++r) glyphs[c][r] = static_cast<std::uint8_t>(c * 37 + r * 11);
    constexpr int PERIODS[3] = {23, 28, 33};
    constexpr int BASELINES[3] = {24, 64, 104};
    const auto set = [](int x, int y) {
        if (x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT)
            pixels[y][x / 8] = static_cast<std::uint8_t>(pixels[y][x / 8] | (0x80 >> (x % 8)));
    };
    const auto put_text = [](const char* s, int column, int row) {
        for (; *s != '\0' && column < 80; ++s, ++column) {
            const auto c = static_cast<std::uint8_t>(*s);
            text[row][column][0] = c;
            text[row][column][1] = 7;
            for (int r = 0; r < 8; ++r) pixels[row * 8 + r][column] = glyphs[c][r];
        }
    };
    const auto stroke = [&](int x, int top, int bottom) {
        for (int y = top; y < bottom; ++y) set(x, y);
    };
    int offset = 0;
    for (auto _ : state) {
        std::memset(pixels, 0, sizeof pixels);
        std::memset(text, 0, sizeof text);
        ++offset;
        put_text("65 days from Mon  1 Jan 1990", 26, 22);
        for (int level = 0; level < 3; ++level) {
            put_text("1", 0, 16 + 2 * level);
            stroke(10, 127 + 16 * level, 137 + 16 * level);
            stroke(11, 127 + 16 * level, 137 + 16 * level);
            put_text("P", 0, 3 + 5 * level);
        }
        int previous[3] = {};
        for (int i = 0; i < 65; ++i) {
            const int x = 9 * i + 30;
            int critical = 0;
            for (int k = 0; k < 3; ++k) {
                const int phase = (7000 + offset + i) % PERIODS[k];
                const double value = std::sin(2.0 * std::numbers::pi * phase / PERIODS[k]);
                const int y = static_cast<int>(value * -10.0 + BASELINES[k]);
                if (phase == 0 || 2 * phase == PERIODS[k]) ++critical;
                if (i > 0) {
                    const double slope = static_cast<double>(y - previous[k]) / 9.0;
                    for (int c = 0; c < 9; ++c) {
                        const int ya = previous[k] + static_cast<int>(c * slope);
                        const int yb = previous[k] + static_cast<int>((c + 1) * slope);
                        for (int r = ya < yb ? ya : yb; r <= (ya < yb ? yb : ya); ++r) set(x - 9 + c, r);
                    }
                }
                previous[k] = y;
                set(x, BASELINES[k]);
            }
            if (critical > 0)
                for (int j = 0; j < 8; ++j) stroke(x + j, 159 - 16 * (critical - 1), 169 - 16 * (critical - 1));
            if (i == 7) stroke(x, 0, 130);
            if ((offset + i) % 30 == 0) {
                stroke(x, 120, 130);
                put_text("Feb", x / 8, 17);
            }
        }
        put_text("Press any key to go on", 29, 24);
        benchmark::DoNotOptimize(pixels);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_BareChartScreen);

}  // namespace
