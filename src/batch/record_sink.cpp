#include "batch/record_sink.h"

#include <unistd.h>

#include <cerrno>

namespace {
constexpr std::size_t FLUSH_AT = 64 * 1024;
}  // namespace

void record_sink::add(std::string_view record) {
    if (failed_) return;
    buffer_.append(record);
    if (buffer_.size() >= FLUSH_AT) flush();
}

void record_sink::flush() {
    std::size_t done = 0;
    while (!failed_ && done < buffer_.size()) {
        const ssize_t written = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) failed_ = true;
        else done += static_cast<std::size_t>(written);
    }
    buffer_.clear();
}

bool record_sink::finish() {
    flush();
    return !failed_;
}
