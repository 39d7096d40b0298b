// Menu entries 1 and 7 drawn whole on the emulated screen, and the curve
// pen alone, with a host that answers every key at once.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "bench_person.h"
#include "calendar/date.h"
#include "charts/chart.h"
#include "charts/compatibility.h"
#include "charts/pen.h"
#include "console/platform.h"
#include "person/person.h"

namespace {

// Types the second person's name and birth date, then any key, over and over.
class typing_host final : public console_host {
  public:
    key_press wait_key(const screen_model&) override {
        static constexpr char KEYS[] = "Petr\r17/5/70\r ";
        const char key = KEYS[next_];
        next_ = (next_ + 1) % (sizeof KEYS - 1);
        return {static_cast<std::uint8_t>(key), 0};
    }
    system_date today() override { return {22, 12, 2026}; }

  private:
    std::size_t next_ = 0;
};

void set_person() {
    set_bench_person({1, 1, 1990, 0, 0}, {8, 3, 1990, 0, 0});
}

void BM_CycleChart(benchmark::State& state) {
    typing_host host;
    attach_console_host(host);
    set_person();
    for (auto _ : state) {
        show_chart();
        benchmark::DoNotOptimize(current_screen().pixels);
    }
}
BENCHMARK(BM_CycleChart);

void BM_CompatibilityTest(benchmark::State& state) {
    typing_host host;
    attach_console_host(host);
    set_person();
    for (auto _ : state) {
        compatibility_test(0);
        benchmark::DoNotOptimize(current_screen().pixels);
    }
}
BENCHMARK(BM_CompatibilityTest);

// The least a chart costs: the same curves (65 days, 3 cycles, a line from
// each day's point to the next, 9 columns on) drawn with doubles and
// integer steps into a framebuffer of the same size, which is cleared
// first as the mode set clears the screen. second_person: the
// compatibility test's second set of points, drawn as dots.
void bare_curves(benchmark::State& state, bool second_person) {
    static std::uint8_t pixels[GRAPHICS_HEIGHT][GRAPHICS_ROW_BYTES];
    constexpr int PERIODS[3] = {23, 28, 33};
    constexpr int BASELINES[3] = {24, 64, 104};
    const auto set = [](int x, int y) { pixels[y][x / 8] = static_cast<std::uint8_t>(pixels[y][x / 8] | (0x80 >> (x % 8))); };
    const auto row_of = [&](int k, int count) {
        return BASELINES[k] - static_cast<int>(10.0 * std::sin(2.0 * std::numbers::pi * (count % PERIODS[k]) / PERIODS[k]));
    };
    int offset = 0;
    for (auto _ : state) {
        std::memset(pixels, 0, sizeof pixels);
        ++offset;
        int previous[3] = {};
        for (int i = 0; i < 65; ++i) {
            const int x = 9 * i + 30;
            for (int k = 0; k < 3; ++k) {
                const int y = row_of(k, 7000 + offset + i);
                if (i > 0) {
                    // Column by column from the last point: the rows between.
                    for (int c = 0; c < 9; ++c) {
                        const int ya = previous[k] + (y - previous[k]) * c / 9;
                        const int yb = previous[k] + (y - previous[k]) * (c + 1) / 9;
                        for (int r = ya < yb ? ya : yb; r <= (ya < yb ? yb : ya); ++r) set(x - 9 + c, r);
                    }
                }
                previous[k] = y;
                if (second_person) set(x, row_of(k, 5000 + offset + i));
            }
        }
        benchmark::DoNotOptimize(pixels);
    }
}

void BM_BareCurveLoopChart(benchmark::State& state) { bare_curves(state, false); }
BENCHMARK(BM_BareCurveLoopChart);

void BM_BareCurveLoopCompatibility(benchmark::State& state) { bare_curves(state, true); }
BENCHMARK(BM_BareCurveLoopCompatibility);

// A steep line across the whole screen height: one run per column.
void BM_PenLine(benchmark::State& state) {
    typing_host host;
    attach_console_host(host);
    set_video_mode(GRAPHICS_MODE);
    for (auto _ : state) {
        pen_to(0, 30, 0, 1);
        pen_to(0, 39, 199, 0);
        benchmark::DoNotOptimize(current_screen().pixels);
    }
}
BENCHMARK(BM_PenLine);

}  // namespace
