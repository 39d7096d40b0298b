// Menu entries 1 and 7 drawn whole on the emulated screen, and the curve
// pen alone, with a host that answers every key at once.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "bench_person.h"
#include "calendar/date.h"
#include "charts/chart.h"
#include "charts/compatibility.h"
#include "charts/pen.h"
#include "console/font.h"
#include "console/platform.h"
#include "machine/machine.h"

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

void set_person(machine& m) {
    set_bench_person(m, {1, 1, 1990, 0, 0}, {8, 3, 1990, 0, 0});
}

void BM_CycleChart(benchmark::State& state) {
    machine m;
    typing_host host;
    attach_console_host(m, host);
    set_person(m);
    for (auto _ : state) {
        show_chart(m);
        benchmark::DoNotOptimize(m.display.pixels);
    }
}
BENCHMARK(BM_CycleChart);

void BM_CompatibilityTest(benchmark::State& state) {
    machine m;
    typing_host host;
    attach_console_host(m, host);
    set_person(m);
    for (auto _ : state) {
        compatibility_test(m, 0);
        benchmark::DoNotOptimize(m.display.pixels);
    }
}
BENCHMARK(BM_CompatibilityTest);

// The least a chart costs: what the chart puts on the screen, each piece
// drawn the plainest way there is, into a screen of the same size.
// - the clear: the mode set blanks the text cells and the pixels;
// - the texts (header, legend letters, cycle labels, month names, the
//   any-key line): each character's cell and its 8x8 glyph from the font;
// - the legend strokes, the start marker and the dotted month lines:
//   pixels set one by one down a column;
// - per day: the three sines, each curve joined to the day before column by
//   column with integer steps, the three baseline dots, and the bar of a
//   critical day (8 columns of 10 pixels);
// - the compatibility test: instead of the header, legend and bars, its
//   prompts (title, the name typed and echoed key by key, the date prompt,
//   the date typed, echoed and read back as three numbers and checked), the
//   second person's dots, the names line and the three percentages.
// Nothing is kept between runs, as the program keeps nothing.
struct bare_screen {
    std::uint8_t chars[TEXT_ROWS][TEXT_COLUMNS];
    std::uint8_t attrs[TEXT_ROWS][TEXT_COLUMNS];
    bool text_written[TEXT_ROWS][TEXT_COLUMNS];
    std::uint8_t pixels[GRAPHICS_HEIGHT][GRAPHICS_ROW_BYTES];
};

void bare_clear(bare_screen& screen) {
    std::memset(screen.chars, ' ', sizeof screen.chars);
    std::memset(screen.attrs, 7, sizeof screen.attrs);
    std::memset(screen.text_written, 0, sizeof screen.text_written);
    std::memset(screen.pixels, 0, sizeof screen.pixels);
}

void bare_text(bare_screen& screen, int row, int column, const char* text) {
    for (; *text != '\0' && column < TEXT_COLUMNS; ++text, ++column) {
        const auto character = static_cast<std::uint8_t>(*text);
        screen.chars[row][column] = character;
        screen.attrs[row][column] = 7;
        screen.text_written[row][column] = true;
        for (int line = 0; line < 8; ++line) screen.pixels[row * 8 + line][column] = FONT_8X8[character][line];
    }
}

void bare_pixel(bare_screen& screen, int x, int y) {
    screen.pixels[y][x / 8] = static_cast<std::uint8_t>(screen.pixels[y][x / 8] | (0x80 >> (x % 8)));
}

void bare_column(bare_screen& screen, int x, int top, int bottom, int step = 1) {
    for (int y = top; y <= bottom; y += step) bare_pixel(screen, x, y);
}

constexpr int PERIODS[3] = {23, 28, 33};
constexpr int BASELINES[3] = {24, 64, 104};

int bare_row(int k, int count) {
    return BASELINES[k] - static_cast<int>(10.0 * std::sin(2.0 * std::numbers::pi * (count % PERIODS[k]) / PERIODS[k]));
}

bool bare_critical(int k, int count) {
    const int phase = count % PERIODS[k];
    return phase == 0 || phase == PERIODS[k] / 2;
}

