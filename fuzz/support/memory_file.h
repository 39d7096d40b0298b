// A file host over bytes in memory: every name opens the same bytes, so a
// fuzz target hands the help viewer whatever file it likes, with no disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/file_service.h"

class memory_file_host final : public file_host {
  public:
    explicit memory_file_host(std::string bytes, bool exists = true) : bytes_(std::move(bytes)), exists_(exists) {}

    bool open_read(const char*) override {
        at_ = 0;
        open_ = exists_;
        ++opens_;
        return open_;
    }
    int read_byte() override {
        if (!open_ || at_ >= bytes_.size()) return FILE_END;
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    void close() override { open_ = false; }

    bool is_open() const { return open_; }
    int opens() const { return opens_; }

  private:
    std::string bytes_;
    bool exists_;
    bool open_ = false;
    std::size_t at_ = 0;
    int opens_ = 0;
};
