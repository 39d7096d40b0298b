#include "terminal/signals.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <csignal>
#include <cstring>

namespace terminal_signals {

namespace {

// Every signal whose default action ends the program is a quit here,
// ended with the terminal given back (SIGKILL and SIGSTOP reach no handler;
// SIGXFSZ is ignored, so a write past a size limit only fails): the three
// a user sends to end a program, then those a program has no use for but
// that end it all the same when sent from outside. The real-time signals
// are added at install.
constexpr int QUIT_SIGNALS[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE,   SIGALRM,
                                SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};
constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr int NOTED_SIGNALS[] = {SIGWINCH, SIGTSTP, SIGCONT};
// How long the way out after a quit signal may take before the program
// leaves without it: a terminal that stops reading holds every write, the
// restoring ones included, for ever. Well within the tenth of a second in
// which a quit should be seen to work.
constexpr long QUIT_DEADLINE_NS = 50'000'000;
constexpr int SIGNAL_SLOTS = 65;
constexpr std::size_t RESET_CAPACITY = 512;

// Everything a handler reads, set before the handlers are installed.
int pipe_read = -1;
int pipe_write = -1;
int crash_terminal_fd = -1;
int crash_output_fd = -1;
termios crash_modes;
char crash_reset[RESET_CAPACITY];
volatile std::sig_atomic_t crash_reset_length = 0;
struct sigaction previous[SIGNAL_SLOTS];
timer_t quit_deadline;
bool deadline_made = false;
volatile std::sig_atomic_t first_quit_signal = 0;

bool is_among(int signal_number, const int* first, const int* last) {
    return std::find(first, last, signal_number) != last;
}

bool is_crash_signal(int signal_number) {
    return is_among(signal_number, std::begin(CRASH_SIGNALS), std::end(CRASH_SIGNALS));
}

// A quit: neither a crash nor one of the signals only noted.
bool is_quit_signal(int signal_number) {
    return !is_crash_signal(signal_number) &&
           !is_among(signal_number, std::begin(NOTED_SIGNALS), std::end(NOTED_SIGNALS));
}

// Each signal a handler is installed for, once: the quits (the real-time
// signals among them), the crashes, and those only noted.
template <typename Each>
void for_each_handled_signal(Each each) {
    for (int signal_number : QUIT_SIGNALS) each(signal_number);
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX && signal_number < SIGNAL_SLOTS; ++signal_number)
        each(signal_number);
    for (int signal_number : CRASH_SIGNALS) each(signal_number);
    for (int signal_number : NOTED_SIGNALS) each(signal_number);
}

void note_signal(int signal_number) {
    const int saved_errno = errno;
    const char byte = static_cast<char>(signal_number);
    // A full pipe already holds enough to wake the wait.
    [[maybe_unused]] const ssize_t written = write(pipe_write, &byte, 1);
    if (is_quit_signal(signal_number) && first_quit_signal == 0) {
        first_quit_signal = signal_number;
        itimerspec once = {};
        once.it_value.tv_nsec = QUIT_DEADLINE_NS;
        if (deadline_made) timer_settime(quit_deadline, 0, &once, nullptr);
    }
    errno = saved_errno;
}

// The quit's deadline passed with the program still on its way out: stuck
// in a write the terminal does not take. What is waiting to be sent is
// dropped, the reset sent as far as the terminal takes it without waiting,
// the modes put back, and the program ends as the signal asked.
void leave_without_waiting(int) {
    tcflush(crash_output_fd, TCOFLUSH);
    const int flags = fcntl(crash_output_fd, F_GETFL);
    if (flags >= 0) fcntl(crash_output_fd, F_SETFL, flags | O_NONBLOCK);
    const auto length = static_cast<std::size_t>(crash_reset_length);
    if (length > 0) {
        [[maybe_unused]] const ssize_t written = write(crash_output_fd, crash_reset, length);
    }
    // The file description is shared with the shell: it gets it back blocking.
    if (flags >= 0) fcntl(crash_output_fd, F_SETFL, flags);
    tcsetattr(crash_terminal_fd, TCSANOW, &crash_modes);
    _exit(exit_status_for(first_quit_signal));
}

// SIGALRM is the quit's deadline when our timer sent it; from anyone else
// it is one more quit signal.
void on_alarm(int signal_number, siginfo_t* info, void*) {
    if (info != nullptr && info->si_code == SI_TIMER && deadline_made)
        leave_without_waiting(signal_number);
    else
        note_signal(signal_number);
}

void restore_and_reraise(int signal_number) {
    const auto length = static_cast<std::size_t>(crash_reset_length);
    if (length > 0) {
        [[maybe_unused]] const ssize_t written = write(crash_output_fd, crash_reset, length);
    }
    tcsetattr(crash_terminal_fd, TCSANOW, &crash_modes);
    // SA_RESETHAND has put the default action back; SA_NODEFER lets it act now.
    raise(signal_number);
}

void set_handler(int signal_number, void (*handler)(int), int flags) {
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, &previous[signal_number]);
}

