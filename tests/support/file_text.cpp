/*
 * Copies the file's stream buffer whole into a string, in binary mode.
 */
#include "support/file_text.h"

#include <fstream>
#include <sstream>

std::string read_file_text(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}
