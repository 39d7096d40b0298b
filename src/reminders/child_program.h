// Another program run to its end, found on PATH, with no terminal input
// and its output out of sight: systemctl and notify-send are told, not
// talked with.
#pragma once

#include <string>
#include <vector>

struct child_outcome {
    bool started = false;  // false when no such program is on PATH
    int status = -1;       // its exit status; -1 when it ended by a signal
};

child_outcome run_child_program(const std::vector<std::string>& argv);
