/*
 * Gives tests their scratch directories, a runnable copy of the program, and what the program
 * wrote, as bytes or as glyphs per column. copy_program reads the program file as text to tell a
 * plain binary from an emulator script, and for a script it copies the binary named inside and
 * writes a new runner around that copy.
 */
#include "support/test_files.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

std::string read_file_text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

std::string scratch_directory(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("zorvantic-" + std::to_string(::getpid()) + "-" + name);
    // Clears what an earlier process with the same id may have left under this name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

bool program_is_an_emulator_script(const fs::path& program) { return read_file_text(program).rfind("#!", 0) == 0; }

fs::path copy_program(const fs::path& program, const fs::path& where) {
    const std::string script = read_file_text(program);
    if (!program_is_an_emulator_script(program)) {
        fs::copy_file(program, where, fs::copy_options::overwrite_existing);
        return where;
    }
    // "exec EMULATOR... 'PROGRAM' "$@"", as tests/CMakeLists.txt writes it.
    const std::size_t exec = script.find("exec ");
    const std::size_t quote = script.find('\'', exec);
    const std::size_t end = script.find('\'', quote + 1);
    if (exec == std::string::npos || quote == std::string::npos || end == std::string::npos)
        throw std::runtime_error("not a script that starts the program: " + program.string());
    // The slice keeps the blank before the quote, which the new script relies on: "exec emu -x
    // '/b/prog'" gives "emu -x " here and /b/prog as the file to copy.
    const std::string emulator = script.substr(exec + 5, quote - exec - 5);
    fs::copy_file(script.substr(quote + 1, end - quote - 1), where, fs::copy_options::overwrite_existing);
    fs::path runner = where;
    runner += ".run";
    std::ofstream(runner, std::ios::binary) << "#!/bin/sh\nexec " << emulator << "'" << where.string() << "' \"$@\"\n";
    fs::permissions(runner, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    return runner;
}

std::vector<std::string> dump_line_glyphs(const std::string& line) {
    std::vector<std::string> glyphs;
    for (std::size_t at = 0; at < line.size();) {
        const auto lead = static_cast<unsigned char>(line[at]);
        // The lead byte tells the glyph's length: 0xE2 is below 0xF0 but not below 0xE0, so three
        // bytes.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        glyphs.push_back(line.substr(at, length));
        at += length;
    }
    // Pads a short line with blanks and also cuts a longer one to 80.
    glyphs.resize(80, " ");
    return glyphs;
}
