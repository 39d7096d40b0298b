// Menu entries 1 and 7 drawn whole on the emulated screen, and the curve
// pen alone, with a host that answers every key at once.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "calendar/date.h"
#include "charts/chart.h"
#include "charts/compatibility.h"
#include "charts/pen.h"
#include "console/platform.h"
#include "bench_person.h"
#include "shell/person.h"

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
