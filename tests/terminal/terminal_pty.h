// A program under test in a pseudo-terminal whose other side is a headless
// terminal emulator (libvterm): the test types keys, waits for what the
// screen shows and reads back cells, colours and the cursor.
#pragma once

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How long a wait may take before the test gives up: generous, for the
// sanitizer builds.
inline constexpr double PTY_DEADLINE_SECONDS = 20.0;

class pty_terminal {
  public:
    pty_terminal(int rows, int columns);
    ~pty_terminal();
    pty_terminal(const pty_terminal&) = delete;
    pty_terminal& operator=(const pty_terminal&) = delete;

    // Starts argv[0] with the pseudo-terminal as its controlling terminal
    // and standard input and output, as a job-control shell would (a
    // process group of its own in the foreground); its standard error goes
    // to a pipe.
    // The environment is the test's, less TERM, LANG, LC_*, LINES and
    // COLUMNS, plus `environment` ("NAME=value").
    void start(const std::vector<std::string>& argv, const std::vector<std::string>& environment);

    // Feeds the program's output to the emulator until done() holds, the
    // deadline passes (false) or the program has exited and said all.
    bool wait_for(const std::function<bool()>& done, double seconds = PTY_DEADLINE_SECONDS);
    bool wait_for_text(int row, std::string_view utf8, double seconds = PTY_DEADLINE_SECONDS);
    // Feeds output until none has come for quiet_ms.
    void wait_until_quiet(int quiet_ms);

    void type(std::string_view bytes);
    // A key as the emulator would send it (arrow keys in the mode the
    // program asked for).
    void press(VTermKey key);
    void resize(int rows, int columns);
    // The window size the terminal reports, the emulator's own size left
    // as it is (a window larger than the emulator): before start(), the
    // size the program finds; after it, a resize.
    void report_size(int rows, int columns);
    void send_signal(int signal_number);
    // SIGCONT to the program's whole process group, as a shell's fg sends it.
    void continue_job();
    // Bytes written to the terminal by someone else (as a shell or another
    // program writing to the same terminal would).
    void write_to_screen(std::string_view bytes);
    // Whether the program is stopped (by SIGTSTP or SIGSTOP).
    bool program_stopped() const;
    // A terminal of another make: the emulator's own answers are dropped,
    // and `answers` is asked, after each read, with all the program's
    // output so far and what it already answered, for the bytes to send
    // back now. Set before start().
    using answerer = std::function<std::string(std::string_view output, std::size_t answered_up_to)>;
    void answer_as(answerer answers) { answerer_ = std::move(answers); }
    // The window size in pixels TIOCGWINSZ reports (0 x 0 unless set); set
    // before start() or resize().
    void set_pixel_size(int width, int height) {
        pixel_width_ = width;
        pixel_height_ = height;
    }
    // Every byte the program wrote, in order.
    const std::string& output() const { return output_; }

    std::string row_text(int row) const;  // UTF-8, one character per cell
    VTermScreenCell cell(int row, int column) const;
    // The colour index of a cell's foreground or background; -1 when the
    // colour is not an indexed one.
    int foreground_index(int row, int column) const;
    int background_index(int row, int column) const;
    VTermPos cursor() const;
    bool cursor_visible() const { return cursor_visible_; }
    bool alternate_screen() const { return alternate_screen_; }
    std::size_t bytes_received() const { return bytes_received_; }

    // The wait status once the program has ended; nullopt at the deadline.
    std::optional<int> wait_exit(double seconds = PTY_DEADLINE_SECONDS);
    // The same without reading the program's output: a terminal that has
    // stopped reading.
    std::optional<int> wait_exit_unread(double seconds);
    termios terminal_modes() const;
    // The modes of the pseudo-terminal before the program started.
    const termios& modes_at_start() const { return modes_at_start_; }
    const std::string& error_output() const { return error_output_; }

  private:
    bool pump(int timeout_ms);
    bool reaped();
    static int on_termprop(VTermProp property, VTermValue* value, void* self);

    int rows_;
    int columns_;
    int master_ = -1;
    int slave_ = -1;
    int error_pipe_ = -1;
    pid_t child_ = -1;    // the session leader, standing in for a shell
    pid_t program_ = -1;  // the program, its child
    std::optional<int> exit_status_;
    termios modes_at_start_ = {};
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    VTermScreenCallbacks callbacks_ = {};
    bool cursor_visible_ = true;
    bool alternate_screen_ = false;
    std::size_t bytes_received_ = 0;
    std::string error_output_;
    answerer answerer_;
    std::size_t answered_up_to_ = 0;
    std::string output_;
    int pixel_width_ = 0;
    int pixel_height_ = 0;
    int reported_rows_ = 0;  // 0: the emulator's size
    int reported_columns_ = 0;
};

// The same terminal modes (flags, control characters and speeds).
bool same_modes(const termios& a, const termios& b);
