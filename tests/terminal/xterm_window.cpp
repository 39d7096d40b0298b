/*
 * Starts an X server, terminal emulators and the programs in them as child processes, and turns
 * xwd dumps of what they show into pixels. An x_server comes first, because its display string is
 * handed to the window constructors. The servers, emulators and directly started programs go
 * through spawn() and end through stop(), which the destructors call. Each window keeps one dump
 * file that take() overwrites and keep_last() copies, so keep_last() needs an earlier take().
 * Setup failures leave empty state behind, such as an empty display or window id, instead of
 * throwing.
 */
#include "terminal/xterm_window.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstdlib>
#include <sstream>
#include <string_view>

#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

// Everything the child needs is made before fork: the tests run several
// windows from threads, and a child of a threaded process must not allocate.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const std::vector<int>& keep_fds, int terminal_fd = -1) {
    // These pointers borrow the strings in argv, which outlive the call; execvpe needs the null at
    // the end.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The environment as it is, each setting given replacing its name's.
    std::vector<char*> settings;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // The name keeps its '=', so a setting "DISPLAY=:5" replaces "DISPLAY=:0" but leaves
        // "DISPLAY_X=1" alone.
        const std::string_view name = std::string_view(*entry).substr(0, std::string_view(*entry).find('=') + 1);
        bool replaced = false;
        for (const std::string& setting : environment) replaced = replaced || setting.rfind(name, 0) == 0;
        if (!replaced) settings.push_back(*entry);
    }
    for (const std::string& setting : environment) settings.push_back(const_cast<char*>(setting.c_str()));
    settings.push_back(nullptr);
    const pid_t pid = fork();
    // The parent leaves here, and so does a failed fork with -1, which stop() ignores.
    if (pid != 0) return pid;
    if (terminal_fd >= 0) {
        // Only a session leader without a terminal can take one as its controlling terminal, so
        // setsid must come before TIOCSCTTY.
        setsid();
        ioctl(terminal_fd, TIOCSCTTY, 0);
        dup2(terminal_fd, 0);
        dup2(terminal_fd, 1);
    }
    const int null_fd = open("/dev/null", O_RDWR);
    if (terminal_fd < 0) dup2(null_fd, 0);
    if (terminal_fd < 0) dup2(null_fd, 1);
    // Error output is dropped even for a program on a terminal, so it never appears in a
    // screenshot.
    dup2(null_fd, 2);
    // Kept descriptors hold their numbers, which the command lines refer to. The rest must go: a
    // stray copy of a pipe's write end would keep its reader from seeing end of file.
    for (int fd = 3; fd < 1024; ++fd) {
        bool keep = false;
        for (int kept : keep_fds) keep = keep || kept == fd;
        if (!keep) close(fd);
    }
    execvpe(args[0], args.data(), settings.data());
    // _exit skips the exit handlers and stdio buffers copied from the parent.
    _exit(127);
}

// The guard matters because kill() with 0 or -1 signals whole groups of processes. waitpid reaps
// the child, and the reset to -1 makes a second call harmless.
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
        // Waiting in slices of 100 ms lets the loop look at the deadline again while nothing
        // arrives.
        if (poll(&in, 1, 100) <= 0) continue;
        char c;
        // Reading single bytes leaves whatever follows the newline unread. End of file or an error
        // discards a partial line.
        if (read(fd, &c, 1) != 1) break;
        if (c == '\n') return line;
        if (c != '\r') line += c;
    }
    return "";
}

// The casts stop a signed char such as 0xFF from spreading its sign over the higher bytes. The
// caller ensures that at + 3 is inside bytes.
std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
    return (std::uint32_t{static_cast<unsigned char>(bytes[at])} << 24) |
           (std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 8) | static_cast<unsigned char>(bytes[at + 3]);
}

// A partial write counts as failure, though the bytes already written stay written.
bool write_whole(int fd, const std::string& bytes) {
    return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

}  // namespace

bool screenshot::white(int x, int y) const {
    const std::uint32_t p = rgb[static_cast<std::size_t>(y) * width + x];
    return ((p >> 16) & 0xFF) > 128 && ((p >> 8) & 0xFF) > 128 && (p & 0xFF) > 128;
}

