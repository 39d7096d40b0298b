// Files a test has the program write and reads back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The file's bytes as they are (no line-end translation); empty if it
// cannot be opened.
std::string read_file_text(const std::filesystem::path& path);

// One text line of a screen dump, cell by cell: the UTF-8 glyph of each
// of the 80 columns, blanks where the line ends early.
std::vector<std::string> dump_line_glyphs(const std::string& line);

// A fresh, empty directory under the system's temporary directory, named
// for this process and `name`; the test removes it when done.
std::string scratch_directory(const std::string& name);

// A cross build's ZORVANTIC_BIN is a script that starts the build's program
// under the emulator, where the program runs many times slower.
bool program_is_an_emulator_script(const std::filesystem::path& program);

// Puts a copy of the program (ZORVANTIC_BIN) at `where` and returns what
// starts it: `where` itself, or in a cross build, whose ZORVANTIC_BIN is a
// script starting the build's program under the emulator, a script beside
// the copy (`where` + ".run") that starts the copy under the same emulator.
// Either way the program runs from `where`, and finds what lies beside it
// as an installed one does.
std::filesystem::path copy_program(const std::filesystem::path& program, const std::filesystem::path& where);
