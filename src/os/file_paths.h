// The pieces every writer of a user's file needs: where a path's directory
// is, where its symbolic links lead, and writing all of a text to a file.
#pragma once

#include <sys/types.h>

#include <string>

// The directory part of a path: "." for a bare name, "/" at the root.
std::string directory_of(const std::string& path);

// The name the path's symbolic links lead to, as opening it would follow
// them: relative targets from the link's own directory; a link to a file
// not made yet leads to where that file would be. The links of /proc
// (/dev/stdout leads to /proc/self/fd/1) are no names but open files:
// `through_proc` says the chain went there, and the path is then opened as
// it is. `error` is set when a link cannot be read or they loop.
std::string followed_links(const std::string& path, bool& through_proc, int& error);

// The permissions a new file gets: 0666 less the umask (asked, then put
// back), for a file made as a temporary and renamed into place.
mode_t new_file_mode();
