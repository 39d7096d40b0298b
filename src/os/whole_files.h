// Output files that are either whole or not there: each is written to a
// temporary file beside its target and renamed over it only once every
// file of the set is written, so a full disk, a crash or a target that
// cannot be replaced leaves no part of a file and an old file of that name
// as it was.
#pragma once

#include <string>
#include <vector>

struct whole_file {
    std::string path;
    std::string bytes;
};

// Writes every file of the set, or none: "" when all are in place, else
// "PATH: reason" for the first that failed, with every temporary removed.
// (Only a rename failing after another succeeded, which the checks before
// leave all but impossible, would leave the earlier files in place.)
// A target that exists and is no regular file (a device, a pipe) cannot be
// replaced; it is written straight, after the others are whole. A
// replaced file keeps its permissions; a new one gets those the umask
// leaves.
std::string write_whole_files(const std::vector<whole_file>& files);

// Whether two paths name one file: the same file where both exist (a hard
// link, a symbolic link or another spelling included), else the same place
// once the directories on the way are resolved.
bool same_file(const std::string& a, const std::string& b);
