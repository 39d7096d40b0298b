// Running the real program for the command tests: its standard output and
// exit status, and the screen it dumps when a key file runs out.
#pragma once

#include <string>
#include <vector>

struct command_result {
    int status = -1;
    std::string out;
    std::string err;
};

// The program (ZORVANTIC_BIN) with these arguments, each quoted for the shell.
command_result run_zorvantic(const std::vector<std::string>& arguments);

// A screen dump read back: 25 rows of 80 glyphs (UTF-8, one string each).
struct dumped_screen {
    std::string mode;
    std::vector<std::vector<std::string>> glyphs;
    std::string text(int row, int column, int count) const;
};

// Types `keys` into the program (the whole start-up dialog first) with
// today fixed, and reads the screen it stands on when the keys run out.
dumped_screen screen_after_keys(const std::string& keys, const std::string& today);
