// Signals while the terminal is in full-screen mode.
//
// Quit signals, SIGWINCH, SIGTSTP (a stop asked from outside) and SIGCONT
// are only noted: the handler writes the signal number into a self-pipe,
// which the key wait polls beside the keyboard, and the terminal is
// restored outside any handler. A quit signal is any whose default action
// would end the program: SIGINT, SIGTERM and SIGHUP, and SIGQUIT, SIGUSR1,
// SIGUSR2, SIGALRM (from outside), SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU,
// SIGIO, SIGPWR, SIGSTKFLT and the real-time signals, which the program has
// no use for but which must not leave the terminal raw. A crash signal
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS) has no later:
// its handler puts back the saved terminal modes and writes the
// precomputed sequences that leave full-screen mode, using only
// async-signal-safe calls, then re-raises the signal with its default action.
// A quit signal also starts a deadline of 50 ms: a terminal that stops
// reading would hold the way out in a write for ever, so when the deadline
// passes (the timer's own SIGALRM, told apart from one sent from outside)
// the handler drops the output still waiting, sends the reset as far as
// the terminal takes it without waiting, puts the modes back and ends the
// program with the quit's status.
#pragma once

#include <termios.h>

namespace terminal_signals {

// Installs every handler. found: the terminal modes to put back on a
// crash. Returns false (and installs nothing) when no pipe can be made.
bool install(int terminal_fd, const termios& found);

// The bytes a crash writes to the terminal before the modes are put back
// (show the cursor, leave the alternate screen...). Copied; cut when long.
void set_crash_reset(int output_fd, const char* sequence);

// The read end of the self-pipe: readable when a signal has been noted.
int wake_fd();

struct noted_signals {
    int quit_signal;  // the first quit signal noted, 0 when none
    bool resized;
    bool stop_asked;  // SIGTSTP
    bool continued;   // SIGCONT: the screen may have been drawn over
};

// What has arrived since the last call; empties the pipe.
noted_signals take_noted();

// Stops the process group as SIGTSTP would by default, once the caller
// has given the terminal back; returns when the process is continued (at once when
// no shell does job control for it: the kernel does not stop an orphaned
// process group, so it never hangs).
void stop_until_continued();

// The handlers found before install() back in place, the pipe closed.
void uninstall();

// The exit status of a program that a quit signal ended: 128 + the number,
// as a shell reports a process killed by it (SIGINT 130, SIGTERM 143,
// SIGHUP 129, SIGQUIT 131, SIGUSR1 138, SIGALRM 142).
constexpr int exit_status_for(int signal_number) { return 128 + signal_number; }

}  // namespace terminal_signals
