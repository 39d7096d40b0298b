// The program's peak memory in the largest window it uses, 2048 columns by
// 1024 rows of 8x16-pixel cells, with a chart shown in each graphics mode:
// the program runs in a pseudo-terminal whose other side answers its
// start-up questions as a terminal of that mode would, and its peak
// resident size (VmHWM) is read when the chart stands. Next to it, the bare
// loop: a curses program of the same size that draws one full frame and
// nothing else. Any program that shows a window through curses holds at
// least that (the three screens of two million cells curses keeps), so it
// is the least the same window can cost.
#include <benchmark/benchmark.h>
#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int ROWS = 1024;
constexpr int COLUMNS = 2048;
constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 16;

// The peak resident size of a process, in KiB, as the kernel counts it.
long peak_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

winsize bound_window() {
    winsize size = {};
    size.ws_row = ROWS;
    size.ws_col = COLUMNS;
    size.ws_xpixel = static_cast<unsigned short>(std::min(COLUMNS * CELL_WIDTH, 65535));
    size.ws_ypixel = static_cast<unsigned short>(std::min(ROWS * CELL_HEIGHT, 65535));
    return size;
}

// Reads what the program writes until it has been quiet for quiet_ms,
// answering its questions as a terminal that shows kitty and sixel
// pictures would.
void read_and_answer(int master, int quiet_ms, std::string& seen) {
    for (;;) {
        pollfd out = {master, POLLIN, 0};
        if (poll(&out, 1, quiet_ms) <= 0) return;
        char buffer[65536];
        const ssize_t count = read(master, buffer, sizeof buffer);
        if (count <= 0) return;
        const std::string now(buffer, static_cast<std::size_t>(count));
        seen += now;
        std::string answer;
        if (now.find("\x1b_Gi=31") != std::string::npos) answer += "\x1b_Gi=31;OK\x1b\\";
        if (now.find("\x1b[?2;1S") != std::string::npos) answer += "\x1b[?2;0;20000;20000S";
        if (now.find("\x1b[c") != std::string::npos) answer += "\x1b[?62;4c";
        if (!answer.empty() && write(master, answer.data(), answer.size()) < 0) return;
    }
}

void type(int master, const char* bytes) {
    if (write(master, bytes, std::char_traits<char>::length(bytes)) < 0) std::abort();
}

// The program in the window at the bound, on the menu, then on the chart:
// its peak then. Ctrl-C ends it.
long program_peak_kib(const char* mode) {
    winsize size = bound_window();
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LINES");
        unsetenv("COLUMNS");
        unsetenv("TMUX");
        unsetenv("STY");
        execl(ZORVANTIC_PROGRAM, "zorvantic", "--today", "2026-12-22", "--name", "Ivan", "--birth", "1/1/90",
              "--graphics", mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string seen;
    read_and_answer(master, 1000, seen);
    type(master, "\r");
    read_and_answer(master, 1000, seen);
    const long peak = peak_kib(child);
    type(master, "\x03");
    read_and_answer(master, 300, seen);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(master);
    const bool picture = seen.find(std::string(mode) == "kitty" ? "\x1b_Ga=T" : "\x1bP") != std::string::npos;
    return std::string(mode) == "braille" || picture ? peak : -1;
}

// The bare loop: curses at the same size, one frame of every cell drawn.
long bare_curses_peak_kib() {
    winsize size = bound_window();
    int master = -1;
    int report[2];
    if (pipe(report) != 0) return -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child == 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
        SCREEN* screen = newterm("xterm-256color", stdout, stdin);
        if (screen == nullptr) _exit(1);
        for (int row = 0; row < LINES; ++row) {
            move(row, 0);
            for (int column = 0; column < COLS; ++column) addch(static_cast<chtype>('a' + (row + column) % 26));
        }
        refresh();
        const std::string peak = std::to_string(peak_kib(getpid()));
        if (write(report[1], peak.data(), peak.size()) < 0) _exit(1);
        endwin();
        _exit(0);
    }
    close(report[1]);
    std::string seen;
    std::string peak;
    // The terminal's side is read while the report is awaited: a frame of
    // two million cells fills the pseudo-terminal long before it is drawn.
    for (;;) {
        pollfd both[2] = {{master, POLLIN, 0}, {report[0], POLLIN, 0}};
        if (poll(both, 2, 5000) <= 0) break;
        if (both[0].revents != 0) {
            char buffer[65536];
            if (read(master, buffer, sizeof buffer) <= 0) both[0].fd = -1;
        }
        if (both[1].revents != 0) {
            char buffer[32];
            const ssize_t count = read(report[0], buffer, sizeof buffer);
            if (count <= 0) break;
            peak.append(buffer, static_cast<std::size_t>(count));
        }
    }
    waitpid(child, nullptr, 0);
    close(report[0]);
    close(master);
    return peak.empty() ? -1 : std::strtol(peak.c_str(), nullptr, 10);
}

void report(benchmark::State& state, long kib) {
    if (kib < 0) state.SkipWithError("the run did not reach its chart");
    state.counters["peak_MB"] = static_cast<double>(kib) * 1024 / 1e6;
}

void BM_PeakAtTheBoundKitty(benchmark::State& state) {
    for (auto _ : state) report(state, program_peak_kib("kitty"));
}
void BM_PeakAtTheBoundSixel(benchmark::State& state) {
    for (auto _ : state) report(state, program_peak_kib("sixel"));
}
void BM_PeakAtTheBoundBraille(benchmark::State& state) {
    for (auto _ : state) report(state, program_peak_kib("braille"));
}
void BM_BareCursesFrameAtTheBound(benchmark::State& state) {
    for (auto _ : state) report(state, bare_curses_peak_kib());
}

}  // namespace

BENCHMARK(BM_PeakAtTheBoundKitty)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakAtTheBoundSixel)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakAtTheBoundBraille)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCursesFrameAtTheBound)->Iterations(1)->Unit(benchmark::kMillisecond);
