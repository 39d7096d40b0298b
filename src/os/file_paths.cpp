#include "os/file_paths.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// As many links as the kernel follows before it says ELOOP.
constexpr int MOST_LINKS = 40;

bool in_proc(const std::string& path) { return path.rfind("/proc/", 0) == 0; }

}  // namespace

bool make_folders(const std::string& folder, std::string& error) {
    struct stat status = {};
    if (stat(folder.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return true;
        error = folder + ": not a folder";
        return false;
    }
    const std::string parent = directory_of(folder);
    if (parent != folder && !make_folders(parent, error)) return false;
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = folder + ": cannot make the folder: " + std::strerror(errno);
        return false;
    }
    return true;
}

std::string directory_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

namespace {

// Whether the kernel refuses to follow links that others own in sticky
// world-writable directories (fs.protected_symlinks, 1 on Debian). Where
// it cannot be read it is taken as set: refusing such a link is the safe
// side.
bool links_protected() {
    const int fd = open("/proc/sys/fs/protected_symlinks", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    char value = '1';
    const bool read_one = read(fd, &value, 1) == 1;
    close(fd);
    return !read_one || value != '0';
}

// The kernel's rule for a link it would follow: in a sticky directory that
// anyone may write, only a link of the follower's own, or of the
// directory's owner, is followed.
bool link_may_be_followed(const std::string& link, const struct stat& link_status) {
    struct stat folder {};
    if (stat(directory_of(link).c_str(), &folder) != 0) return true;
    const bool sticky_for_all = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !sticky_for_all || link_status.st_uid == geteuid() || link_status.st_uid == folder.st_uid;
}

// Where the path's links lead, read by hand: for a name that leads to no
// file yet (a link to a file not made), and to see whether the chain goes
// through /proc. The kernel's rule for links in sticky directories is
// applied on the way when the kernel applies it.
std::string read_links(const std::string& path, bool& through_proc, int& error) {
    std::string at = path;
    through_proc = in_proc(at);
    for (int hops = 0; hops <= MOST_LINKS && !through_proc; ++hops) {
        struct stat link {};
        if (lstat(at.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return at;
        if (!link_may_be_followed(at, link) && links_protected()) {
            error = EACCES;
            return at;
        }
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

}  // namespace

std::string followed_links(const std::string& path, bool& through_proc, int& error) {
    int read_error = 0;
    const std::string by_hand = read_links(path, through_proc, read_error);
    if (through_proc) return by_hand;
    // The kernel follows the links, with every protection it applies, as
    // the shell's > would: the name opened for its place alone (no file
    // is created, truncated or even read), and the place taken from what
    // was opened.
    const int fd = open(path.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0) {
        // A name that leads to no file yet leads where the links say.
        error = errno == ENOENT ? read_error : errno;
        return by_hand;
    }
    char opened[PATH_MAX];
    const std::string descriptor = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(descriptor.c_str(), opened, sizeof opened - 1);
    struct stat by_descriptor {};
    const bool known = fstat(fd, &by_descriptor) == 0;
    close(fd);
    // Without /proc, the links as read by hand.
    if (length <= 0 || opened[0] != '/' || !known) return by_hand;
    // The name the kernel gives is the file's only while it is there: a
    // file renamed over meanwhile (another writer's new book) is "...
    // (deleted)", and the place is then the name the links lead to.
    const std::string place(opened, static_cast<std::size_t>(length));
    struct stat by_name {};
    if (stat(place.c_str(), &by_name) != 0 || by_name.st_dev != by_descriptor.st_dev ||
        by_name.st_ino != by_descriptor.st_ino)
        return by_hand;
    return place;
}

mode_t new_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}
