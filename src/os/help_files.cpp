#include "os/help_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

// Opens the path only when it is a regular file that can be read. The open
// itself must not wait: a FIFO (or a device) of that name would block it
// with the terminal in raw mode, where not even Ctrl-C ends the wait. So it
// is opened without blocking, looked at, and passed over unless regular.
std::FILE* open_regular_file(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat info {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) ::close(fd);
    return file;
}

std::FILE* open_in_directory(const fs::path& directory, const std::string& name) {
    if (std::FILE* exact = open_regular_file(directory / name)) return exact;
    std::error_code error;
    fs::directory_iterator entries(directory, error);
    if (error) return nullptr;
    std::vector<std::string> matches;
    for (const fs::directory_entry& entry : entries) {
        const std::string candidate = entry.path().filename().string();
        if (candidate != name && same_ignoring_case(candidate, name)) matches.push_back(candidate);
    }
    // Several spellings of one name: take them in a fixed order.
    std::sort(matches.begin(), matches.end());
    for (const std::string& match : matches)
        if (std::FILE* file = open_regular_file(directory / match)) return file;
    return nullptr;
}

fs::path executable_directory() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

bool same_directory(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

}  // namespace

help_directories::help_directories(std::vector<fs::path> directories) : directories_(std::move(directories)) {}

help_directories::~help_directories() { close(); }

bool help_directories::open_read(const char* dos_name) {
    close();
    const std::string name = dos_name;
    // A DOS name here is a bare file name; anything with a path in it is not.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return false;
    for (const fs::path& directory : directories_) {
        file_ = open_in_directory(directory, name);
        if (file_ != nullptr) return true;
    }
    return false;
}

int help_directories::read_byte() {
    if (file_ == nullptr) return FILE_END;
    const int byte = std::getc(file_);
    if (byte != EOF) return byte;
    return std::ferror(file_) ? FILE_ERROR : FILE_END;
}

void help_directories::close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

std::vector<fs::path> default_help_directories() {
    std::vector<fs::path> directories = {"."};
    const fs::path executable_dir = executable_directory();
    const fs::path build_data_dir = ZORVANTIC_BUILD_DATA_DIR;
    // The build tree's program sits two levels above the tree's data copy.
    if (!executable_dir.empty() && same_directory(executable_dir, build_data_dir.parent_path().parent_path())) {
        directories.push_back(build_data_dir);
        return directories;
    }
    if (!executable_dir.empty()) directories.push_back((executable_dir / ZORVANTIC_DATA_DIR_FROM_BINDIR).lexically_normal());
    directories.push_back(ZORVANTIC_DATA_DIR);
    return directories;
}
