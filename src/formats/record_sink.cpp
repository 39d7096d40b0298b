#include "formats/record_sink.h"

#include <algorithm>
#include <cstring>

void record_sink::add(std::string_view record) {
    // A record longer than the buffer's free part goes in pieces, each
    // written out as the buffer fills.
    while (!record.empty()) {
        const std::size_t piece = std::min(record.size(), FLUSH_AT + ROOM - size_);
        std::memcpy(buffer_.get() + size_, record.data(), piece);
        size_ += piece;
        record.remove_prefix(piece);
        if (size_ >= FLUSH_AT) flush();
    }
}

void record_sink::flush() {
    if (!failed_ && size_ > 0) failed_ = !write_(std::string_view(buffer_.get(), size_));
    // After a failure what comes is dropped here, and the command stops at
    // the next record it asks failed() about.
    size_ = 0;
}

bool record_sink::finish() {
    flush();
    return !failed_;
}
