// Entries 2, 3 and 4 reached the way a user reaches them: the start-up
// dialog, the menu, Enter; and entry 2 through the real program with a key
// script and a screen dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "critical_day_reference.h"
#include "console/glyph_utf8.h"
#include "list_screens.h"
#include "shell/program.h"
#include "support/scripted_console.h"

namespace {

using namespace list_screens;

constexpr const char* DIALOG_KEYS = "Ivan\n1/1/90\n1/1/90\n";

TEST(MenuEntries, ListsFromTheStartUpDialog) {
    struct entry_case {
        const char* keys;
        int type;
    };
    const entry_case cases[] = {{"2\n", 1}, {"{Down}{Down}\n", 2}};
    for (const entry_case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The keys run out at the list's own wait, so its screen is the last.
        scripted_console& console = start_run(std::string(DIALOG_KEYS) + c.keys);
        EXPECT_FALSE(run_until_keys_run_out([&] { run_program(console.m); }));
        EXPECT_STREQ(console.m.person.name, "Ivan");
        EXPECT_EQ(console.m.person.start_wday, 1);
        // The expected list is worked out for the person the dialog took.
        listed.person = console.m.person;
        expected_list_screen(c.type).expect_matches_screen();
        EXPECT_FALSE(console.cursor_shown());
    }
}

TEST(MenuEntries, NextTripleFromTheStartUpDialogAndBackToTheMenu) {
    scripted_console& console = start_run(std::string(DIALOG_KEYS) + "4\n ");
    EXPECT_FALSE(run_until_keys_run_out([&] { run_program(console.m); }));
    const std::vector<screen_model>& waits = console.screens_at_waits();
    ASSERT_GE(waits.size(), 2u);
    // The search screen, then the menu again with entry 4 still highlighted.
    const screen_model& search = waits[waits.size() - 2];
    std::string result;
    for (int k = 30; k < 47; ++k) result += cell_glyph_utf8(search.chars[10][k]);
    EXPECT_EQ(result, " Пнд  1 Jan 1990 ");
    EXPECT_EQ(search.attrs[10][30], 79);
    EXPECT_EQ(console.row_text(10).substr(23, 1), " ");
    EXPECT_EQ(console.attr_at(10, 23), 79);  // menu row of entry 4
}

std::string read_text(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

TEST(MenuEntries, EntryTwoThroughTheProgramsScreenDump) {
    const char* program = std::getenv("ZORVANTIC_BIN");
    if (program == nullptr || *program == '\0') GTEST_SKIP() << "ZORVANTIC_BIN is not set";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zorvantic_lists_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path keys = dir / "keys";
    const std::filesystem::path dump = dir / "dump";
    std::ofstream(keys) << DIALOG_KEYS << "2\n";
    const std::string command = std::string("'") + program + "' --keys '" + keys.string() +
                                "' --today 2026-12-22 --dump '" + dump.string() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);  // the keys ran out at the list's wait

    std::istringstream lines(read_text(dump));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "mode 3");
    set_person("Ivan", {1, 1, 1990}, {1, 1, 1990});
    const expected_screen screen = expected_list_screen(1);
    for (int row = 0; row < TEXT_ROWS; ++row) {
        std::getline(lines, line);
        EXPECT_EQ(line, screen.row_glyphs(row)) << "row " << row;
    }
    for (int row = 0; row < TEXT_ROWS; ++row) {
        std::getline(lines, line);
        EXPECT_EQ(line, screen.row_attributes_hex(row)) << "row " << row;
    }
    std::getline(lines, line);
    EXPECT_EQ(line, "cursor 24 51 hidden");
    std::filesystem::remove_all(dir);
}

}  // namespace
