// The pieces every writer of a user's file needs: where a path's directory
// is, where its symbolic links lead, and writing all of a text to a file.
#pragma once

#include <sys/types.h>

#include <string>

// The directory part of a path: "." for a bare name, "/" at the root.
std::string directory_of(const std::string& path);

// mkdir -p, each new folder private (0700, as the base directory rules
// ask of the folders a program makes for a user's data and settings).
// False, with `error` saying "FOLDER: why", when one cannot be made or a
// name on the way is no folder.
bool make_folders(const std::string& folder, std::string& error);

// The name the path's symbolic links lead to, followed by the kernel as the
// shell's > would follow them, with its protections (a link another user
// owns in a sticky world-writable directory, under fs.protected_symlinks,
// is refused with EACCES); a link to a file not made yet leads to where
// that file would be, by the same rules. The links of /proc (/dev/stdout
// leads to /proc/self/fd/1) are no names but open files: `through_proc`
// says the chain went there, and the path is then opened as it is.
// `error` is set, to the kernel's reason, when the name may not be
// followed, a link cannot be read or they loop.
std::string followed_links(const std::string& path, bool& through_proc, int& error);

// The permissions a new file gets: 0666 less the umask (asked, then put
// back), for a file made as a temporary and renamed into place.
mode_t new_file_mode();