// The limits accept darker shades: 0xAA0000 is red, 0xAA5500 is not, as 0x55 is 85. The caller
// keeps x and y inside the picture.
bool screenshot::red(int x, int y) const {
    const std::uint32_t p = rgb[static_cast<std::size_t>(y) * width + x];
    return ((p >> 16) & 0xFF) > 128 && ((p >> 8) & 0xFF) < 64 && (p & 0xFF) < 64;
}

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
    // The pixels follow the header and a colour table of 12 bytes an entry: a 107-byte header and
    // 256 colours put them at 3179.
    const std::size_t data = header_size + colours * 12;
    // 32 bits a pixel; a screen whose root kitty's GL visual shares says 24
    // but keeps four bytes a pixel all the same (its rows tell).
    if (width <= 0 || height <= 0 || (bits_per_pixel != 32 && bits_per_pixel != 24)) return shot;
    // At width 800, rows of 3200 bytes give 4 bytes a pixel and rows of 2400 give 3.
    const std::size_t stride = bytes_per_line >= static_cast<std::uint32_t>(width) * 4 ? 4 : 3;
    // Width and height are set only after this check, so a cut-off file yields width 0.
    if (data + static_cast<std::size_t>(bytes_per_line) * height > bytes.size()) return shot;
    shot.width = width;
    shot.height = height;
    shot.rgb.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = data + static_cast<std::size_t>(y) * bytes_per_line + static_cast<std::size_t>(x) * stride;
            std::uint32_t value = 0;
            for (std::size_t k = 0; k < stride; ++k) {
                // Byte order 0 puts the lowest byte first, so it is read backwards: 56 34 12 00
                // becomes 0x00123456. The mask below drops the fourth byte.
                const auto byte = static_cast<unsigned char>(bytes[at + (byte_order == 0 ? stride - 1 - k : k)]);
                value = (value << 8) | byte;
            }
            shot.rgb[static_cast<std::size_t>(y) * width + x] = value & 0xFFFFFF;
        }
    return shot;
}

x_server::x_server(int width, int height) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return;
    int ready[2];
    if (pipe(ready) != 0) return;
    // With -displayfd the server picks a free display number and writes it once it is ready, so
    // servers started in parallel don't collide.
    pid_ = spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                  std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
                 {}, {ready[1]});
    // With the parent's copy closed, a server that dies ends the read at once instead of after 15
    // seconds.
    close(ready[1]);
    const std::string display = read_line(ready[0], 15.0);
    close(ready[0]);
    if (display.empty()) {
        stop(pid_);
        return;
    }
    display_ = ":" + display;
}

x_server::~x_server() { stop(pid_); }

xterm_window::xterm_window(const std::string& display, const std::vector<std::string>& font,
                           const std::string& geometry, const fs::path& scratch)
    : display_(display), shot_(scratch / "shot.xwd") {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
    // ttyname_r: windows are opened from several threads at once, and
    // ttyname's one buffer is shared by them all.
    char slave_path[256] = {};
    if (ttyname_r(slave_, slave_path, sizeof slave_path) != 0) return;
    const std::string slave_name = slave_path;
    std::vector<std::string> argv = {"xterm", "-ti", "vt340"};
    argv.insert(argv.end(), font.begin(), font.end());
    for (const char* a : {"-b", "0", "-bw", "0", "+sb", "-xrm", "XTerm*allowWindowOps: true", "-geometry"})
        argv.emplace_back(a);
    argv.push_back(geometry + "+0+0");
    // xterm writes its window id first on the pseudo-terminal it is given.
    argv.push_back("-S" + slave_name + "/" + std::to_string(master_));
    // The master descriptor must survive into xterm under the same number, since -S names it.
    xterm_pid_ = spawn(argv, {"DISPLAY=" + display_}, {master_});
    // What xterm writes on the master arrives at the slave. The id has to be taken off before
    // start_program(), or the program would read it as typed input.
    const std::string id = read_line(slave_, XTERM_DEADLINE_SECONDS);
    if (!id.empty()) window_ = "0x" + id;
}

// The constructor may have returned early; pids and descriptors still at -1 are skipped.
xterm_window::~xterm_window() {
    stop(program_pid_);
    stop(xterm_pid_);
    for (int fd : {master_, slave_})
        if (fd >= 0) close(fd);
}

void xterm_window::start_program(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    // One call per window: program_pid_ holds a single pid for the destructor to stop.
    program_pid_ = spawn(argv, environment, {}, slave_);
}

