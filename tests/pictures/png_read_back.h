// Reading a PNG back for the tests: any PNG as 8-bit RGB, with its
// Software text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct read_back {
    int width = 0;  // 0 when the file is no readable PNG
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel
    std::string software;
    int bit_depth = 0;
};

read_back read_png(const std::filesystem::path& path);
read_back read_png_bytes(const std::string& bytes);
