// The chart's 64-bit-significand arithmetic on its two paths, side by side.
// The whole charts are measured against their bare loops in
// charts_bench.cpp (BM_CycleChart against BM_BareCurveLoopChart, to stay
// within 1.5x on either path): run the benchmarks from the default build
// (the x87 path) and from one configured with -DZORVANTIC_SOFT_EXTENDED=ON
// (the integer path, as on arm64).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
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

}  // namespace
