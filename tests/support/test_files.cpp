#include "support/test_files.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string read_file_text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

std::string scratch_directory(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("zorvantic-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

bool program_is_an_emulator_script(const std::filesystem::path& program) {
    return read_file_text(program).rfind("#!", 0) == 0;
}

std::vector<std::string> dump_line_glyphs(const std::string& line) {
    std::vector<std::string> glyphs;
    for (std::size_t at = 0; at < line.size();) {
        const auto lead = static_cast<unsigned char>(line[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        glyphs.push_back(line.substr(at, length));
        at += length;
    }
    glyphs.resize(80, " ");
    return glyphs;
}
