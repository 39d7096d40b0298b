/*
 * Spawns one command with its three standard streams on /dev/null and waits for it to end; an
 * empty command, a failed spawn or wait, or exit status 127 all leave started false.
 */
#include "reminders/child_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

child_outcome run_child_program(const std::vector<std::string>& argv) {
    child_outcome outcome;
    if (argv.empty()) return outcome;
    std::vector<char*> words;
    // The pointers borrow the strings of argv, which must stay unchanged until the spawn; the
    // array needs its closing null.
    for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawnp(&child, words[0], &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return outcome;
    int status = 0;
    // A signal can interrupt the wait with EINTR while the child still runs, so only other errors
    // give up.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return outcome;
    // The shell's answer for a program that could not be run at all.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return outcome;
    outcome.started = true;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}
