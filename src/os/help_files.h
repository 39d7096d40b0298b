// Where the files the system opens by a bare DOS name are found on Linux:
// a list of directories, searched in order, each first for the exact name
// and then for a name that differs only in case (DOS names have no case).
// Only a readable regular file counts; a directory or an unreadable file of
// that name is passed over like a missing one.
#pragma once

#include <cstdio>
#include <filesystem>
#include <vector>

#include "console/file_service.h"

class directory_file_host final : public file_host {
  public:
    explicit directory_file_host(std::vector<std::filesystem::path> directories);
    ~directory_file_host();
    directory_file_host(const directory_file_host&) = delete;
    directory_file_host& operator=(const directory_file_host&) = delete;

    bool open_read(const char* dos_name) override;
    int read_byte() override;
    void close() override;

  private:
    std::vector<std::filesystem::path> directories_;
    std::FILE* file_ = nullptr;
};

// The current directory first; then, for an installed program, the data
// directory of the install tree the executable sits in (wherever that tree
// was put) and the one configured at build time; for the program run from
// its build tree, the build tree's copy instead.
std::vector<std::filesystem::path> default_help_directories();

// Attaches a host over default_help_directories() for the rest of the run.
void attach_default_help_files();
