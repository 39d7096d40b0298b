// A file held in memory, for the fuzz targets' console host to serve: every
// name opens the same bytes, so a fuzz target hands the help viewer
// whatever file it likes, with no disk. It only views the bytes: whoever
// makes it keeps them alive while it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/platform.h"

class memory_file {
  public:
    // No file: every open fails.
    memory_file() = default;
    explicit memory_file(std::string_view bytes, bool exists = true) : bytes_(bytes), exists_(exists) {}

    bool open_read(const char*) {
        at_ = 0;
        open_ = exists_;
        ++opens_;
        return open_;
    }
    int read_byte() {
        if (!open_ || at_ >= bytes_.size()) return FILE_END;
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    void close() { open_ = false; }

    bool is_open() const { return open_; }
    int opens() const { return opens_; }

  private:
    std::string_view bytes_;
    bool exists_ = false;
    bool open_ = false;
    std::size_t at_ = 0;
    int opens_ = 0;
};
