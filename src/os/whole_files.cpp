#include "os/whole_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Where one file of the set goes, and how far it has come.
struct staged {
    const whole_file* file = nullptr;
    bool straight = false;  // a device or pipe: written to, never replaced
    std::string temporary;  // while it is not in place yet
};

std::string failure(const std::string& path, int error) { return path + ": " + std::strerror(error); }

bool write_bytes(int fd, const std::string& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + at, bytes.size() - at);
        if (written > 0)
            at += static_cast<std::size_t>(written);
        else if (written < 0 && errno != EINTR)
            return false;
    }
    return true;
}

// The permissions a new file gets: the umask asked, then put back.
mode_t new_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::string directory_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file's bytes into a new hidden file beside the target, flushed to the
// disk (a full disk may show only then).
std::string write_temporary(const whole_file& file, mode_t mode, std::string& temporary) {
    std::string pattern = directory_of(file.path) + "/." + name_of(file.path) + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return failure(file.path, errno);
    temporary = pattern;
    const bool whole = fchmod(fd, mode) == 0 && write_bytes(fd, file.bytes) && fsync(fd) == 0;
    const int error = errno;
    const bool closed = close(fd) == 0;
    if (!whole) return failure(file.path, error);
    if (!closed) return failure(file.path, errno);
    return "";
}

std::string write_straight(const whole_file& file) {
    const int fd = open(file.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return failure(file.path, errno);
    const bool whole = write_bytes(fd, file.bytes);
    const int error = errno;
    close(fd);
    return whole ? "" : failure(file.path, error);
}

void remove_temporaries(const std::vector<staged>& files) {
    for (const staged& file : files)
        if (!file.temporary.empty()) unlink(file.temporary.c_str());
}

}  // namespace

std::string write_whole_files(const std::vector<whole_file>& files) {
    std::vector<staged> staging;
    std::string error;
    for (const whole_file& file : files) {
        staging.push_back({&file, false, ""});
        struct stat found {};
        const bool exists = stat(file.path.c_str(), &found) == 0;
        if (exists && S_ISDIR(found.st_mode))
            error = failure(file.path, EISDIR);
        else if (exists && !S_ISREG(found.st_mode))
            staging.back().straight = true;
        else
            error = write_temporary(file, exists ? found.st_mode & 07777 : new_file_mode(), staging.back().temporary);
        if (!error.empty()) break;
    }
    for (staged& file : staging) {
        if (!error.empty() || file.straight) continue;
        if (rename(file.temporary.c_str(), file.file->path.c_str()) == 0)
            file.temporary.clear();
        else
            error = failure(file.file->path, errno);
    }
    remove_temporaries(staging);
    if (!error.empty()) return error;
    for (const staged& file : staging)
        if (file.straight && error.empty()) error = write_straight(*file.file);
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
