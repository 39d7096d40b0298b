// Output files written where the user pointed, as the shell's `>` would
// write them, and whole or not at all wherever the system allows it.
//
// - A regular file (or a new one) is written to a temporary file beside
//   it and renamed over it only once every file of the set is written, so
//   a full disk, a file size limit or a signal leaves no part of it, no
//   temporary, and an old file of that name as it was. A symbolic link is
//   followed: its target is written so, beside the target.
// - What is no regular file (a FIFO, a terminal, a device, a pipe or file
//   reached through /dev/stdout or /proc/self/fd/N) is opened and written,
//   never replaced.
// - Where replacing is impossible but `>` works (a directory the process
//   cannot write, another user's file in a sticky directory, a file
//   mounted on its own, a file with other hard links, whose other names
//   `>` writes too) the file is truncated and written in place; a failure
//   half-way through loses its old content and says so.
#pragma once

#include <string>
#include <vector>

struct whole_file {
    std::string path;
    std::string bytes;
};

// Writes every file of the set, or, as far as the ways above allow, none:
// "" when all are written, else "'PATH': reason" for the first that failed
// (the path cut as messages cut values), with every temporary removed.
// The files written in place or straight go first, then the renames, so a
// set whose in-place or straight file fails keeps every replaced file's
// old content. (A file whose rename is refused, in a sticky directory or
// as a mount point, is only found out then, and written in place after
// the others of its set are renamed.) (Only a rename failing after another succeeded, which the
// checks before leave all but impossible, would leave the earlier files in
// place.) A replaced file keeps its mode, owner and group where the
// process may set them; where it may not keep the owner or the group, the
// set-user-id and set-group-id bits are dropped. A new file gets the
// permissions the umask leaves.
std::string write_whole_files(const std::vector<whole_file>& files);

// Whether two paths name one file: the same file where both exist (a hard
// link, a symbolic link or another spelling included), else the same place
// once the directories on the way are resolved.
bool same_file(const std::string& a, const std::string& b);

// Whether a path names the file open as `fd` (standard input or output
// redirected from or to it). Only a regular file counts: a terminal or a
// pipe is no file that an output could overwrite.
bool names_open_file(const std::string& path, int fd);
