#include "os/temporary_cleanup.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// A write holds at most the few files of one output set at a time.
constexpr int SLOTS = 4;

// Every signal whose default action ends the process, but SIGKILL and
// SIGSTOP, which no handler sees, and SIGXFSZ, which the program ignores.
constexpr int ENDING_SIGNALS[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,
                                  SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE,   SIGALRM, SIGTERM, SIGSTKFLT,
                                  SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS};
constexpr int SIGNAL_SLOTS = 65;

// What the handler reads: the temporaries' names, each slot in use once its
// name is complete.
char names[SLOTS][PATH_MAX];
volatile sig_atomic_t in_use[SLOTS];
struct sigaction previous[SIGNAL_SLOTS];
bool installed[SIGNAL_SLOTS];

// Every ending signal is held while this runs (a storm of them must not
// end the program half-way through the removals); the default action put
// back, the signal raised again acts as the handler returns.
void remove_and_end(int signal_number) {
    for (int slot = 0; slot < SLOTS; ++slot)
        if (in_use[slot] != 0) unlink(names[slot]);
    struct sigaction default_action = {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(signal_number, &default_action, nullptr);
    raise(signal_number);
}

template <typename Each>
void for_each_ending_signal(Each each) {
    for (int signal_number : ENDING_SIGNALS) each(signal_number);
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX && signal_number < SIGNAL_SLOTS; ++signal_number)
        each(signal_number);
}

sigset_t ending_signals() {
    sigset_t set;
    sigemptyset(&set);
    for_each_ending_signal([&](int signal_number) { sigaddset(&set, signal_number); });
    return set;
}

int free_slot() {
    for (int slot = 0; slot < SLOTS; ++slot)
        if (in_use[slot] == 0) return slot;
    return -1;
}

void forget(const char* temporary) {
    for (int slot = 0; slot < SLOTS; ++slot)
        if (in_use[slot] != 0 && std::strcmp(names[slot], temporary) == 0) in_use[slot] = 0;
}

}  // namespace

temporary_cleanup::temporary_cleanup() {
    for_each_ending_signal([](int signal_number) {
        struct sigaction found = {};
        installed[signal_number] = false;
        // A signal ignored or handled by someone else is left to them.
        if (sigaction(signal_number, nullptr, &found) != 0 || found.sa_handler != SIG_DFL ||
            (found.sa_flags & SA_SIGINFO) != 0)
            return;
        struct sigaction action = {};
        action.sa_handler = remove_and_end;
        action.sa_mask = ending_signals();
        installed[signal_number] = sigaction(signal_number, &action, &previous[signal_number]) == 0;
    });
}

temporary_cleanup::~temporary_cleanup() {
    for_each_ending_signal([](int signal_number) {
        if (installed[signal_number]) sigaction(signal_number, &previous[signal_number], nullptr);
        installed[signal_number] = false;
    });
}

int temporary_cleanup::make(char* pattern) {
    const held_signals held;
    const int slot = free_slot();
    if (slot < 0 || std::strlen(pattern) >= PATH_MAX) {
        errno = slot < 0 ? EMFILE : ENAMETOOLONG;
        return -1;
    }
    const int fd = mkostemp(pattern, O_CLOEXEC);
    if (fd < 0) return -1;
    std::strcpy(names[slot], pattern);
    in_use[slot] = 1;
    return fd;
}

int temporary_cleanup::rename_into(const char* temporary, const char* target) {
    const held_signals held;
    const int result = ::rename(temporary, target);
    if (result == 0) forget(temporary);
    return result;
}

temporary_cleanup::held_signals::held_signals() {
    const sigset_t held = ending_signals();
    sigprocmask(SIG_BLOCK, &held, &before_);
}

temporary_cleanup::held_signals::~held_signals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

void temporary_cleanup::remove(const char* temporary) {
    const held_signals held;
    unlink(temporary);
    forget(temporary);
}
