/*
 * Reads a key file or standard input into memory and hands back its text or one message.
 * read_key_file opens the descriptor and turns away directories, then read_bounded collects the
 * bytes. Inside, an empty string means no error.
 */
#include "script/key_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "os/safe_text.h"

namespace {

// Reads up to one byte past the limit, so a larger file is told apart from
// one exactly at it without reading it all.
std::string read_bounded(int fd, std::string& text) {
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) return "";
        if (got < 0) {
            // A signal came before any byte was read, so nothing is lost by asking again.
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        text.append(chunk, static_cast<std::size_t>(got));
        // Checked after each chunk: exactly 1048576 bytes pass, one more is refused.
        if (text.size() > KEY_FILE_LIMIT) {
            text.clear();
            return "larger than " + std::to_string(KEY_FILE_LIMIT) + " bytes (1 MiB), the most a key file may hold";
        }
    }
}

}  // namespace

key_file_text read_key_file(const std::string& path) {
    key_file_text result;
    const std::string shown = path == "-" ? "standard input" : printable(quoted_echo(path));
    const auto fail = [&](const std::string& why) {
        result.error = "cannot read the key file " + shown + ": " + why;
        return result;
    };
    const int fd = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat info {};
    std::string why;
    if (::fstat(fd, &info) != 0)
        why = std::strerror(errno);
    else if (S_ISDIR(info.st_mode))
        why = "it is a directory";
    else
        why = read_bounded(fd, result.text);
    if (fd != STDIN_FILENO) ::close(fd);
    // A read that fails midway leaves the earlier bytes in text, so callers must look at error
    // first.
    if (!why.empty()) return fail(why);
    return result;
}
