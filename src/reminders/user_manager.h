// The user's systemd manager, asked through systemctl --user: whether one
// answers, and the timer enabled or disabled there.
#pragma once

#include <string>
#include <vector>

// systemctl --user ARGS, its output and errors out of sight; true when it
// ran and succeeded. False when there is no systemctl or no user manager.
bool ask_user_manager(const std::vector<std::string>& args);
