/*
 * Checks writing text, clearing a row, reading a typed line and centring, all against a scripted
 * console whose cells, attributes and cursor are read back afterwards. The line input tests go
 * through typed_line, which queues the keys before input_line starts to wait for them. Mind the
 * argument order: put_text takes the column before the row, while set_cursor_pos and the console's
 * reading helpers take the row first.
 */
#include "console/text_io.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/cp866.h"
#include "console/platform.h"
#include "support/scripted_console.h"

namespace {

TEST(PutText, WritesCellsAndLeavesCursorAfterText) {
    scripted_console console("");
    // The 23 characters cover columns 27 to 49, so column 50 must keep its old attribute and
    // receive the cursor.
    put_text(console.m, 0, CP866(" Zorvantic Version 3.0 "), 27, 2, ATTR_HIGHLIGHT);
    EXPECT_EQ(console.cells_text(2, 27, 23), " Zorvantic Version 3.0 ");
    EXPECT_EQ(console.attr_at(2, 27), ATTR_HIGHLIGHT);
    EXPECT_EQ(console.attr_at(2, 49), ATTR_HIGHLIGHT);
    EXPECT_EQ(console.attr_at(2, 50), ATTR_NORMAL);
    EXPECT_EQ(console.cursor().row, 2);
    EXPECT_EQ(console.cursor().column, 50);
}

TEST(PutText, WrapsFromColumn79ToTheNextRow) {
    scripted_console console("");
    put_text(console.m, 0, "abc", 78, 4, ATTR_BRIGHT);
    EXPECT_EQ(console.cells_text(4, 78, 2), "ab");
    EXPECT_EQ(console.cells_text(5, 0, 1), "c");
    EXPECT_EQ(console.cursor().row, 5);
    EXPECT_EQ(console.cursor().column, 1);

    // The text ends exactly in column 79. The cursor still moves on to the start of the next row
    // instead of resting past the edge.
    put_text(console.m, 0, "xy", 78, 7, ATTR_BRIGHT);
    EXPECT_EQ(console.cursor().row, 8);
    EXPECT_EQ(console.cursor().column, 0);
}

TEST(PutText, EmptyTextOnlyMovesTheCursor) {
    scripted_console console("");
    put_text(console.m, 0, "", 12, 9, ATTR_BRIGHT);
    EXPECT_EQ(console.row_text(9), std::string(80, ' '));
    EXPECT_EQ(console.cursor().row, 9);
    EXPECT_EQ(console.cursor().column, 12);
}

TEST(PutText, DropsWhatRunsPastTheLastRow) {
    scripted_console console("");
    // Only "ta" fits. It must stay on row 24, which rules out scrolling, and row 0 must stay
    // blank, which rules out wrapping to the top.
    put_text(console.m, 0, "tail", 78, 24, ATTR_BRIGHT);
    EXPECT_EQ(console.cells_text(24, 78, 2), "ta");
    EXPECT_EQ(console.cells_text(0, 0, 2), "  ");
}

TEST(PutText, ShowsControlBytesAsGlyphs) {
    scripted_console console("");
    // These bytes have to be drawn as code page glyphs, not acted on as controls.
    put_text(console.m, 0, "\x11\x18\x19\x7F\xBC", 0, 0, ATTR_NORMAL);
    EXPECT_EQ(console.cells_text(0, 0, 5), "◄↑↓⌂╝");
}

TEST(ClearLine, BlanksTheRowInNormalAttribute) {
    scripted_console console("");
    put_text(console.m, 0, "something", 30, 6, ATTR_HIGHLIGHT);
    clear_line(console.m, 0, 6);
    EXPECT_EQ(console.row_text(6), std::string(80, ' '));
    for (int c = 0; c < 80; ++c) ASSERT_EQ(console.attr_at(6, c), ATTR_NORMAL);
    EXPECT_EQ(console.cursor().row, 6);
    EXPECT_EQ(console.cursor().column, 0);
}

// Runs input_line from (row, column) on the keys; returns the stored text.
std::string typed_line(scripted_console& console, int row, int column, std::string_view keys) {
    console.type(keys);
    set_cursor_pos(console.m, 0, static_cast<std::int16_t>(row), static_cast<std::int16_t>(column));
    line_buffer buffer;
    // Filled with '#' so that the end of the text has to come from input_line; a missing
    // terminator would show as trailing marks in the returned string.
    std::memset(buffer, '#', sizeof buffer);
    input_line(console.m, 0, buffer);
    return buffer;
}

TEST(InputLine, BackspaceDropsTheLastCharacterAndBlanksItsCell) {
    scripted_console console("");
    EXPECT_EQ(typed_line(console, 5, 10, "ab{Bksp}c\n"), "ac");
    EXPECT_EQ(console.cells_text(5, 10, 3), "ac ");
    EXPECT_EQ(console.attr_at(5, 10), ATTR_NORMAL);
    EXPECT_EQ(console.cursor().column, 12);
}

TEST(InputLine, EnterAloneStoresAnEmptyText) {
    scripted_console console("");
    EXPECT_EQ(typed_line(console, 5, 10, "\n"), "");
}

TEST(InputLine, BackspaceAtTheStartChangesNothing) {
    scripted_console console("");
    // The Q stands just left of the input start, where a Backspace that went too far would erase
    // it.
    put_text(console.m, 0, "Q", 9, 5, ATTR_BRIGHT);
    EXPECT_EQ(typed_line(console, 5, 10, "{Bksp}\n"), "");
    EXPECT_EQ(console.cells_text(5, 9, 2), "Q ");
    EXPECT_EQ(console.cursor().column, 10);
}

TEST(InputLine, EchoWrapsAndBackspaceUnwrapsAcrossRows) {
    scripted_console console("");
    // x and y take columns 78 and 79 of row 3, and z wraps to column 0 of row 4, so the two
    // Backspaces cross the row edge.
    EXPECT_EQ(typed_line(console, 3, 78, "xyz{Bksp}{Bksp}\n"), "x");
    // The screen as the fifth key (the second Backspace) was awaited: the
    // first Backspace blanked column 0 of row 4 and left the cursor on it.
    const screen_model& after_first = console.screens_at_waits().at(4);
    EXPECT_EQ(after_first.chars[3][79], 'y');
    EXPECT_EQ(after_first.chars[4][0], ' ');
    EXPECT_EQ(after_first.cursor[0].row, 4);
    EXPECT_EQ(after_first.cursor[0].column, 0);
    // The second climbed back to column 79 of the row above.
    EXPECT_EQ(console.cells_text(3, 78, 2), "x ");
    EXPECT_EQ(console.cursor().row, 3);
    EXPECT_EQ(console.cursor().column, 79);
}

TEST(InputLine, IgnoresKeysOutsideThePrintableRange) {
    scripted_console console("");
    // Character 127 is the one code above the printable range still taken.
    console.type("a{Esc}{Tab}{Up}{F1}жЖb");
    console.press({127, 0x0E});
    console.press({0xFF, 0});
    EXPECT_EQ(typed_line(console, 5, 0, "c\n"), "ab\x7F" "c");
}

TEST(InputLine, StopsTakingCharactersAt79) {
    scripted_console console("");
    // Input starts at column 0, so an 80th character would be echoed in column 79. That cell
    // staying blank shows the surplus is not echoed either.
    const std::string keys = std::string(100, 'k') + "\n";
    const std::string stored = typed_line(console, 1, 0, keys);
    EXPECT_EQ(stored, std::string(79, 'k'));
    EXPECT_EQ(console.cells_text(1, 79, 1), " ");
    EXPECT_EQ(console.cells_text(1, 0, 79), std::string(79, 'k'));
}

TEST(CentreColumn, FollowsTheRoundingRuleAndNeverGoesNegative) {
    // The pairs follow (78 - length) / 2 rounded down: 23 gives 55 / 2 = 27, and 29 gives 49 / 2 =
    // 24. From 77 upwards the column is 0.
    const int cases[][2] = {{0, 39}, {1, 38}, {23, 27}, {24, 27}, {29, 24}, {77, 0}, {78, 0}, {79, 0}, {200, 0}};
    for (const auto& c : cases) EXPECT_EQ(centre_column(c[0]), c[1]) << c[0];
}

TEST(PutCentred, CutsALineLongerThanARowAtColumn79) {
    scripted_console console("");
    // Unlike put_text, which wraps, the last five of the 85 characters must not reach row 24.
    put_centred(console.m, 0, std::string(85, 'w').c_str(), 23, ATTR_BRIGHT);
    EXPECT_EQ(console.row_text(23), std::string(80, 'w'));
    EXPECT_EQ(console.row_text(24), std::string(80, ' '));
}

}  // namespace
