// Reading back what a test had the program write: a whole file's bytes.
#pragma once

#include <filesystem>
#include <string>

// The file's bytes as they are (no line-end translation); empty if it
// cannot be opened.
std::string read_file_text(const std::filesystem::path& path);
