// The start-up dialog and the main menu, driven through the whole program.
#include "shell/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/text_io.h"
#include "machine/machine.h"
#include "support/scripted_console.h"

namespace {

// Day, month, year. A fixed day keeps the default start date and the refusal of future dates the
// same on every run.
constexpr system_date TODAY = {22, 12, 2026};
// Answers the three prompts in order: name, birth date, start date. Keys appended to it go to the
// main menu.
constexpr const char* STARTUP = "Ivan\n1/1/90\n8/3/1990\n";

// The console of the latest run; it must outlive the run's screen reads.
std::unique_ptr<scripted_console> console;

// Runs the program on the keys; true if it ended by itself.
bool run(std::string_view keys) {
    // Replaces the console of the run before, so nothing taken from that one may be used after
    // this call.
    console = std::make_unique<scripted_console>(keys, TODAY);
    // The exit code is checked only if run_program returns by itself; when the keys run out first,
    // the result is false.
    return run_until_keys_run_out([] { EXPECT_EQ(run_program(console->m), 0); });
}

// Looks at the first cell of the nine entry rows, 7 to 15. The result counts from 0, so entry nine
// is 8, and it is -1 if no entry is highlighted.
int highlighted_entry() {
    int found = -1;
    for (int i = 0; i < 9; ++i)
        if (console->attr_at(7 + i, 23) == ATTR_HIGHLIGHT) {
            EXPECT_EQ(found, -1) << "two entries highlighted";
            found = i;
        }
    return found;
}

TEST(Startup, ShowsBannersAndPromptsInPlace) {
    // The keys run out in the middle of the name, which leaves the dialog on the screen with its
    // input half typed.
    EXPECT_FALSE(run("Iv"));
    EXPECT_EQ(console->cells_text(2, 27, 23), " Zorvantic Version 3.0 ");
    EXPECT_EQ(console->attr_at(2, 27), ATTR_HIGHLIGHT);
    const std::string subtitle = console->row_text(3);
    // This is a byte offset, but it serves as a column because the blanks before it are one byte
    // each.
    const auto first = subtitle.find_first_not_of(' ');
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(console->attr_at(3, static_cast<int>(first)), ATTR_CYAN);
    EXPECT_EQ(console->cells_text(5, 2, 17), "Введите имя :    ");
    EXPECT_EQ(console->attr_at(5, 2), ATTR_BRIGHT);
    EXPECT_EQ(console->cells_text(5, 19, 3), "Iv ");
    EXPECT_EQ(console->attr_at(5, 19), ATTR_NORMAL);
    EXPECT_TRUE(console->cursor_shown());
    EXPECT_EQ(console->cursor().row, 5);
    // The input starts at column 19 and two letters have been typed.
    EXPECT_EQ(console->cursor().column, 21);
}

TEST(Startup, FillsThePersonRecordWithWeekdays) {
    EXPECT_FALSE(run(STARTUP));
    EXPECT_STREQ(console->m.person.name, "Ivan");
    EXPECT_EQ(console->m.person.birth.day, 1);
    EXPECT_EQ(console->m.person.birth.month, 1);
    EXPECT_EQ(console->m.person.birth.year, 1990);
    EXPECT_EQ(console->m.person.birth.yday, 1);
    // Day 1 and the 364 days left add up to the 365 of 1990.
    EXPECT_EQ(console->m.person.birth.days_left, 364);
    EXPECT_EQ(console->m.person.birth_wday, 1);
    EXPECT_EQ(console->m.person.start.day, 8);
    EXPECT_EQ(console->m.person.start.month, 3);
    // 31 + 28 + 8 = 67. The weekday follows from that: 66 days after a Monday (1) is three
    // weekdays on, a Thursday (4).
    EXPECT_EQ(console->m.person.start.yday, 67);
    EXPECT_EQ(console->m.person.start_wday, 4);
}

TEST(Startup, EmptyNameAndEmptyStartMeanNoNameAndToday) {
    EXPECT_FALSE(run("\n1/1/90\n\n"));
    EXPECT_STREQ(console->m.person.name, "");
    EXPECT_EQ(console->m.person.start.day, 22);
    EXPECT_EQ(console->m.person.start.month, 12);
    EXPECT_EQ(console->m.person.start.year, 2026);
    // 22 December 2026 is a Tuesday.
    EXPECT_EQ(console->m.person.start_wday, 2);
}

TEST(Startup, RefusalsRepeatThePromptUntilADateIsAccepted) {
    // The birth date is refused three times: empty, month 13, and the day after TODAY. Then 1/1/90
    // is accepted, and the start date is refused for lying one day before it.
    EXPECT_FALSE(run("Ivan\n\n1/13/90\n23/12/2026\n1/1/90\n31/12/1989\n"));
    EXPECT_EQ(console->cells_text(23, 19, 40), "Не раньше даты рождения !!! (31/12/1989)");
    EXPECT_EQ(console->m.person.birth.year, 1990);
    // The blanks after the prompt show that the refused date was cleared from the field.
    EXPECT_EQ(console->cells_text(9, 2, 25), "Дата начала счета :      ");
}

TEST(Menu, DrawsTitleHintAndEntriesWithTheFirstHighlighted) {
    EXPECT_FALSE(run(STARTUP));
    EXPECT_EQ(console->cells_text(3, 27, 23), " Zorvantic Version 3.0 ");
    EXPECT_EQ(console->attr_at(3, 27), ATTR_HIGHLIGHT);
    EXPECT_EQ(console->cells_text(4, 19, 40), " ↑, ↓ или номер - перемещ., ◄╝ -выбор   ");
    EXPECT_EQ(console->attr_at(4, 19), ATTR_NORMAL);
    const char* entries[9] = {
        " 1: Кривые Биоритмов            ", " 2: Список критических дат      ", " 3: Список вдвойне крит. дат    ",
        " 4: Поиск след. опасной даты    ", " 5: Новая начальная дата        ", " 6: Замена персональных данных  ",
        " 7: Тест на совместимость       ", " 8: П О М О Щ Ь                 ", " 9: ВЫХОД из программыаммы      ",
    };
    for (int i = 0; i < 9; ++i) EXPECT_EQ(console->cells_text(7 + i, 23, 32), entries[i]) << i;
    // An entry covers the 32 columns 23 to 54, so the highlight has to reach 54 and stop before
    // 55.
    EXPECT_EQ(console->attr_at(7, 54), ATTR_HIGHLIGHT);
    EXPECT_EQ(console->attr_at(7, 55), ATTR_NORMAL);
    EXPECT_EQ(highlighted_entry(), 0);
    EXPECT_FALSE(console->cursor_shown());
    // The start-up dialog is gone.
    EXPECT_EQ(console->row_text(5), std::string(80, ' '));
}

TEST(Menu, ArrowsWrapAndDigitsJumpWithoutRunningAnything) {
    struct move_case {
        const char* keys;
        int highlighted;
    };
    // Results count from 0. {Up} from the first entry wraps to 8 and {Down} from the ninth to 0.
    // Of the digits in "73" the last one counts, giving 2, while 0 names no entry and leaves the
    // highlight alone. No case contains a newline, so no entry is chosen.
    const move_case cases[] = {
        {"{Up}", 8},          {"{Up}{Down}", 0},  {"9{Down}", 0}, {"{Down}{Down}", 2},
        {"5", 4},             {"1", 0},           {"73", 2},      {"0", 0},
        {"a{Esc}{F1}{Left}{Right}{Tab}{Bksp} ", 0}, {"4x", 3},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(run(std::string(STARTUP) + c.keys)) << c.keys;
        EXPECT_EQ(highlighted_entry(), c.highlighted) << c.keys;
        // Nothing typed is echoed: only the menu's own cells are written.
        for (int row : {0, 1, 2, 5, 6, 16, 17, 23, 24}) EXPECT_EQ(console->row_text(row), std::string(80, ' ')) << c.keys;
    }
}

TEST(Menu, ComesBackClearedWithTheSameEntryAfterAFeature) {
    // Entry 2 waits for a key of its own once it shows its list; the extra
    // key is harmless to the menu either way.
    EXPECT_FALSE(run(std::string(STARTUP) + "2\nq"));
    EXPECT_EQ(highlighted_entry(), 1);
    EXPECT_FALSE(console->cursor_shown());
    EXPECT_EQ(console->row_text(0), std::string(80, ' '));
    EXPECT_EQ(console->row_text(24), std::string(80, ' '));
}

TEST(Exit, AsksAndIgnoresEveryKeyButYesOrNo) {
    // After the entry is chosen, another newline, {Esc}, q and 1 must all leave the question
    // waiting. The blank row 7 shows that the menu is off the screen.
    EXPECT_FALSE(run(std::string(STARTUP) + "9\n\n{Esc}q1"));
    EXPECT_EQ(console->cells_text(10, 27, 23), "ВЫ  УВЕРЕНЫ (Y или N) ?");
    EXPECT_EQ(console->attr_at(10, 27), ATTR_BRIGHT);
    EXPECT_EQ(console->row_text(7), std::string(80, ' '));
}

TEST(Exit, NoReturnsToTheMenuOnEntryNine) {
    for (const char* no : {"N", "n"}) {
        EXPECT_FALSE(run(std::string(STARTUP) + "9\n" + no));
        EXPECT_EQ(highlighted_entry(), 8);
        // Row 10 also holds the menu's fourth entry, so it cannot be blank. The Latin Y occurs in
        // the question but not in that entry.
        EXPECT_EQ(console->row_text(10).find("Y"), std::string::npos);
        EXPECT_FALSE(console->cursor_shown());
    }
}

TEST(Exit, YesEndsOnAClearedTextScreen) {
    for (const char* yes : {"Y", "y"}) {
        // {Up} from the first entry wraps to entry nine. Here run() has to return true, since the
        // program ends before it asks for another key.
        EXPECT_TRUE(run(std::string(STARTUP) + "{Up}\n" + yes));
        EXPECT_EQ(console->m.display.mode, 3);
        for (int row = 0; row < 25; ++row) EXPECT_EQ(console->row_text(row), std::string(80, ' '));
    }
}

}  // namespace
