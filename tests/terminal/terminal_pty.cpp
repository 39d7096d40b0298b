/*
 * Runs a program on the far side of a pseudo-terminal and feeds what it writes into a libvterm
 * screen that can be queried cell by cell. start() forks twice: a session leader plays the shell,
 * and its child becomes the program. pump() then moves output into the emulator and the emulator's
 * answers back, and the waiting methods call it repeatedly, except wait_exit_unread(), which
 * leaves the output unread on purpose. The slave side stays open here until destruction, so the
 * modes can still be read after the program has gone.
 */
#include "terminal/terminal_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace {

using steady = std::chrono::steady_clock;

// Each prefix but the last ends in '=', so TERM= drops TERM yet keeps a variable such as TERMINFO;
// LC_ has none and drops the whole family.
bool inherited_variable_kept(const char* entry) {
    const std::string_view variable(entry);
    for (std::string_view dropped : {"TERM=", "LANG=", "LINES=", "COLUMNS=", "LC_"})
        if (variable.substr(0, dropped.size()) == dropped) return false;
    return true;
}

// The lead byte's high bits give the sequence length, and each later byte carries six bits. U+0416
// takes the second branch: 0x416 >> 6 is 0x10, giving 0xD0, and 0x416 & 0x3F is 0x16, giving 0x96.
void append_utf8(std::string& out, std::uint32_t code_point) {
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code_point >> 18));
        out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

// The idx member of the colour union means something only when the type says indexed, hence the
// check before reading it.
int colour_index(const VTermColor& colour) {
    return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -1;
}

// What a job-control shell does for a command, in the child that leads the
// pseudo-terminal's session: the program gets a process group of its own
// in the terminal's foreground, so that a stop signal really stops it (the
// kernel does not stop a process group that no shell could continue).
// The child then ends the way the program did.
[[noreturn]] void run_as_job(char* const* argv, char* const* environment, int pid_fd) {
    // Once the program's group is in the foreground, the leader is in the background, where
    // tcsetpgrp() would raise SIGTTOU and stop it. The fork inherits the ignored signal, which
    // also covers the program's own call.
    signal(SIGTTOU, SIG_IGN);
    const pid_t program = fork();
    if (program == 0) {
        setpgid(0, 0);
        tcsetpgrp(STDIN_FILENO, getpid());
        // An ignored signal stays ignored across execve(), so the default must be put back for the
        // program.
        signal(SIGTTOU, SIG_DFL);
        execve(argv[0], argv, environment);
        _exit(127);
    }
    if (program < 0) _exit(127);
    // Parent and child both set the group and the foreground, so neither depends on which of them
    // runs first after the fork.
    setpgid(program, program);
    tcsetpgrp(STDIN_FILENO, program);
    // Sent only after the group is set up, so when start() has read the pid, signals to the
    // program or its group already have a target.
    [[maybe_unused]] const ssize_t written = write(pid_fd, &program, sizeof program);
    close(pid_fd);
    int status = 0;
    // Without WUNTRACED a stopped program does not end this wait; the leader stays until the
    // program really ends.
    while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
    // The program died of a signal, so the leader dies of the same one and the test's waitpid()
    // sees WIFSIGNALED, not an exit code. The signal needs its default action and must be
    // unblocked for that. The last _exit() serves a signal that did not kill, for example 128 + 15
    // = 143.
    const int signal_number = WTERMSIG(status);
    signal(signal_number, SIG_DFL);
    sigset_t just_that;
    sigemptyset(&just_that);
    sigaddset(&just_that, signal_number);
    sigprocmask(SIG_UNBLOCK, &just_that, nullptr);
    kill(getpid(), signal_number);
    _exit(128 + signal_number);
}

}  // namespace

