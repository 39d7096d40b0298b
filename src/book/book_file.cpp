#include "book/book_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "os/file_paths.h"
#include "os/temporary_cleanup.h"
#include "os/write_all.h"

namespace {

constexpr const char* TEMPORARY_MARK = ".new-";

std::string reason() { return std::strerror(errno); }

// The temporaries of writers killed before their rename.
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

// The owner and group a replaced book must keep: a book changed by another
// user (root's people add on a user's book) stays its owner's. False when
// the owner could not be kept: then the book is not replaced, as its
// owner could no longer read it.
bool keep_owner(int fd, const struct stat& old_status) {
    if (old_status.st_uid == geteuid() && old_status.st_gid == getegid()) return true;
    if (fchown(fd, old_status.st_uid, old_status.st_gid) == 0) return true;
    if (old_status.st_uid != geteuid()) return false;
    // The owner is the process itself, so nothing is lost to it: the book's
    // other group is kept where the process may, else the owner's own stays.
    const bool group_kept = fchown(fd, static_cast<uid_t>(-1), old_status.st_gid) == 0;
    static_cast<void>(group_kept);
    return true;
}

// The new text beside the book, then renamed over it: "" when in place. A
// signal that ends the program while the text is being written removes it.
std::string replace_whole(const std::string& target, const std::string& bytes) {
    struct stat old_status = {};
    const bool replacing = stat(target.c_str(), &old_status) == 0;
    temporary_cleanup cleanup;
    std::string temporary = target + TEMPORARY_MARK + std::to_string(getpid()) + "-XXXXXX";
    const int fd = cleanup.make(temporary.data());
    if (fd < 0) return target + ": cannot write the book beside it: " + reason();
    std::string error;
    // A new book gets the permissions the umask leaves, as any new file.
    if (fchmod(fd, replacing ? old_status.st_mode & 07777 : new_file_mode()) != 0)
        error = "cannot keep the book's permissions: " + reason();
    if (error.empty() && replacing && !keep_owner(fd, old_status))
        error = "cannot give the book back to its owner (user " + std::to_string(old_status.st_uid) + "): " + reason();
    std::size_t written = 0;
    if (error.empty() && !write_all(fd, bytes, written)) error = "cannot write the book: " + reason();
    if (error.empty() && fsync(fd) != 0) error = "cannot write the book: " + reason();
    if (close(fd) != 0 && error.empty()) error = "cannot write the book: " + reason();
    if (error.empty() && cleanup.rename_into(temporary.c_str(), target.c_str()) != 0)
        error = "cannot replace the book: " + reason();
    if (!error.empty()) {
        cleanup.remove(temporary.c_str());
        return target + ": " + error + " (the book is as it was)";
    }
    // The rename itself is kept only once the folder is on disk.
    if (const int folder = open(directory_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return "";
}

// The lock beside the book, made the book's folder's owner's when root
// makes it in another user's folder, so that the owner can lock it next.
int open_lock(const std::string& lock_path) {
    const int lock = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || geteuid() != 0) return lock;
    struct stat folder = {};
    struct stat made = {};
    if (stat(directory_of(lock_path).c_str(), &folder) == 0 && fstat(lock, &made) == 0 && made.st_uid != folder.st_uid) {
        // A lock that stays root's only means the owner's next change is
        // refused with its reason; the book itself is unharmed.
        const bool given = fchown(lock, folder.st_uid, folder.st_gid) == 0;
        static_cast<void>(given);
    }
    return lock;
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
        // still growing. The room is never cleared: a small book touches
        // only the pages it fills.
        const std::size_t room = BOOK_MAX_BYTES + 1;
        const auto bytes = std::make_unique_for_overwrite<char[]>(room);
        std::size_t got = 0;
        while (got < room) {
            const ssize_t now = read(fd, bytes.get() + got, room - got);
            if (now < 0 && errno == EINTR) continue;
            if (now < 0) {
                reading.error = path + ": cannot read the book: " + reason();
                break;
            }
            if (now == 0) break;
            got += static_cast<std::size_t>(now);
        }
        text.assign(bytes.get(), got);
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
    if (link_error != 0) {
        error = path + ": cannot follow the book's link: " + std::strerror(link_error);
        return 4;
    }
    // Nothing is made beside a file before it is known to be a book, or no
    // file yet: a book linked to /etc/passwd or /dev/null gets no lock. A
    // lock already there was made so; the book is read under it below.
    const std::string lock_path = target + ".lock";
    struct stat lock_status = {};
    if (lstat(lock_path.c_str(), &lock_status) != 0 || !S_ISREG(lock_status.st_mode))
        if (const book_reading first_look = read_book(target); !first_look.error.empty()) {
            error = first_look.error + "; nothing was changed";
            return 2;
        }
    const int lock = open_lock(lock_path);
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
    // What a writer killed before its rename left; only a writer holding
    // the lock removes them, so none is a live writer's.
    remove_leftovers(target);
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
        error = replace_whole(target, book_text(reading.book));
        status = error.empty() ? 0 : 4;
    }
    close(lock);
    return status;
}
