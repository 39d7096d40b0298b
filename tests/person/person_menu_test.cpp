// Entries 5, 6 and 8 reached from the menu, one after the other, the way a
// user reaches them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/text_io.h"
#include "help/help_fixture.h"
#include "console/glyph_utf8.h"
#include "machine/machine.h"
#include "shell/program.h"
#include "support/scripted_console.h"

namespace {

TEST(PersonMenuEntries, NewStartThenNewPersonThenHelp) {
    memory_file help;
    help.content = "first help line\r\n";
    // Born 1 January 1990, counting from today; entry 5 moves the start to
    // 1 March 1990, entry 6 renames and moves the birth past it, entry 8
    // shows the help until a key returns to the menu.
    scripted_console console("Ivan\n1/1/90\n\n"
                             "5\n1/3/1990\n"
                             "6\nAnna\n1/4/1990\n"
                             "8\n ");
    console.files = &help;
    EXPECT_FALSE(run_until_keys_run_out([&] { run_program(console.m); }));
    EXPECT_STREQ(console.m.person.name, "Anna");
    EXPECT_EQ(console.m.person.birth.day, 1);
    EXPECT_EQ(console.m.person.birth.month, 4);
    EXPECT_EQ(console.m.person.start.day, 1);
    EXPECT_EQ(console.m.person.start.month, 4);
    EXPECT_EQ(console.m.person.start_wday, console.m.person.birth_wday);

    const std::vector<screen_model>& waits = console.screens_at_waits();
    ASSERT_GE(waits.size(), 2u);
    const screen_model& help_page = waits[waits.size() - 2];
    std::string first_row;
    for (int c = 0; c < 15; ++c) first_row += cell_glyph_utf8(help_page.chars[2][c]);
    EXPECT_EQ(first_row, "first help line");
    EXPECT_EQ(help_page.attrs[2][0], ATTR_CYAN);
    // Back on the menu, entry 8 still highlighted.
    EXPECT_EQ(console.attr_at(14, 23), ATTR_HIGHLIGHT);
    EXPECT_EQ(help.closes, 1);
}

}  // namespace
