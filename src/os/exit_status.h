// Folder src/os: the operating system's services (clock, help-file search,
// message escaper, exit statuses, output files written whole). Uses console.
//
// The exit statuses of the program besides 0 (the exit was confirmed)
// and 128 + N (signal N ended it). A script tells the cases apart by them.
#pragma once

namespace exit_status {

inline constexpr int usage_error = 2;   // bad command line, key file or terminal
inline constexpr int keys_ran_out = 3;  // a --keys file ended before the program
// The dump or picture asked for could not be written. It outranks 0 and 3:
// a run whose output is missing has not done what it was asked.
inline constexpr int write_failed = 4;

}  // namespace exit_status
