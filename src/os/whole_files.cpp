#include "os/whole_files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "os/file_paths.h"
#include "os/write_all.h"
#include "os/safe_text.h"
#include "os/temporary_cleanup.h"

namespace {

// How one file of the set is written.
enum class write_way {
    replace,   // a temporary beside the target, renamed over it
    in_place,  // a regular file truncated and written, as `>` writes it
    straight,  // no regular file: opened and written, never replaced
};

struct staged {
    const whole_file* file = nullptr;
    std::string target;  // where the bytes go: the path, its links followed
    write_way way = write_way::replace;
    bool exists = false;
    struct stat found {};
    std::string temporary;  // while it is not in place yet
};

std::string failure(const std::string& path, int error) { return quoted_echo(path) + ": " + std::strerror(error); }

std::string name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary's name: hidden, beside the target, and never longer than
// a name may be, however long the target's is.
std::string temporary_pattern(const std::string& target) {
    constexpr std::size_t SUFFIX = 8;  // ".XXXXXX" and the leading dot
    std::string name = name_of(target);
    if (name.size() > NAME_MAX - SUFFIX) name.resize(NAME_MAX - SUFFIX);
    return directory_of(target) + "/." + name + ".XXXXXX";
}

// The owner, group and mode an existing file had, put on its replacement
// as far as the process may; a set-id bit is never kept on a file whose
// owner or group could not be kept.
void keep_ownership(int fd, const staged& file) {
    if (!file.exists) {
        fchmod(fd, new_file_mode());
        return;
    }
    const bool owner_kept = file.found.st_uid == geteuid() || fchown(fd, file.found.st_uid, static_cast<gid_t>(-1)) == 0;
    const bool group_kept = fchown(fd, static_cast<uid_t>(-1), file.found.st_gid) == 0;
    mode_t mode = file.found.st_mode & 07777;
    if (!owner_kept || !group_kept) mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
    fchmod(fd, mode);
}

// The bytes into a new hidden file beside the target, flushed to the disk
// (a full disk may show only then). `made` says whether a temporary could
// be made at all.
std::string write_temporary(temporary_cleanup& cleanup, staged& file, bool& made) {
    std::string pattern = temporary_pattern(file.target);
    const int fd = cleanup.make(pattern.data());
    made = fd >= 0;
    if (!made) return failure(file.file->path, errno);
    file.temporary = pattern;
    std::size_t written = 0;
    const bool whole = write_all(fd, file.file->bytes, written) && fsync(fd) == 0;
    const int error = errno;
    if (whole) keep_ownership(fd, file);
    const bool closed = close(fd) == 0;
    if (!whole) return failure(file.file->path, error);
    if (!closed) return failure(file.file->path, errno);
    return "";
}

// Opened and written as `>` would: truncated first, so a failure half-way
// leaves part of the bytes, which the message says.
std::string write_in_place(const staged& file) {
    const std::string& opened = file.way == write_way::straight ? file.file->path : file.target;
    const int fd = open(opened.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return failure(file.file->path, errno);
    std::size_t written = 0;
    bool whole = write_all(fd, file.file->bytes, written);
    // A regular file's bytes are on the disk only after this: a full disk
    // may show only here. A device or a pipe has nothing to flush.
    if (whole && file.way == write_way::in_place && fsync(fd) != 0 && errno != EINVAL) whole = false;
    const int error = errno;
    close(fd);
    if (whole) return "";
    std::string message = failure(file.file->path, error);
    if (file.way == write_way::in_place)
        message += " (written in place, as it could not be replaced: " + std::to_string(written) + " of " +
                   std::to_string(file.file->bytes.size()) + " bytes written, the old content is lost)";
    return message;
}

// How the file is to be written, or why it cannot be.
std::string plan(staged& file) {
    int error = 0;
    bool through_proc = false;
    file.target = followed_links(file.file->path, through_proc, error);
    if (error != 0) return failure(file.file->path, error);
    file.exists = stat(file.target.c_str(), &file.found) == 0;
    if (!file.exists && errno != ENOENT) return failure(file.file->path, errno);
    if (file.exists && S_ISDIR(file.found.st_mode)) return failure(file.file->path, EISDIR);
    if (through_proc || (file.exists && !S_ISREG(file.found.st_mode)))
        file.way = write_way::straight;
    else if (file.exists && file.found.st_nlink > 1)
        file.way = write_way::in_place;
    return "";
}

// A rename refused for reasons that leave `>` working: another user's file
// in a sticky directory, a file that is a mount point or across mounts.
bool rename_cannot_replace(int error) { return error == EPERM || error == EACCES || error == EBUSY || error == EXDEV; }

}  // namespace

std::string write_whole_files(const std::vector<whole_file>& files) {
    temporary_cleanup cleanup;
    std::vector<staged> staging(files.size());
    std::string error;
    const auto remove_temporaries = [&] {
        for (staged& file : staging)
            if (!file.temporary.empty()) cleanup.remove(file.temporary.c_str());
    };
    for (std::size_t i = 0; i < files.size() && error.empty(); ++i) {
        staging[i].file = &files[i];
        error = plan(staging[i]);
    }
    for (staged& file : staging) {
        if (!error.empty()) break;
        if (file.way != write_way::replace) continue;
        bool made = false;
        error = write_temporary(cleanup, file, made);
        // No temporary beside the file (its directory is not writable): an
        // existing file is written in place, as `>` would.
        if (!made && file.exists) {
            file.way = write_way::in_place;
            error.clear();
        }
    }
    // What cannot be undone goes before any file is replaced.
    for (const staged& file : staging)
        if (error.empty() && file.way != write_way::replace) error = write_in_place(file);
    if (!error.empty()) {
        remove_temporaries();
        return error;
    }
    // The set goes in place together: no signal between two renames.
    const temporary_cleanup::held_signals held;
    for (staged& file : staging) {
        if (file.way != write_way::replace || !error.empty()) continue;
        if (cleanup.rename_into(file.temporary.c_str(), file.target.c_str()) == 0) {
            file.temporary.clear();
            continue;
        }
        const int rename_error = errno;
        cleanup.remove(file.temporary.c_str());
        file.temporary.clear();
        if (!rename_cannot_replace(rename_error)) {
            error = failure(file.file->path, rename_error);
            continue;
        }
        file.way = write_way::in_place;
        error = write_in_place(file);
    }
    remove_temporaries();
    return error;
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    const bool first_exists = stat(a.c_str(), &first) == 0;
    const bool second_exists = stat(b.c_str(), &second) == 0;
    if (first_exists && second_exists) return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    if (first_exists != second_exists) return false;
    std::error_code error;
    const std::filesystem::path first_place = std::filesystem::weakly_canonical(std::filesystem::absolute(a), error);
    if (error) return a == b;
    const std::filesystem::path second_place = std::filesystem::weakly_canonical(std::filesystem::absolute(b), error);
    if (error) return a == b;
    return first_place == second_place;
}

bool names_open_file(const std::string& path, int fd) {
    struct stat named {};
    struct stat open_file {};
    return fstat(fd, &open_file) == 0 && S_ISREG(open_file.st_mode) && stat(path.c_str(), &named) == 0 &&
           named.st_dev == open_file.st_dev && named.st_ino == open_file.st_ino;
}