pty_terminal::pty_terminal(int rows, int columns) : rows_(rows), columns_(columns) {
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    // libvterm keeps pointers to callbacks_ and to this object, so neither may move while vt_
    // lives; copying is deleted in the class.
    callbacks_.settermprop = on_termprop;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

pty_terminal::~pty_terminal() {
    // A recorded exit status means the leader was already reaped and its pid may belong to another
    // process, so nothing is signalled then. SIGKILL also ends a program that is stopped.
    if (child_ > 0 && !exit_status_) {
        if (program_ > 0) kill(program_, SIGKILL);
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    for (int fd : {master_, slave_, error_pipe_})
        if (fd >= 0) close(fd);
    vterm_free(vt_);
}

int pty_terminal::on_termprop(VTermProp property, VTermValue* value, void* self) {
    auto* terminal = static_cast<pty_terminal*>(self);
    if (property == VTERM_PROP_CURSORVISIBLE) terminal->cursor_visible_ = value->boolean != 0;
    if (property == VTERM_PROP_ALTSCREEN) terminal->alternate_screen_ = value->boolean != 0;
    return 1;
}

void pty_terminal::start(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    winsize size = {};
    // A size given to report_size() before the start wins over the emulator's; zero means none was
    // given.
    size.ws_row = static_cast<unsigned short>(reported_rows_ > 0 ? reported_rows_ : rows_);
    size.ws_col = static_cast<unsigned short>(reported_columns_ > 0 ? reported_columns_ : columns_);
    size.ws_xpixel = static_cast<unsigned short>(pixel_width_);
    size.ws_ypixel = static_cast<unsigned short>(pixel_height_);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
    // Taken before the fork, so nothing the program does can colour the baseline.
    tcgetattr(slave_, &modes_at_start_);
    int error_fds[2];
    if (pipe(error_fds) != 0) throw std::runtime_error("pipe failed");

    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (inherited_variable_kept(*entry)) variables.emplace_back(*entry);
    variables.insert(variables.end(), environment.begin(), environment.end());
    // Pointers are collected only once the strings are all in place: growing the vector later
    // could move them and leave the pointers dangling. All of this is built before the fork, so
    // the child need not allocate.
    std::vector<char*> env_pointers;
    for (std::string& variable : variables) env_pointers.push_back(variable.data());
    env_pointers.push_back(nullptr);
    std::vector<std::string> arguments = argv;
    std::vector<char*> arg_pointers;
    for (std::string& argument : arguments) arg_pointers.push_back(argument.data());
    arg_pointers.push_back(nullptr);

    int pid_fds[2];
    if (pipe(pid_fds) != 0) throw std::runtime_error("pipe failed");
    child_ = fork();
    if (child_ < 0) throw std::runtime_error("fork failed");
    if (child_ == 0) {
        close(master_);
        close(error_fds[0]);
        close(pid_fds[0]);
        // A crash test must not leave a core file behind.
        const rlimit no_core = {0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        // login_tty() starts a new session, makes the slave its controlling terminal and puts it
        // on descriptors 0, 1 and 2. Standard error must therefore be redirected to the pipe
        // afterwards, or it would be overwritten.
        if (login_tty(slave_) != 0) _exit(127);
        dup2(error_fds[1], STDERR_FILENO);
        close(error_fds[1]);
        run_as_job(arg_pointers.data(), env_pointers.data(), pid_fds[1]);
    }
    // With this copy closed, the read below returns end of file instead of hanging if the leader
    // dies before it sends a pid; program_ is then -1.
    close(pid_fds[1]);
    pid_t program = -1;
    if (read(pid_fds[0], &program, sizeof program) != static_cast<ssize_t>(sizeof program)) program = -1;
    close(pid_fds[0]);
    program_ = program;
    close(error_fds[1]);
    error_pipe_ = error_fds[0];
    // pump() reads until nothing is left, which on a blocking descriptor would hang after the last
    // byte.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    fcntl(error_pipe_, F_SETFL, fcntl(error_pipe_, F_GETFL) | O_NONBLOCK);
}

// Only bytes from the master count as output: a timeout, a poll error or a wake-up for standard
// error alone returns false.
bool pty_terminal::pump(int timeout_ms) {
    pollfd watched[2] = {{master_, POLLIN, 0}, {error_pipe_, POLLIN, 0}};
    if (poll(watched, 2, timeout_ms) <= 0) return false;
    bool got_output = false;
    char buffer[4096];
    ssize_t count;
    while ((count = read(master_, buffer, sizeof buffer)) > 0) {
        bytes_received_ += static_cast<std::size_t>(count);
        output_.append(buffer, static_cast<std::size_t>(count));
        vterm_input_write(vt_, buffer, static_cast<std::size_t>(count));
        got_output = true;
    }
    while ((count = read(error_pipe_, buffer, sizeof buffer)) > 0) error_output_.append(buffer, static_cast<std::size_t>(count));
    // Answers the emulator owes the program (device attributes at start-up),
    // or those of the terminal it stands in for.
    char answer[256];
    std::size_t answer_length;
    // Drained even when answerer_ replaces these answers; left in the emulator, they would come
    // out with the next key in press().
    while ((answer_length = vterm_output_read(vt_, answer, sizeof answer)) > 0) {
        if (answerer_) continue;
        [[maybe_unused]] const ssize_t written = write(master_, answer, answer_length);
    }
    if (answerer_ && got_output) {
        // The answerer sees the whole output and the length it had at its previous call. If 100
        // bytes came first and 30 now, it gets 130 bytes and the offset 100.
        const std::string answers = answerer_(output_, answered_up_to_);
        answered_up_to_ = output_.size();
        if (!answers.empty()) type(answers);
    }
    return got_output;
}

// The status is kept because a child can be reaped only once; later calls answer from
// exit_status_.
bool pty_terminal::reaped() {
    int status = 0;
    if (!exit_status_ && waitpid(child_, &status, WNOHANG) == child_) exit_status_ = status;
    return exit_status_.has_value();
}

bool pty_terminal::wait_for(const std::function<bool()>& done, double seconds) {
    const auto deadline = steady::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (steady::now() >= deadline) return false;
        if (reaped()) {
            // Gone: read what it left and look once more.
            while (pump(0)) {
            }
            return done();
        }
        // Short slices, because done() may depend on something that sends no output, such as
        // program_stopped(), and the exit must be noticed too.
        pump(20);
    }
    return true;
}

bool pty_terminal::wait_for_text(int row, std::string_view utf8, double seconds) {
    return wait_for([&] { return row_text(row).find(utf8) != std::string::npos; }, seconds);
}

// Each piece of output starts the quiet span afresh; the deadline bounds a program that never
// falls silent.
void pty_terminal::wait_until_quiet(int quiet_ms) {
    const auto deadline = steady::now() + std::chrono::duration<double>(PTY_DEADLINE_SECONDS);
    while (pump(quiet_ms) && steady::now() < deadline) {
    }
}

// The master is non-blocking, so a full input queue shows as a short or failed write and throws
// instead of hanging the test.
void pty_terminal::type(std::string_view bytes) {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("write to the pseudo-terminal failed");
}

void pty_terminal::press(VTermKey key) {
    // The emulator picks the bytes from the mode the program set: Down is ESC [ B normally and ESC
    // O B in application cursor mode.
    vterm_keyboard_key(vt_, key, VTERM_MOD_NONE);
    char bytes[64];
    const std::size_t length = vterm_output_read(vt_, bytes, sizeof bytes);
    type(std::string_view(bytes, length));
}

void pty_terminal::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    // The emulator changes size before the kernel tells the program, so the redraw that follows
    // lands on a screen of the new size.
    vterm_set_size(vt_, rows, columns);
    winsize size = {};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_xpixel = static_cast<unsigned short>(pixel_width_);
    size.ws_ypixel = static_cast<unsigned short>(pixel_height_);
    // The kernel tells the foreground process group with SIGWINCH.
    ioctl(master_, TIOCSWINSZ, &size);
}

// Leaving the output unread keeps a blocked writer blocked, which is the condition under test.
// With no descriptor to poll, it sleeps 2 ms between looks.
std::optional<int> pty_terminal::wait_exit_unread(double seconds) {
    const auto deadline = steady::now() + std::chrono::duration<double>(seconds);
    while (!reaped() && steady::now() < deadline) usleep(2000);
    return exit_status_;
}

void pty_terminal::report_size(int rows, int columns) {
    reported_rows_ = rows;
    reported_columns_ = columns;
    if (master_ < 0) return;
    winsize size = {};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
}

void pty_terminal::send_signal(int signal_number) { kill(program_, signal_number); }

// The program made itself a group leader, so its pid is also the group's id, and the minus sign
// addresses that group.
void pty_terminal::continue_job() { kill(-program_, SIGCONT); }

// Bytes written to the slave arrive at the master like the program's own, so pump() shows them and
// counts them in output() and bytes_received().
void pty_terminal::write_to_screen(std::string_view bytes) {
    if (write(slave_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("write to the terminal failed");
}

bool pty_terminal::program_stopped() const {
    std::ifstream stat("/proc/" + std::to_string(program_) + "/stat");
    std::string line;
    std::getline(stat, line);
    // pid (name) state ...: the name may hold blanks and parentheses.
    const std::size_t name_end = line.rfind(')');
    // From the last ')' the state letter is two further on: in "12 (a) b) T 1" that is the T. If
    // the process is gone the line is empty and the answer is false.
    return name_end != std::string::npos && name_end + 2 < line.size() && line[name_end + 2] == 'T';
}

std::string pty_terminal::row_text(int row) const {
    std::string out;
    for (int column = 0; column < columns_; ++column) {
        const VTermScreenCell shown = cell(row, column);
        // An empty cell holds 0 and becomes a space, so columns keep their places in the text;
        // only a cell's first code point is taken.
        append_utf8(out, shown.chars[0] == 0 ? U' ' : shown.chars[0]);
    }
    return out;
}

VTermScreenCell pty_terminal::cell(int row, int column) const {
    VTermScreenCell shown = {};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &shown);
    return shown;
}

int pty_terminal::foreground_index(int row, int column) const { return colour_index(cell(row, column).fg); }
int pty_terminal::background_index(int row, int column) const { return colour_index(cell(row, column).bg); }

VTermPos pty_terminal::cursor() const {
    VTermPos position = {};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
    return position;
}

std::optional<int> pty_terminal::wait_exit(double seconds) {
    const auto deadline = steady::now() + std::chrono::duration<double>(seconds);
    // Reading while waiting lets a program blocked on a full terminal finish its writes and exit.
    while (!reaped()) {
        if (steady::now() >= deadline) return std::nullopt;
        pump(20);
    }
    // The last bytes, such as those that show the cursor and leave the alternate screen, may still
    // be unread after the exit.
    while (pump(0)) {
    }
    return exit_status_;
}

termios pty_terminal::terminal_modes() const {
    termios modes = {};
    tcgetattr(slave_, &modes);
    return modes;
}

bool same_modes(const termios& a, const termios& b) {
    // Compared field by field, since a memcmp() of the whole structure would also compare any
    // padding.
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 && cfgetispeed(&a) == cfgetispeed(&b) &&
           cfgetospeed(&a) == cfgetospeed(&b);
}
