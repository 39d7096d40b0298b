#include "terminal/row_fitting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/screen_model.h"
#include "shell/program.h"
#include "support/scripted_console.h"

namespace {

// A text screen of blanks in attribute 7 with the cursor hidden.
screen_model blank_text_screen() {
    screen_model screen;
    std::memset(screen.chars, ' ', sizeof screen.chars);
    std::memset(screen.attrs, BLANK_ATTRIBUTE, sizeof screen.attrs);
    std::memset(screen.text_written, 0, sizeof screen.text_written);
    std::memset(screen.pixels, 0, sizeof screen.pixels);
    for (cursor_pos& cursor : screen.cursor) cursor = {0, 0};
    screen.cursor_start = CURSOR_HIDDEN_BIT;
    return screen;
}

void fill_row(screen_model& screen, int row) { std::memset(screen.chars[row], 'x', TEXT_COLUMNS); }

}  // namespace

TEST(RowFitting, TheLowestRowShowingNothingIsLeftOut) {
    screen_model screen = blank_text_screen();
    EXPECT_EQ(row_to_leave_out(screen), 24);
    screen.chars[24][79] = 'x';
    EXPECT_EQ(row_to_leave_out(screen), 23);
    // NUL and the no-break space are blank glyphs too.
    screen.chars[23][0] = 0x00;
    screen.chars[23][1] = 0xFF;
    EXPECT_EQ(row_to_leave_out(screen), 23);
    // Blanks on two backgrounds show a coloured bar: not nothing.
    screen.attrs[23][40] = 0x47;
    EXPECT_EQ(row_to_leave_out(screen), 22);
    // One background throughout, even a coloured one, shows nothing more
    // than any blank row.
    std::memset(screen.attrs[22], 0x47, TEXT_COLUMNS);
    EXPECT_EQ(row_to_leave_out(screen), 22);
    // A visible cursor on a blank row keeps it.
    screen.cursor_start = DEFAULT_CURSOR_START;
    screen.cursor[0] = {22, 5};
    EXPECT_EQ(row_to_leave_out(screen), 21);
    // ...but only on the active page.
    screen.active_page = 1;
    EXPECT_EQ(row_to_leave_out(screen), 22);
}

TEST(RowFitting, GraphicsRowsShowNothingWithoutPixelsOrText) {
    screen_model screen = blank_text_screen();
    screen.mode = GRAPHICS_MODE;
    // The cursor is never drawn in graphics mode.
    screen.cursor_start = DEFAULT_CURSOR_START;
    screen.cursor[0] = {24, 0};
    EXPECT_EQ(row_to_leave_out(screen), 24);
    screen.pixels[199][79] = 0x01;  // the last pixel of row 24
    EXPECT_EQ(row_to_leave_out(screen), 23);
    screen.text_written[23][10] = true;  // text written, even a blank
    EXPECT_EQ(row_to_leave_out(screen), 22);
    screen.pixels[176][0] = 0x80;  // the first pixel row of row 22
    EXPECT_EQ(row_to_leave_out(screen), 21);
}

TEST(RowFitting, WithNoBlankRowRowZeroGoesUnlessTheCursorIsThere) {
    screen_model screen = blank_text_screen();
    for (int row = 0; row < TEXT_ROWS; ++row) fill_row(screen, row);
    EXPECT_EQ(row_to_leave_out(screen), 0);
    screen.cursor_start = DEFAULT_CURSOR_START;
    screen.cursor[0] = {0, 3};
    EXPECT_EQ(row_to_leave_out(screen), 24);
    // A cursor off the screen is on no row.
    screen.cursor[0] = {25, 0};
    EXPECT_EQ(row_to_leave_out(screen), 0);
}

// Every screen the program shows on the way through every menu entry has
// a row that shows nothing, so no screen loses anything at 80x24; the
// common ones lose these rows.
TEST(RowFitting, EveryScreenOfTheProgramHasABlankRow) {
    scripted_console console(
        "Ivan\n1/1/90\n8/3/1990\n"
        "1\n "                          // the chart
        "2\n 3\n 4\n "                  // the lists and the next triple-critical day
        "5\n32/1/90\n8/3/90\n"          // a wrong date answered on the bottom line
        "6\nPetr\n1/1/91\n"             // new personal data
        "7\nOlga\n1/1/70\n "            // the compatibility test
        "8\n                    "       // every help page
        "9\nn9\n");
    EXPECT_FALSE(run_until_keys_run_out([&] { run_program(console.m); }));
    const std::vector<screen_model>& screens = console.screens_at_waits();
    ASSERT_GT(screens.size(), 100u);
    for (std::size_t i = 0; i < screens.size(); ++i) {
        bool blank = false;
        for (int row = 0; row < TEXT_ROWS; ++row) blank = blank || row_shows_nothing(screens[i], row);
        EXPECT_TRUE(blank) << "screen " << i << " has no blank row";
    }
    // The start-up dialog and the menu: row 24. The chart and a list: row
    // 23 (their key line moves up).
    const auto first_showing = [&](const char* utf8) -> const screen_model* {
        const std::string wanted = to_cp866(utf8);
        for (const screen_model& screen : screens)
            for (int row = 0; row < TEXT_ROWS; ++row)
                if (std::string(reinterpret_cast<const char*>(screen.chars[row]), TEXT_COLUMNS).find(wanted) !=
                    std::string::npos)
                    return &screen;
        return nullptr;
    };
    struct screen_case {
        const char* shows;
        int left_out;
    };
    for (const screen_case& c : {screen_case{"Введите имя", 24}, screen_case{"Кривые Биоритмов", 24},
                                 screen_case{"Графики для", 23}, screen_case{"Критические за", 23}}) {
        const screen_model* screen = first_showing(c.shows);
        ASSERT_NE(screen, nullptr) << c.shows;
        EXPECT_EQ(row_to_leave_out(*screen), c.left_out) << c.shows;
    }
}
