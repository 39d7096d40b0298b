// A real sixel terminal for the tests: a virtual X server (Xvfb), xterm as a
// VT340 on it with the program on a pseudo-terminal, and screenshots of the
// window (xwd) read back pixel by pixel. Waiting is always for something to
// show, within a deadline, never a fixed time alone.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "pictures/picture_layout.h"

inline constexpr double XTERM_DEADLINE_SECONDS = 30.0;

struct screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB
    bool white(int x, int y) const;
    bool red(int x, int y) const;
};

// An xwd file of a 24- or 32-bit TrueColor window; width 0 when unreadable.
screenshot read_xwd(const std::string& bytes);

// One Xvfb with a screen of the given size; display() is "" when none
// could be started (no Xvfb installed, or it failed).
class x_server {
  public:
    x_server(int width, int height);
    ~x_server();
    x_server(const x_server&) = delete;
    x_server& operator=(const x_server&) = delete;
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// Screenshots from take() into `last` until check() holds of one or the
// deadline passes; false when it passed.
template <typename Take, typename Check>
bool screenshots_until(Take take, screenshot& last, Check check, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        last = take();
        if (last.width > 0 && check(last)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// One xterm -ti vt340 window at the screen's corner, with the font
// arguments and geometry given, and the program in it.
class xterm_window {
  public:
    xterm_window(const std::string& display, const std::vector<std::string>& font, const std::string& geometry,
                 const std::filesystem::path& scratch);
    ~xterm_window();
    xterm_window(const xterm_window&) = delete;
    xterm_window& operator=(const xterm_window&) = delete;

    bool started() const { return !window_.empty(); }
    void start_program(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
    // Bytes to the program as if typed; false when they could not be written.
    bool type(const std::string& keys);
    // Bytes to xterm as if the program wrote them (its resize sequence).
    bool write_to_terminal(const std::string& bytes);

    screenshot take() const;
    // Screenshots until check() holds or the deadline passes.
    template <typename Check>
    bool wait_for(Check check, double seconds = XTERM_DEADLINE_SECONDS) {
        return screenshots_until([this] { return take(); }, last, check, seconds);
    }
    // Keeps the last screenshot as an xwd file where the user can look at it.
    void keep_last(const std::filesystem::path& where) const;

    cell_size cell() const;
    int columns() const;
    int rows() const;

    screenshot last;

  private:
    std::string display_;
    std::filesystem::path shot_;
    std::string window_;
    pid_t xterm_pid_ = -1;
    pid_t program_pid_ = -1;
    int master_ = -1;
    int slave_ = -1;
};

// One mlterm window filling an X server of its own, at its top-left corner
// with no scrollbar and no border, the program inside it through
// pty_bridge (mlterm can only start a command): typing goes through the
// bridge's FIFO, screenshots are of the whole X screen.
class mlterm_window {
  public:
    mlterm_window(const std::string& display, const std::string& geometry, const std::filesystem::path& scratch,
                  const std::vector<std::string>& program_and_arguments);
    ~mlterm_window();
    mlterm_window(const mlterm_window&) = delete;
    mlterm_window& operator=(const mlterm_window&) = delete;

    // The terminal's size as the bridge found it; false until it did.
    bool started();
    bool type(const std::string& keys);
    screenshot take() const;
    template <typename Check>
    bool wait_for(Check check, double seconds = XTERM_DEADLINE_SECONDS) {
        return screenshots_until([this] { return take(); }, last, check, seconds);
    }
    void keep_last(const std::filesystem::path& where) const;

    int columns = 0;
    int rows = 0;
    cell_size cell;
    screenshot last;

  private:
    std::string display_;
    std::filesystem::path dir_;
    pid_t mlterm_pid_ = -1;
};

// Whether the first screen (its banners on the PC's red) shows.
bool shows_red_somewhere(const screenshot& shot);
