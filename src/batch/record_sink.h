// Output written as it is computed, record by record. Records are gathered
// into a buffer of bounded size and written out whole, so memory stays flat
// however many days a command walks, and output cut short by a failed
// write never ends inside a record that was handed over complete.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class record_sink {
  public:
    explicit record_sink(int fd) : fd_(fd) { buffer_.reserve(2 * FLUSH_AT); }
    record_sink(const record_sink&) = delete;
    record_sink& operator=(const record_sink&) = delete;

    // Takes one whole record (its line ends included).
    void add(std::string_view record) {
        buffer_.append(record);
        end_record();
    }
    // A record written in parts straight into the buffer, with no copy of
    // its own: append to record(), then end_record() once it is whole.
    std::string& record() { return buffer_; }
    void end_record() {
        if (buffer_.size() >= FLUSH_AT) flush();
    }
    // Writes out what is held; false when any write failed.
    bool finish();
    bool failed() const { return failed_; }

  private:
    static constexpr std::size_t FLUSH_AT = 64 * 1024;
    void flush();

    int fd_;
    std::string buffer_;
    bool failed_ = false;
};