// The typed prompts of the compatibility test, echoed as the program echoes
// them, and the date read back and checked.
void bare_prompts(bare_screen& screen) {
    bare_clear(screen);
    bare_text(screen, 2, 30, "Compatibility test");
    bare_text(screen, 5, 2, "Second name: ");
    char typed[80] = {};
    const char name[] = "Petr";
    for (std::size_t i = 0; i < sizeof name - 1; ++i) {
        typed[i] = name[i];
        bare_text(screen, 5, static_cast<int>(15 + i), typed + i);
    }
    bare_text(screen, 6, 2, "Second birth date (D/M/Y): ");
    const char date[] = "17/5/70";
    char line[80] = {};
    for (std::size_t i = 0; i < sizeof date - 1; ++i) {
        line[i] = date[i];
        bare_text(screen, 6, static_cast<int>(29 + i), line + i);
    }
    int day = 0, month = 0, year = 0;
    if (std::sscanf(line, "%d/%d/%d", &day, &month, &year) != 3) std::abort();
    if (year < 100) year += 1900;
    constexpr int LENGTHS[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > LENGTHS[month] + (month == 2 && year % 4 == 0)) std::abort();
}

void bare_chart(benchmark::State& state, bool compatibility) {
    static bare_screen screen;
    int offset = 0;
    for (auto _ : state) {
        if (compatibility) bare_prompts(screen);
        bare_clear(screen);
        ++offset;
        char header[80];
        if (!compatibility) {
            std::snprintf(header, sizeof header, "Chart of %d days from %s %2d %s %d", 65, "Mon", 1, "Jan", 1990);
            bare_text(screen, 22, 20, header);
            for (const int x : {10, 11})
                for (const int top : {159, 143, 127}) bare_column(screen, x, top, top + 9);
            for (const int row : {16, 18, 20}) bare_text(screen, row, 0, "1");
        }
        for (const int row : {2, 7, 12}) bare_text(screen, row, 0, "Physical");
        int previous[3] = {};
        for (int i = 0; i < 65; ++i) {
            const int x = 9 * i + 30;
            const int count = 7000 + offset + i;
            if (i == 7)
                for (const int baseline : BASELINES) bare_column(screen, x, baseline - 10, baseline + 10);
            if ((count + 3) % 30 == 0) {
                bare_column(screen, x, 0, 113, 2);
                bare_text(screen, 0, (x + 12) / 8, "Jan");
            }
            int critical = 0;
            for (int k = 0; k < 3; ++k) {
                const int y = bare_row(k, count);
                critical += bare_critical(k, count) ? 1 : 0;
                if (i > 0) {
                    // Column by column from the last point: the rows between.
                    for (int c = 0; c < 9; ++c) {
                        const int ya = previous[k] + (y - previous[k]) * c / 9;
                        const int yb = previous[k] + (y - previous[k]) * (c + 1) / 9;
                        bare_column(screen, x - 9 + c, ya < yb ? ya : yb, ya < yb ? yb : ya);
                    }
                }
                previous[k] = y;
                if (compatibility) bare_pixel(screen, x, bare_row(k, 5000 + offset + i));
                bare_pixel(screen, x, BASELINES[k]);
            }
            if (!compatibility && critical > 0) {
                const int top = critical == 1 ? 159 : critical == 2 ? 143 : 127;
                for (int j = 0; j < 8; ++j) bare_column(screen, x + j, top, top + 9);
            }
        }
        if (compatibility) {
            bare_text(screen, 16, 20, "Ivan and Petr");
            for (int k = 0; k < 3; ++k) {
                std::snprintf(header, sizeof header, "Physical compatibility :   %3d%%", 40 + k);
                bare_text(screen, 17 + k, 23, header);
            }
        }
        bare_text(screen, 24, 26, "Press any key");
        benchmark::DoNotOptimize(screen.pixels);
    }
}

void BM_BareCurveLoopChart(benchmark::State& state) { bare_chart(state, false); }
BENCHMARK(BM_BareCurveLoopChart);

void BM_BareCurveLoopCompatibility(benchmark::State& state) { bare_chart(state, true); }
BENCHMARK(BM_BareCurveLoopCompatibility);

// A steep line across the whole screen height: one run per column.
void BM_PenLine(benchmark::State& state) {
    machine m;
    typing_host host;
    attach_console_host(m, host);
    set_video_mode(m, GRAPHICS_MODE);
    for (auto _ : state) {
        pen_to(m, 0, 30, 0, true);
        pen_to(m, 0, 39, 199, false);
        benchmark::DoNotOptimize(m.display.pixels);
    }
}
BENCHMARK(BM_PenLine);

}  // namespace
