// An in-memory help file for the viewer tests: the bytes, whether the file
// exists, where a read error strikes, and a record of what was read.
#pragma once

#include <cstddef>
#include <string>

#include "console/file_service.h"

class memory_file_host final : public file_host {
  public:
    std::string content;
    bool exists = true;
    std::size_t error_at = std::string::npos;  // the read of this byte fails

    std::string opened_name;
    std::size_t bytes_read = 0;
    int closes = 0;

    bool open_read(const char* dos_name) override {
        opened_name = dos_name;
        position_ = 0;
        return exists;
    }
    int read_byte() override {
        if (position_ == error_at) return FILE_ERROR;
        if (position_ >= content.size()) return FILE_END;
        ++bytes_read;
        return static_cast<unsigned char>(content[position_++]);
    }
    void close() override { ++closes; }

  private:
    std::size_t position_ = 0;
};

// Attaches a file host for the life of the scope.
class attached_files {
  public:
    explicit attached_files(file_host& host) { attach_file_host(host); }
    ~attached_files() { detach_file_host(); }
    attached_files(const attached_files&) = delete;
    attached_files& operator=(const attached_files&) = delete;
};
