// Output written as it is computed, record by record. Records are gathered
// into a buffer of bounded size and written out whole, so memory stays flat
// however many days a command walks, and output cut short by a failed
// write never ends inside a record that was handed over complete.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// Where a sink's full buffer goes: false when it could not be written. The
// program writes to a file descriptor (commands/output_fd.h), the web page
// keeps the bytes for a file it offers (record_text).
using record_writer = std::function<bool(std::string_view bytes)>;

// A writer that appends to `text`, which outlives the sink.
inline record_writer record_text(std::string& text) {
    return [&text](std::string_view bytes) {
        text.append(bytes);
        return true;
    };
}

class record_sink {
  public:
    // The most a record written in place may take. Every such record is a
    // day's line of numbers and fixed words, a few hundred bytes at most.
    static constexpr std::size_t ROOM = 1024;

    explicit record_sink(record_writer write)
        : write_(std::move(write)), buffer_(new char[FLUSH_AT + ROOM]) {}  // left unset: only what is written is read
    record_sink(const record_sink&) = delete;
    record_sink& operator=(const record_sink&) = delete;

    // Takes one whole record (its line ends included), of any length.
    void add(std::string_view record);
    // A record written straight into the buffer, with no copy of its own:
    // at most ROOM bytes from place(), then placed() with where it ends.
    // Between records at least ROOM bytes are always free.
    char* place() { return buffer_.get() + size_; }
    void placed(const char* end) {
        size_ = static_cast<std::size_t>(end - buffer_.get());
        if (size_ >= FLUSH_AT) flush();
    }
    // Where the buffer is full enough to be written out: a writer that
    // keeps its place in a register across records hands it to placed()
    // once it reaches this, and at its end.
    const char* full_at() const { return buffer_.get() + FLUSH_AT; }
    // Writes out what is held; false when any write failed.
    bool finish();
    bool failed() const { return failed_; }

  private:
    static constexpr std::size_t FLUSH_AT = 64 * 1024;
    void flush();

    record_writer write_;
    std::unique_ptr<char[]> buffer_;  // FLUSH_AT + ROOM bytes, size_ of them held
    std::size_t size_ = 0;
    bool failed_ = false;
};
