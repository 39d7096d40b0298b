// Where the files the system opens by a bare DOS name are found on Linux:
// a list of directories, searched in order, each first for the exact name
// and then for a name that differs only in case (DOS names have no case).
// Only a readable regular file counts; a directory or an unreadable file of
// that name is passed over like a missing one. The hosts of the terminal
// and of scripted runs serve the system's file calls from one of these.
#pragma once

#include <cstdio>
#include <filesystem>
#include <vector>

#include "console/platform.h"

class help_directories {
  public:
    explicit help_directories(std::vector<std::filesystem::path> directories);
    ~help_directories();
    help_directories(const help_directories&) = delete;
    help_directories& operator=(const help_directories&) = delete;

    // What console_host's file calls answer: true when a readable file of
    // that DOS name was opened; its bytes, FILE_END or FILE_ERROR; closing.
    bool open_read(const char* dos_name);
    int read_byte();
    void close();

  private:
    std::vector<std::filesystem::path> directories_;
    std::FILE* file_ = nullptr;
};

// The current directory first; then, for an installed program, the data
// directory of the install tree the executable sits in (wherever that tree
// was put) and the one configured at build time; for the program run from
// its build tree, the build tree's copy instead.
std::vector<std::filesystem::path> default_help_directories();