bool xterm_window::type(const std::string& keys) { return write_whole(master_, keys); }

bool xterm_window::write_to_terminal(const std::string& bytes) { return write_whole(slave_, bytes); }

screenshot xterm_window::take() const {
    const std::string command =
        "DISPLAY=" + display_ + " xwd -silent -nobdrs -id " + window_ + " -out '" + shot_.string() + "'";
    // An empty screenshot has width 0, which screenshots_until() takes as a reason to try again.
    if (std::system(command.c_str()) != 0) return {};
    return read_xwd(read_file_text(shot_));
}

void xterm_window::keep_last(const fs::path& where) const {
    std::error_code ignored;
    fs::copy_file(shot_, where, fs::copy_options::overwrite_existing, ignored);
}

cell_size xterm_window::cell() const {
    winsize size = {};
    ioctl(slave_, TIOCGWINSZ, &size);
    // The zeroed size covers a failed ioctl too. Otherwise 800x400 pixels at 80x25 give cells of
    // 10x16.
    if (size.ws_col == 0 || size.ws_row == 0) return {};
    return {size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
}

int xterm_window::columns() const {
    winsize size = {};
    ioctl(slave_, TIOCGWINSZ, &size);
    return size.ws_col;
}

int xterm_window::rows() const {
    winsize size = {};
    ioctl(slave_, TIOCGWINSZ, &size);
    return size.ws_row;
}

mlterm_window::mlterm_window(const std::string& display, const std::string& geometry, const fs::path& scratch,
                             const std::vector<std::string>& program_and_arguments)
    : display_(display), dir_(scratch) {
    const fs::path keys = dir_ / "keys";
    std::error_code ignored;
    // Leftovers of an earlier run must go: mkfifo fails on an existing name, and an old size file
    // would make started() report a stale size.
    fs::remove(keys, ignored);
    fs::remove(dir_ / "size", ignored);
    if (mkfifo(keys.c_str(), 0600) != 0) return;
    // Everything after -e is the command to run, so the bridge, its directory and the program come
    // last.
    std::vector<std::string> argv = {"mlterm", "--sb=false", "--border=0", "-g", geometry + "+0+0", "-e", PTY_BRIDGE,
                                     dir_.string()};
    argv.insert(argv.end(), program_and_arguments.begin(), program_and_arguments.end());
    mlterm_pid_ = spawn(argv, {"DISPLAY=" + display_}, {});
}

mlterm_window::~mlterm_window() { stop(mlterm_pid_); }

bool mlterm_window::started() {
    // Once found, the size is kept and not read again.
    if (columns > 0) return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(XTERM_DEADLINE_SECONDS);
    while (mlterm_pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
        std::istringstream size(read_file_text(dir_ / "size"));
        int x_pixels = 0;
        int y_pixels = 0;
        // The file may be missing or half written, so all four numbers must parse: "80 25 800 400"
        // gives cells of 10x16.
        if (size >> columns >> rows >> x_pixels >> y_pixels && columns > 0 && rows > 0) {
            cell = {x_pixels / columns, y_pixels / rows};
            return true;
        }
        // A partial read may have set columns, which the next call would take for success.
        columns = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

bool mlterm_window::type(const std::string& keys) {
    // Without O_NONBLOCK, opening a FIFO that has no reader would hang; with it the open fails and
    // type() returns false.
    const int fd = open((dir_ / "keys").c_str(), O_WRONLY | O_NONBLOCK);
    if (fd < 0) return false;
    const bool written = write_whole(fd, keys);
    close(fd);
    return written;
}

screenshot mlterm_window::take() const {
    const fs::path shot = dir_ / "shot.xwd";
    const std::string command = "DISPLAY=" + display_ + " xwd -silent -root -out '" + shot.string() + "'";
    if (std::system(command.c_str()) != 0) return {};
    return read_xwd(read_file_text(shot));
}

void mlterm_window::keep_last(const fs::path& where) const {
    std::error_code ignored;
    fs::copy_file(dir_ / "shot.xwd", where, fs::copy_options::overwrite_existing, ignored);
}

// An empty screenshot has no pixels to visit and gives false.
bool shows_red_somewhere(const screenshot& shot) {
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (shot.red(x, y)) return true;
    return false;
}
