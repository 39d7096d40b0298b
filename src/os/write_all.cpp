#include "os/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace {

// How long one pause for a full non-blocking descriptor lasts; the write is
// tried again after it.
constexpr int FULL_DESCRIPTOR_PAUSE_MS = 100;

}  // namespace

bool write_all(int fd, std::string_view bytes, std::size_t& written) {
    written = 0;
    while (written < bytes.size()) {
        const ssize_t now = write(fd, bytes.data() + written, bytes.size() - written);
        if (now > 0) {
            written += static_cast<std::size_t>(now);
        } else if (now == 0) {
            errno = ENOSPC;
            return false;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd out = {fd, POLLOUT, 0};
            poll(&out, 1, FULL_DESCRIPTOR_PAUSE_MS);
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool write_all(int fd, std::string_view bytes) {
    std::size_t written = 0;
    return write_all(fd, bytes, written);
}
