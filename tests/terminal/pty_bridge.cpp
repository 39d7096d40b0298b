// Runs a program on a pseudo-terminal of its own inside a terminal that
// can only start a command (mlterm -e), so a test can type into it: what
// the program writes goes to the terminal, what the terminal sends (keys,
// answers) goes to the program, and so do the bytes written into DIR/keys,
// a FIFO the test made. DIR/size gets "columns rows xpixels ypixels" of
// the terminal once the program is started.
//   pty_bridge DIR PROGRAM [ARGUMENT...]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

bool copy(int from, int to) {
    char buffer[4096];
    const ssize_t count = read(from, buffer, sizeof buffer);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (count <= 0) return false;
    for (ssize_t at = 0; at < count;) {
        const ssize_t written = write(to, buffer + at, static_cast<std::size_t>(count - at));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        at += written;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string dir = argv[1];
    winsize size = {};
    ioctl(STDIN_FILENO, TIOCGWINSZ, &size);
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return 2;
    const int keys = open((dir + "/keys").c_str(), O_RDWR | O_NONBLOCK);
    if (keys < 0) return 2;
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        dup2(slave, 0);
        dup2(slave, 1);
        const int errors = open((dir + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(errors, 2);
        for (int fd = 3; fd < 256; ++fd) close(fd);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    close(slave);
    if (FILE* out = std::fopen((dir + "/size").c_str(), "w")) {
        std::fprintf(out, "%d %d %d %d\n", size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel);
        std::fclose(out);
    }
    termios raw = {};
    tcgetattr(STDIN_FILENO, &raw);
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    for (;;) {
        pollfd watched[3] = {{master, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}, {keys, POLLIN, 0}};
        if (poll(watched, 3, -1) < 0) {
            if (errno == EINTR) continue;
            return 2;
        }
        if ((watched[0].revents & (POLLIN | POLLHUP)) != 0 && !copy(master, STDOUT_FILENO)) return 0;
        if ((watched[1].revents & POLLIN) != 0 && !copy(STDIN_FILENO, master)) return 0;
        if ((watched[2].revents & POLLIN) != 0) copy(keys, master);
    }
}
