#include "os/file_paths.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// As many links as the kernel follows before it says ELOOP.
constexpr int MOST_LINKS = 40;

bool in_proc(const std::string& path) { return path.rfind("/proc/", 0) == 0; }

}  // namespace

std::string directory_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string followed_links(const std::string& path, bool& through_proc, int& error) {
    std::string at = path;
    through_proc = in_proc(at);
    for (int hops = 0; hops <= MOST_LINKS && !through_proc; ++hops) {
        struct stat link {};
        if (lstat(at.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return at;
        char target[PATH_MAX];
        const ssize_t length = readlink(at.c_str(), target, sizeof target - 1);
        if (length < 0) {
            error = errno;
            return at;
        }
        const std::string next(target, static_cast<std::size_t>(length));
        at = next.front() == '/' ? next : directory_of(at) + "/" + next;
        through_proc = in_proc(at);
    }
    if (!through_proc) error = ELOOP;
    return at;
}

mode_t new_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}
