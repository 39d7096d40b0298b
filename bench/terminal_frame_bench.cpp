// One whole terminal frame, as a key costs it: the screen model drawn into
// curses and sent (to /dev/null) by the real view, next to a bare curses
// loop that sends the same cells already made. The frames alternate
// between two screens so every frame has something to send: the menu with
// the highlight on entry 1 and on entry 2 (one arrow key), and the charts
// of two start dates (a whole screen of braille).
#include <benchmark/benchmark.h>
#include <curses.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "bench_person.h"
#include "charts/chart.h"
#include "console/platform.h"
#include "shell/menu.h"
#include "terminal/terminal_cells.h"
#include "terminal/terminal_colours.h"
#include "terminal/terminal_view.h"

namespace {

class instant_host final : public console_host {
  public:
    key_press wait_key(const screen_model&) override { return {' ', 0x39}; }
    system_date today() override { return {22, 12, 2026}; }
};

// A curses screen of 80x25 writing to /dev/null, as a 256-colour terminal.
class null_terminal {
  public:
    null_terminal() {
        // The frontend's locale: UTF-8 character type only.
        std::setlocale(LC_CTYPE, "C.UTF-8");
        setenv("LINES", "25", 1);
        setenv("COLUMNS", "80", 1);
        output_ = std::fopen("/dev/null", "w");
        input_ = std::fopen("/dev/null", "r");
        screen_ = newterm("xterm-256color", output_, input_);
    }
    ~null_terminal() {
        endwin();
        delscreen(screen_);
        std::fclose(output_);
        std::fclose(input_);
    }
    bool usable() const { return screen_ != nullptr; }

  private:
    std::FILE* output_;
    std::FILE* input_;
    SCREEN* screen_;
};

struct screen_pair {
    screen_model first;
    screen_model second;
};

screen_pair menu_screens() {
    machine m;
    instant_host host;
    attach_console_host(m, host);
    set_bench_person(m, {1, 1, 1990, 0, 0}, {8, 3, 1990, 0, 0});
    set_video_mode(m, TEXT_MODE);
    screen_pair screens;
    draw_menu(m, 0, 0);
    screens.first = m.display;
    draw_menu(m, 0, 1);
    screens.second = m.display;
    return screens;
}

screen_pair chart_screens() {
    machine m;
    instant_host host;
    attach_console_host(m, host);
    screen_pair screens;
    set_bench_person(m, {1, 1, 1990, 0, 0}, {8, 3, 1990, 0, 0});
    show_chart(m);
    screens.first = m.display;
    set_bench_person(m, {1, 1, 1990, 0, 0}, {20, 7, 1991, 0, 0});
    show_chart(m);
    screens.second = m.display;
    return screens;
}

void frame_of(benchmark::State& state, const screen_pair& screens) {
    null_terminal terminal;
    if (!terminal.usable()) {
        state.SkipWithError("no curses screen on /dev/null");
        return;
    }
    terminal_view view;
    start_view(view, true);
    bool first = true;
    for (auto _ : state) {
        show_frame(view, first ? screens.first : screens.second);
        first = !first;
    }
    stop_view(view);
}

// The least a frame can cost: the cells made beforehand (glyph, colour
// pair made once), and of them only the rows that differ from the frame
// before put into a window, then one update. The view too puts only the
// rows that changed, so a loop putting all 25 would do more than it does;
// fewer rows than the changed ones would not show the new screen.
void bare_frame_of(benchmark::State& state, const screen_pair& screens) {
    null_terminal terminal;
    if (!terminal.usable()) {
        state.SkipWithError("no curses screen on /dev/null");
        return;
    }
    start_color();
    static cchar_t cells[2][TEXT_ROWS][TEXT_COLUMNS];
    short pairs[256] = {};
    short next_pair = 1;
    for (int which = 0; which < 2; ++which) {
        const screen_model& screen = which == 0 ? screens.first : screens.second;
        for (int row = 0; row < TEXT_ROWS; ++row)
            for (int column = 0; column < TEXT_COLUMNS; ++column) {
                const std::uint8_t attribute = cell_attribute(screen, row, column);
                if (pairs[attribute] == 0) {
                    const terminal_look look = look_for_attribute(attribute, colour_depth::full);
                    init_pair(next_pair, static_cast<short>(look.foreground), static_cast<short>(look.background));
                    pairs[attribute] = next_pair++;
                }
                const wchar_t text[2] = {static_cast<wchar_t>(cell_glyph(screen, row, column)), L'\0'};
                setcchar(&cells[which][row][column], text, A_NORMAL, pairs[attribute], nullptr);
            }
    }
    // The two screens alternate, so the rows that change are the same each frame.
    int changed[TEXT_ROWS];
    int changed_count = 0;
    for (int row = 0; row < TEXT_ROWS; ++row) {
        bool differs = false;
        for (int column = 0; column < TEXT_COLUMNS && !differs; ++column)
            differs = cell_glyph(screens.first, row, column) != cell_glyph(screens.second, row, column) ||
                      cell_attribute(screens.first, row, column) != cell_attribute(screens.second, row, column);
        if (differs) changed[changed_count++] = row;
    }
    state.counters["rows"] = changed_count;
    WINDOW* window = newwin(TEXT_ROWS, TEXT_COLUMNS, 0, 0);
    // The first frame is whole, as the view's is.
    for (int row = 0; row < TEXT_ROWS; ++row) mvwadd_wchnstr(window, row, 0, cells[1][row], TEXT_COLUMNS);
    wnoutrefresh(window);
    doupdate();
    int which = 0;
    for (auto _ : state) {
        for (int i = 0; i < changed_count; ++i) mvwadd_wchnstr(window, changed[i], 0, cells[which][changed[i]], TEXT_COLUMNS);
        wnoutrefresh(window);
        doupdate();
        which ^= 1;
    }
    delwin(window);
}

void BM_TerminalFrameMenu(benchmark::State& state) { frame_of(state, menu_screens()); }
BENCHMARK(BM_TerminalFrameMenu);

void BM_BareCursesFrameMenu(benchmark::State& state) { bare_frame_of(state, menu_screens()); }
BENCHMARK(BM_BareCursesFrameMenu);

void BM_TerminalFrameChart(benchmark::State& state) { frame_of(state, chart_screens()); }
BENCHMARK(BM_TerminalFrameChart);

void BM_BareCursesFrameChart(benchmark::State& state) { bare_frame_of(state, chart_screens()); }
BENCHMARK(BM_BareCursesFrameChart);

}  // namespace
