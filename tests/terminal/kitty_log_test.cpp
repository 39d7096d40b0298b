// kitty itself under a virtual X server: the program started in it in
// auto mode asks only what kitty understands (XTSMGRAPHICS, sent to a
// terminal that never said it shows sixel, made kitty log a parse error on
// every start) and shows the chart as a kitty picture. Skipped where kitty
// or an X server is missing.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/test_files.h"
#include "terminal/xterm_window.h"

namespace {

namespace fs = std::filesystem;

std::string program() {
    const char* bin = std::getenv("ZORVANTIC_BIN");
    return bin != nullptr ? bin : "";
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// kitty's remote control over its socket: the screen's text, or keys typed.
std::string kitty_remote(const fs::path& socket, const std::string& what) {
    const std::string command = "kitty @ --to unix:" + quoted(socket.string()) + " " + what + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t count = 0;
        while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, count);
        pclose(pipe);
    }
    return out;
}

template <typename Check>
bool within_seconds(double seconds, Check check) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (check()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

int white_pixels(const screenshot& shot) {
    int count = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) count += shot.white(x, y) ? 1 : 0;
    return count;
}

TEST(RealKitty, ItsLogStaysSilentInAutoModeAndTheChartIsAPicture) {
    ASSERT_FALSE(program().empty()) << "ZORVANTIC_BIN must name the program (CTest sets it)";
    if (std::system("command -v kitty >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "kitty is not installed (make test installs it)";
    const x_server x(1000, 700);
    if (x.display().empty()) GTEST_SKIP() << "no X server can be started here (Xvfb, Debian package xvfb)";
    const fs::path dir = scratch_directory("kitty");
    const fs::path socket = dir / "socket";
    const fs::path log = dir / "kitty.log";
    const pid_t kitty = fork();
    if (kitty == 0) {
        const std::string display = x.display();
        setenv("DISPLAY", display.c_str(), 1);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        const std::string listen = "unix:" + socket.string();
        const std::string bin = program();
        execlp("kitty", "kitty", "--config", "NONE", "-o", "allow_remote_control=yes", "--listen-on", listen.c_str(),
               "-o", "remember_window_size=no", "-o", "initial_window_width=80c", "-o", "initial_window_height=25c",
               "env", "LANG=C.UTF-8", bin.c_str(), "--today", "2026-12-22", "--name", "Ivan", "--birth", "1943-03-09",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(kitty, 0);
    const bool menu = within_seconds(30, [&] {
        return kitty_remote(socket, "get-text").find("Zorvantic Version 3.0") != std::string::npos;
    });
    bool picture = false;
    int lit = 0;
    std::string cells;
    if (menu) {
        kitty_remote(socket, "send-text '\\r'");
        // The chart as pixels: thousands of white ones, and none of its
        // texts among the cells (braille would put them there).
        picture = within_seconds(20, [&] {
            const screenshot shot = [&] {
                const std::string command = "DISPLAY=" + x.display() + " xwd -silent -root -out " +
                                            quoted((dir / "shot.xwd").string());
                return std::system(command.c_str()) == 0 ? read_xwd(read_file_text(dir / "shot.xwd")) : screenshot{};
            }();
            lit = white_pixels(shot);
            cells = kitty_remote(socket, "get-text");
            return lit > 2000 && cells.find("Jan") == std::string::npos;
        });
    }
    kill(kitty, SIGTERM);
    waitpid(kitty, nullptr, 0);
    const std::string logged = read_file_text(log);
    fs::remove_all(dir);
    ASSERT_TRUE(menu) << "the program's menu never showed in kitty: " << logged;
    EXPECT_TRUE(picture) << "no kitty picture of the chart: " << lit << " white pixels, the cells:\n" << cells;
    EXPECT_EQ(logged.find("PARSE ERROR"), std::string::npos) << logged;
    EXPECT_EQ(logged, "") << "kitty logged something";
}

}  // namespace
