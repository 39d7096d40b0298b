// Files a test has the program write and reads back.
#pragma once

#include <filesystem>
#include <string>

// The file's bytes as they are (no line-end translation); empty if it
// cannot be opened.
std::string read_file_text(const std::filesystem::path& path);

// A fresh, empty directory under the system's temporary directory, named
// for this process and `name`; the test removes it when done.
std::string scratch_directory(const std::string& name);
