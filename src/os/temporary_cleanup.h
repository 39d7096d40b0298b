// Temporary files that a signal must not leave behind. While an output
// file is written beside its target, a signal that ends the program (a
// quit such as SIGINT, SIGTERM or SIGHUP, any other whose default is to
// end the process, a crash) removes the temporaries first and then ends
// the program as the signal asked. Only SIGKILL can leave one.
#pragma once

#include <signal.h>

// While one of these lives, the handlers are in place for every signal
// that would end the program and is neither ignored nor handled by
// someone else; they are put back when it goes.
class temporary_cleanup {
  public:
    temporary_cleanup();
    ~temporary_cleanup();
    temporary_cleanup(const temporary_cleanup&) = delete;
    temporary_cleanup& operator=(const temporary_cleanup&) = delete;

    // mkstemp on the pattern, the name noted before any signal can see the
    // file: -1 (errno set) when no file could be made.
    int make(char* pattern);
    // The file renamed into its place (rename's result, errno set), and no
    // longer a temporary, with no signal in between.
    int rename_into(const char* temporary, const char* target);
    // The file removed, and forgotten.
    void remove(const char* temporary);

    // While one lives, a signal that would end the program waits: the
    // renames of a set, between which none may end it, go under one.
    class held_signals {
      public:
        held_signals();
        ~held_signals();
        held_signals(const held_signals&) = delete;
        held_signals& operator=(const held_signals&) = delete;

      private:
        sigset_t before_;
    };
};
