#include "batch/record_sink.h"

#include <unistd.h>

#include <cerrno>

void record_sink::flush() {
    std::size_t done = 0;
    while (!failed_ && done < buffer_.size()) {
        const ssize_t written = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) failed_ = true;
        else done += static_cast<std::size_t>(written);
    }
    // After a failure what comes is dropped here, and the command stops at
    // the next record it asks failed() about.
    buffer_.clear();
}

bool record_sink::finish() {
    flush();
    return !failed_;
}
