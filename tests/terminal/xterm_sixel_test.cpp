// A real sixel terminal: xterm as a VT340 under a virtual X server, the
// program inside it on a pseudo-terminal, and screenshots of the window
// (xwd) compared with the chart the system draws, scaled as the frontend
// scales it. Waits for the picture, never for a fixed time alone; skipped
// only where no X server can be started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "pictures/picture_layout.h"
#include "pictures/picture_test_support.h"
#include "pictures/terminal_picture.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
constexpr double DEADLINE_SECONDS = 30.0;

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const std::vector<int>& keep_fds, int terminal_fd = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (terminal_fd >= 0) {
        setsid();
        ioctl(terminal_fd, TIOCSCTTY, 0);
        dup2(terminal_fd, 0);
        dup2(terminal_fd, 1);
    }
    const int null_fd = open("/dev/null", O_RDWR);
    if (terminal_fd < 0) dup2(null_fd, 0);
    if (terminal_fd < 0) dup2(null_fd, 1);
    dup2(null_fd, 2);
    for (int fd = 3; fd < 1024; ++fd) {
        bool keep = false;
        for (int kept : keep_fds) keep = keep || kept == fd;
        if (!keep) close(fd);
    }
    for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

void stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// Reads a line from fd within the deadline; "" when none came.
std::string read_line(int fd, double seconds) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd in = {fd, POLLIN, 0};
        if (poll(&in, 1, 100) <= 0) continue;
        char c;
        if (read(fd, &c, 1) != 1) break;
        if (c == '\n') return line;
        if (c != '\r') line += c;
    }
    return "";
}

struct screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB
    bool white(int x, int y) const {
        const std::uint32_t p = rgb[static_cast<std::size_t>(y) * width + x];
        return ((p >> 16) & 0xFF) > 128 && ((p >> 8) & 0xFF) > 128 && (p & 0xFF) > 128;
    }
    bool red(int x, int y) const {
        const std::uint32_t p = rgb[static_cast<std::size_t>(y) * width + x];
        return ((p >> 16) & 0xFF) > 128 && ((p >> 8) & 0xFF) < 64 && (p & 0xFF) < 64;
    }
};

std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
    return (std::uint32_t{static_cast<unsigned char>(bytes[at])} << 24) |
           (std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 8) | static_cast<unsigned char>(bytes[at + 3]);
}

// An xwd file of a 24- or 32-bit TrueColor window.
screenshot read_xwd(const std::string& bytes) {
    screenshot shot;
    if (bytes.size() < 100) return shot;
    const std::uint32_t header_size = big_endian(bytes, 0);
    const int width = static_cast<int>(big_endian(bytes, 16));
    const int height = static_cast<int>(big_endian(bytes, 20));
    const std::uint32_t byte_order = big_endian(bytes, 28);
    const std::uint32_t bits_per_pixel = big_endian(bytes, 44);
    const std::uint32_t bytes_per_line = big_endian(bytes, 48);
    const std::uint32_t colours = big_endian(bytes, 76);
    const std::size_t data = header_size + colours * 12;
    if (bits_per_pixel != 32 || data + static_cast<std::size_t>(bytes_per_line) * height > bytes.size()) return shot;
    shot.width = width;
    shot.height = height;
    shot.rgb.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = data + static_cast<std::size_t>(y) * bytes_per_line + static_cast<std::size_t>(x) * 4;
            std::uint32_t value = 0;
            for (int k = 0; k < 4; ++k) {
                const auto byte = static_cast<unsigned char>(bytes[at + (byte_order == 0 ? 3 - k : k)]);
                value = (value << 8) | byte;
            }
            shot.rgb[static_cast<std::size_t>(y) * width + x] = value & 0xFFFFFF;
        }
    return shot;
}

