// Output written as it is computed, record by record. Records are gathered
// into a buffer of bounded size and written out whole, so memory stays flat
// however many days a command walks, and output cut short by a failed
// write never ends inside a record that was handed over complete.
#pragma once

#include <string>
#include <string_view>

class record_sink {
  public:
    explicit record_sink(int fd) : fd_(fd) {}
    record_sink(const record_sink&) = delete;
    record_sink& operator=(const record_sink&) = delete;

    // Takes one whole record (its line ends included).
    void add(std::string_view record);
    // Writes out what is held; false when any write failed.
    bool finish();
    bool failed() const { return failed_; }

  private:
    void flush();

    int fd_;
    std::string buffer_;
    bool failed_ = false;
};
