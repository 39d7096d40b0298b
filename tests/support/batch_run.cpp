/*
 * Runs the program through the shell and collects what it leaves in files. Each run has a scratch
 * directory, removed only after its files are read. screen_after_keys builds on run_zorvantic: it
 * passes the keys in one file and parses the dump from another.
 */
#include "support/batch_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        // The quote closes, an escaped one follows and a new one opens: a'b becomes 'a'\''b'.
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

}  // namespace

command_result run_zorvantic(const std::vector<std::string>& arguments) {
    command_result result;
    const char* program = std::getenv("ZORVANTIC_BIN");
    // The status stays -1, outside the 0 to 255 of a real exit.
    if (program == nullptr) return result;
    const std::string dir = scratch_directory("run");
    std::string command = quoted(program);
    for (const auto& argument : arguments) command += " " + quoted(argument);
    command += " >" + quoted(dir + "/out") + " 2>" + quoted(dir + "/err") + " </dev/null";
    const int raw = std::system(command.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = read_file_text(dir + "/out");
    result.err = read_file_text(dir + "/err");
    fs::remove_all(dir);
    return result;
}

std::string dumped_screen::text(int row, int column, int count) const {
    std::string out;
    for (int c = column; c < column + count && c < 80; ++c) out += glyphs.at(row).at(c);
    return out;
}

dumped_screen screen_after_keys(const std::string& keys, const std::string& today) {
    const std::string dir = scratch_directory("keys");
    // The temporary stream closes with this statement, so the keys are written before the program
    // starts.
    std::ofstream(dir + "/keys") << keys;
    run_zorvantic({"--keys", dir + "/keys", "--today", today, "--dump", dir + "/dump"});
    dumped_screen screen;
    std::istringstream lines(read_file_text(dir + "/dump"));
    std::getline(lines, screen.mode);
    for (int row = 0; row < 25; ++row) {
        std::string line;
        // Past the dump's end the line stays empty but still gives a row.
        std::getline(lines, line);
        screen.glyphs.push_back(dump_line_glyphs(line));
    }
    fs::remove_all(dir);
    return screen;
}