void set_alarm_handler() {
    struct sigaction action = {};
    action.sa_sigaction = on_alarm;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, &previous[SIGALRM]);
}

}  // namespace

bool install(int terminal_fd, const termios& found) {
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    pipe_read = fds[0];
    pipe_write = fds[1];
    crash_terminal_fd = terminal_fd;
    crash_output_fd = terminal_fd;
    crash_modes = found;
    crash_reset_length = 0;
    first_quit_signal = 0;
    sigevent on_deadline = {};
    on_deadline.sigev_notify = SIGEV_SIGNAL;
    on_deadline.sigev_signo = SIGALRM;
    deadline_made = timer_create(CLOCK_MONOTONIC, &on_deadline, &quit_deadline) == 0;
    for_each_handled_signal([](int signal_number) {
        if (signal_number == SIGALRM)
            set_alarm_handler();
        else if (is_crash_signal(signal_number))
            set_handler(signal_number, restore_and_reraise, SA_RESETHAND | SA_NODEFER);
        else if (is_quit_signal(signal_number))
            set_handler(signal_number, note_signal, 0);
        else
            set_handler(signal_number, note_signal, SA_RESTART);
    });
    return true;
}

void set_crash_reset(int output_fd, const char* sequence) {
    crash_reset_length = 0;
    crash_output_fd = output_fd;
    const std::size_t length = std::strlen(sequence);
    const std::size_t kept = length < RESET_CAPACITY ? length : RESET_CAPACITY;
    std::memcpy(crash_reset, sequence, kept);
    crash_reset_length = static_cast<std::sig_atomic_t>(kept);
}

int wake_fd() { return pipe_read; }

noted_signals take_noted() {
    noted_signals noted = {0, false, false, false};
    char bytes[64];
    ssize_t count;
    while ((count = read(pipe_read, bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            const int signal_number = bytes[i];
            if (signal_number == SIGWINCH)
                noted.resized = true;
            else if (signal_number == SIGTSTP)
                noted.stop_asked = true;
            else if (signal_number == SIGCONT)
                noted.continued = true;
            else if (noted.quit_signal == 0)
                noted.quit_signal = signal_number;
        }
    }
    return noted;
}

void stop_until_continued() {
    struct sigaction noting = {};
    struct sigaction stopping = {};
    stopping.sa_handler = SIG_DFL;
    sigemptyset(&stopping.sa_mask);
    sigaction(SIGTSTP, &stopping, &noting);
    sigset_t just_stop;
    sigemptyset(&just_stop);
    sigaddset(&just_stop, SIGTSTP);
    sigset_t before;
    sigprocmask(SIG_UNBLOCK, &just_stop, &before);
    // The whole process group stops, as the terminal's own Ctrl-Z would stop
    // it: under a wrapper (sh -c '...; ...', make) the wrapper too, so the
    // shell sees its job stopped and takes the terminal back. The signal
    // to this process comes before kill returns.
    kill(0, SIGTSTP);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    sigaction(SIGTSTP, &noting, nullptr);
}

void uninstall() {
    // The terminal is given back: nothing is left to wait for.
    if (deadline_made) timer_delete(quit_deadline);
    deadline_made = false;
    for_each_handled_signal([](int signal_number) { sigaction(signal_number, &previous[signal_number], nullptr); });
    crash_reset_length = 0;
    close(pipe_read);
    close(pipe_write);
    pipe_read = pipe_write = -1;
}

}  // namespace terminal_signals
