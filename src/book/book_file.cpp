#include "book/book_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "os/file_paths.h"
#include "os/write_all.h"

namespace {

constexpr const char* TEMPORARY_MARK = ".new-";

std::string reason() { return std::strerror(errno); }

// mkdir -p, each new folder private: the book says who belongs to the family.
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
        error = folder + ": cannot make the folder: " + reason();
        return false;
    }
    return true;
}

// The temporaries of writers killed before their rename; only a writer
// holding the lock removes them, so none is a live writer's.
void remove_leftovers(const std::string& target) {
    const std::string folder = directory_of(target);
    const std::string prefix = target.substr(target.rfind('/') + 1) + TEMPORARY_MARK;
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr) return;
    while (const dirent* entry = readdir(listing))
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0)
            unlinkat(dirfd(listing), entry->d_name, 0);
    closedir(listing);
}

// The new text beside the book, then renamed over it: "" when in place.
std::string replace_whole(const std::string& target, const std::string& bytes) {
    struct stat old_status = {};
    const bool replacing = stat(target.c_str(), &old_status) == 0;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = target + TEMPORARY_MARK + std::to_string(getpid()) + "-" + std::to_string(attempt);
        // A new book gets the permissions the umask leaves, as any new file.
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return target + ": cannot write the book beside it: " + reason();
    std::string error;
    if (replacing && fchmod(fd, old_status.st_mode & 07777) != 0) error = "cannot keep the book's permissions: " + reason();
    std::size_t written = 0;
    if (error.empty() && !write_all(fd, bytes, written)) error = "cannot write the book: " + reason();
    if (error.empty() && fsync(fd) != 0) error = "cannot write the book: " + reason();
    if (close(fd) != 0 && error.empty()) error = "cannot write the book: " + reason();
    if (error.empty() && rename(temporary.c_str(), target.c_str()) != 0) error = "cannot replace the book: " + reason();
    if (!error.empty()) {
        unlink(temporary.c_str());
        return target + ": " + error + " (the book is as it was)";
    }
    // The rename itself is kept only once the folder is on disk.
    if (const int folder = open(directory_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return "";
}

}  // namespace

book_reading read_book(const std::string& path) {
    book_reading reading;
    // Not blocking: a FIFO put where the book belongs must not hang a run.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return reading;
        reading.error = path + ": cannot read the book: " + reason();
        return reading;
    }
    reading.exists = true;
    struct stat status = {};
    std::string text;
    if (fstat(fd, &status) != 0) {
        reading.error = path + ": cannot read the book: " + reason();
    } else if (!S_ISREG(status.st_mode)) {
        reading.error = path + ": the book is not a regular file";
    } else {
        // One byte more than a book may hold tells a larger one, even one
        // still growing.
        text.resize(BOOK_MAX_BYTES + 1);
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t now = read(fd, text.data() + got, text.size() - got);
            if (now < 0 && errno == EINTR) continue;
            if (now < 0) {
                reading.error = path + ": cannot read the book: " + reason();
                break;
            }
            if (now == 0) break;
            got += static_cast<std::size_t>(now);
        }
        text.resize(got);
        if (reading.error.empty() && got > BOOK_MAX_BYTES)
            reading.error = path + ": the book is larger than 1 MiB (" + std::to_string(BOOK_MAX_BYTES) + " bytes)";
    }
    close(fd);
    if (!reading.error.empty()) return reading;
    if (const auto fault = parse_book(text, reading.book))
        reading.error = path + ":" + std::to_string(fault->line) + ": " + fault->what;
    return reading;
}

int change_book(const std::string& path, const book_change& change, std::string& error) {
    if (!make_folders(directory_of(path), error)) return 4;
    // The file the book's links lead to, even one not written yet: that is
    // where a new book goes.
    bool through_proc = false;
    int link_error = 0;
    const std::string target = followed_links(path, through_proc, link_error);
    const std::string lock_path = target + ".lock";
    const int lock = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0) {
        error = lock_path + ": cannot make the book's lock: " + reason();
        return 4;
    }
    while (flock(lock, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        error = lock_path + ": cannot lock the book: " + reason();
        close(lock);
        return 4;
    }
    // Read under the lock: a change is made to the book as the last writer
    // left it.
    book_reading reading = read_book(target);
    int status = 0;
    if (!reading.error.empty()) {
        error = reading.error + "; nothing was changed";
        status = 2;
    } else if (std::string refused = change(reading.book); !refused.empty()) {
        error = refused;
        status = 2;
    } else {
        remove_leftovers(target);
        error = replace_whole(target, book_text(reading.book));
        status = error.empty() ? 0 : 4;
    }
    close(lock);
    return status;
}