class XtermSixel : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* bin = std::getenv("ZORVANTIC_BIN");
        ASSERT_NE(bin, nullptr) << "ZORVANTIC_BIN must name the program (CTest sets it)";
        program_ = bin;
        dir_ = scratch_directory("xterm");
        start_x_server();
    }

    void TearDown() override {
        stop(program_pid_);
        stop(xterm_pid_);
        stop(x_pid_);
        for (int fd : {master_, slave_})
            if (fd >= 0) close(fd);
        fs::remove_all(dir_);
    }

    void start_x_server() {
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "no X server can be started here (no Xvfb; Debian package xvfb): the real sixel "
                            "terminal test does not run";
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        x_pid_ = spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                        "tcp"},
                       {}, {ready[1]});
        close(ready[1]);
        const std::string display = read_line(ready[0], 15.0);
        close(ready[0]);
        if (display.empty()) {
            stop(x_pid_);
            GTEST_SKIP() << "no X server could be started (Xvfb from the xvfb package): the real sixel terminal "
                            "test does not run here";
        }
        display_ = ":" + display;
    }

    // xterm on the master side of a new pseudo-terminal; its window id, which
    // it writes there first, is read off the slave side.
    void start_xterm(const std::string& geometry) {
        ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
        const std::string slave_name = ttyname(slave_);
        xterm_pid_ = spawn({"xterm", "-ti", "vt340", "-fn", "fixed", "-b", "0", "-bw", "0", "+sb", "-geometry", geometry,
                            "-xrm", "XTerm*allowWindowOps: true", "-S" + slave_name + "/" + std::to_string(master_)},
                           {"DISPLAY=" + display_}, {master_});
        const std::string id = read_line(slave_, DEADLINE_SECONDS);
        ASSERT_FALSE(id.empty()) << "xterm did not start";
        window_ = "0x" + id;
    }

    void start_program() {
        program_pid_ = spawn({program_, "--today", "2026-12-22"}, {"TERM=xterm", "LANG=C.UTF-8"}, {}, slave_);
    }

    screenshot take() {
        const fs::path file = dir_ / "shot.xwd";
        const std::string command = "DISPLAY=" + display_ + " xwd -silent -nobdrs -id " + window_ + " -out '" + file.string() + "'";
        if (std::system(command.c_str()) != 0) return {};
        return read_xwd(read_file_text(file));
    }

    // Screenshots until check() holds or the deadline passes.
    template <typename Check>
    bool wait_for_window(Check check) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(DEADLINE_SECONDS);
        while (std::chrono::steady_clock::now() < deadline) {
            last_ = take();
            if (last_.width > 0 && check(last_)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    cell_size cell() const {
        winsize size = {};
        ioctl(slave_, TIOCGWINSZ, &size);
        return {size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
    }

    int columns() const {
        winsize size = {};
        ioctl(slave_, TIOCGWINSZ, &size);
        return size.ws_col;
    }

    int rows() const {
        winsize size = {};
        ioctl(slave_, TIOCGWINSZ, &size);
        return size.ws_row;
    }

    // Pixels of the window that differ from the chart scaled into the area;
    // the sixel image stands at its first cell.
    int wrong_pixels(const screenshot& shot, const picture_area& placed, cell_size c) const {
        const picture_area area = sixel_picture_area(placed, c);
        const int left = area.column * c.width;
        const int top = area.row * c.height;
        if (shot.width < left + area.width || shot.height < top + area.height) return area.width * area.height;
        int wrong = 0;
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x)
                if (shot.white(left + x, top + y) != expected_lit(chart_, area, 0, 0, x, y)) ++wrong;
        return wrong;
    }

    std::string program_;
    fs::path dir_;
    std::string display_;
    std::string window_;
    pid_t x_pid_ = -1;
    pid_t xterm_pid_ = -1;
    pid_t program_pid_ = -1;
    int master_ = -1;
    int slave_ = -1;
    screenshot last_;
    screen_model chart_ = chart_screen();
};

TEST_F(XtermSixel, ChartIsTheExactPictureAndGrowsWithTheWindow) {
    start_xterm("80x25+0+0");
    start_program();
    // The start-up banners on the PC's red: the probe is over, keys count.
    ASSERT_TRUE(wait_for_window([](const screenshot& shot) {
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x)
                if (shot.red(x, y)) return true;
        return false;
    })) << "the program's first screen did not appear";
    ASSERT_EQ(write(master_, "Ivan\r9/3/43\r\r", 14), 14);
    const cell_size c = cell();
    ASSERT_GT(c.width, 0) << "xterm tells the window's pixels";
    // The menu: its first entry highlighted on red in row 7.
    ASSERT_TRUE(wait_for_window([&](const screenshot& shot) {
        return shot.height > 8 * c.height && shot.red(30 * c.width, 7 * c.height + c.height / 2);
    })) << "the menu did not appear";
    ASSERT_EQ(write(master_, "\r", 1), 1);

    picture_area area = place_picture(columns(), rows(), c);
    const bool exact = wait_for_window([&](const screenshot& shot) { return wrong_pixels(shot, area, c) == 0; });
    if (!exact && std::getenv("KEEP_SHOT")) fs::copy_file(dir_ / "shot.xwd", std::getenv("KEEP_SHOT"), fs::copy_options::overwrite_existing);
    EXPECT_TRUE(exact) << wrong_pixels(last_, area, c) << " of " << area.width * area.height
                       << " pixels differ from the chart scaled to " << area.width << "x" << area.height;

    // The window made larger (xterm's own resize sequence, as a user dragging
    // it would): the chart grows to the largest area of the screen's shape.
    const char resize[] = "\x1b[8;52;170t";
    ASSERT_EQ(write(slave_, resize, sizeof resize - 1), static_cast<ssize_t>(sizeof resize - 1));
    ASSERT_TRUE(wait_for_window([&](const screenshot&) { return columns() == 170 && rows() == 52; }))
        << "xterm did not resize";
    area = place_picture(170, 52, cell());
    EXPECT_EQ(area.cells_across, 160);
    const bool grown = wait_for_window([&](const screenshot& shot) { return wrong_pixels(shot, area, cell()) == 0; });
    EXPECT_TRUE(grown) << wrong_pixels(last_, area, cell()) << " of " << area.width * area.height
                       << " pixels differ from the chart scaled to " << area.width << "x" << area.height;
}

}  // namespace
