// The day walks behind menu entries 2, 3 and 4: the walks alone, and the
// whole features drawing on the emulated screen with a host that answers
// every key at once.
#include <benchmark/benchmark.h>

#include "bench_person.h"
#include "calendar/date.h"
#include "console/platform.h"
#include "lists/critical_day_table.h"
#include "lists/critical_days.h"
#include "lists/day_walk.h"
#include "lists/next_triple.h"
#include "lists/triple_search.h"
#include "machine/machine.h"

namespace {

class instant_host final : public console_host {
  public:
    // The same key comes back on each call with no state and no waiting, so a screen that pauses
    // for a key adds only the call itself to the timing.
    key_press wait_key(const screen_model&) override { return {' ', 0x39}; }
    // A fixed date keeps the runs independent of the machine's clock.
    system_date today() override { return {22, 12, 2026}; }
};

// Start one day after birth: the next triple day is 7210 days away, the
// longest search there is.
void set_worst_case_person(machine& m) {
    set_bench_person(m, {1, 1, 1990, 0, 0}, {2, 1, 1990, 0, 0});
}

// Takes the weekday stored by set_bench_person, so the person must be set before this is called.
day_walk walk_from_start(const machine& m) { return walk_from(m.person.birth, m.person.start, m.person.start_wday); }

void BM_CriticalDayWalk2000Days(benchmark::State& state) {
    machine m;
    set_worst_case_person(m);
    critical_day_table table;
    for (auto _ : state) {
        // The walk is built anew in each pass, inside the timing, so each pass starts from the
        // same day; the table is constructed once, outside it.
        collect_critical_days(walk_from_start(m), 2000, 2, table);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_CriticalDayWalk2000Days);

void BM_CriticalDayWalk200Days(benchmark::State& state) {
    machine m;
    set_worst_case_person(m);
    critical_day_table table;
    for (auto _ : state) {
        collect_critical_days(walk_from_start(m), 200, 1, table);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_CriticalDayWalk200Days);

void BM_NextTripleSearch7210Days(benchmark::State& state) {
    machine m;
    set_worst_case_person(m);
    for (auto _ : state) {
        // Declared inside the loop so that no pass continues from where the last search left its
        // walk.
        day_walk walk = walk_from_start(m);
        int years = 0;
        // The callback ignores its argument and only counts its calls; handing the count to
        // DoNotOptimize below keeps that work from being dropped.
        const day_walk found = search_next_triple(walk, [&years](std::int32_t) { ++years; });
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(years);
    }
}
BENCHMARK(BM_NextTripleSearch7210Days);

void BM_DoublyCriticalListScreen(benchmark::State& state) {
    machine m;
    instant_host host;
    attach_console_host(m, host);
    set_worst_case_person(m);
    for (auto _ : state) list_critical_days(m, 0, list_type::doubly_critical_days);
}
BENCHMARK(BM_DoublyCriticalListScreen);

void BM_NextTripleScreenWorstCase(benchmark::State& state) {
    machine m;
    instant_host host;
    // The host is attached before the timed loop, which then reuses one machine: each pass draws
    // over the state left by the one before.
    attach_console_host(m, host);
    set_worst_case_person(m);
    for (auto _ : state) find_next_triple(m, 0);
}
BENCHMARK(BM_NextTripleScreenWorstCase);

}  // namespace
