/*
 * Runs systemctl --user with the given arguments appended and reduces the child's outcome to one
 * yes or no.
 */
#include "reminders/user_manager.h"

#include "reminders/child_program.h"

bool ask_user_manager(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"systemctl", "--user"};
    argv.insert(argv.end(), args.begin(), args.end());
    const child_outcome outcome = run_child_program(argv);
    return outcome.started && outcome.status == 0;
}
