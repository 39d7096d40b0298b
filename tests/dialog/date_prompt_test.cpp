// The five date prompts, driven through the real start-up dialog and the
// menu entries' prompt settings, checking the accepted date and each
// refusal message byte for byte on row 23.
#include "dialog/date_prompt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/text_io.h"
#include "machine/machine.h"
#include "shell/program.h"
#include "support/scripted_console.h"

namespace {

// Day, month, year. Every console here gets this date as today, so the expected results do not
// depend on the day the tests run.
constexpr system_date TODAY = {22, 12, 2026};

// The birth date the prompts that refuse an earlier date compare with, and
// the console of the latest question, whose screen the checks read back.
date_rec birth = {};
// Held by pointer so the screen outlives the helper that asked the question. It is empty until ask
// or ask_and_wait runs, so one of them must come before message_on_row_23.
std::unique_ptr<scripted_console> latest;

// The message row as the screen shows it, trailing blanks trimmed, with its
// first column.
struct message_row {
    std::string text;
    // Counted in screen cells, not bytes of text; -1 stands for a blank row.
    int column;
};

message_row message_on_row_23() {
    const std::string row = latest->row_text(23);
    message_row found = {"", -1};
    // Goes cell by cell because the row text is UTF-8, where a Cyrillic letter takes two bytes and
    // a string offset would not be a column.
    for (int c = 0; c < 80; ++c)
        if (latest->cells_text(23, c, 1) != " ") {
            found.column = c;
            break;
        }
    if (found.column < 0) return found;
    // The backward scan needs no lower bound, since the column found above is known not to be
    // blank.
    int last = 79;
    while (latest->cells_text(23, last, 1) == " ") --last;
    // Both ends are included, hence the + 1: a message from column 25 to 51 is 27 cells long.
    found.text = latest->cells_text(23, found.column, last - found.column + 1);
    return found;
}

// Asks one date with the given settings; the keys must end after the line
// under test, so the prompt is still waiting with its message shown.
void ask_and_wait(const date_prompt_settings& settings, std::string_view keys) {
    latest = std::make_unique<scripted_console>(keys, TODAY);
    // False means the keys ran out before ask_date returned, which is what a refused or unfinished
    // line must lead to.
    EXPECT_FALSE(run_until_keys_run_out([&] { ask_date(latest->m, 0, settings, birth); }));
}

date_rec ask(const date_prompt_settings& settings, std::string_view keys) {
    latest = std::make_unique<scripted_console>(keys, TODAY);
    // Starts zeroed, so if the prompt never accepts the line the caller's date checks fail too.
    date_rec got = {};
    EXPECT_TRUE(run_until_keys_run_out([&] { got = ask_date(latest->m, 0, settings, birth); }));
    return got;
}

// Compares the calendar date only; the tests that care about yday and days_left check them
// separately.
void expect_date(const date_rec& date, int day, int month, int year) {
    EXPECT_EQ(date.day, day);
    EXPECT_EQ(date.month, month);
    EXPECT_EQ(date.year, year);
}

struct refusal_case {
    const date_prompt_settings* settings;
    const char* typed;
    const char* message;  // UTF-8
    int column;
};

TEST(DatePrompt, RefusesWithTheExactMessageCentredOnRow23) {
    // 15 June is day 166 of 1990, with 199 days left. Of the prompts in this table, only the two
    // start date ones refuse a date for lying before it.
    birth = {15, 6, 1990, 166, 199};
    // Text that does not read as three numbers gets "Некорректная", while three numbers that form
    // no acceptable date get "Неверная запись". A blank before a slash counts as the first kind.
    // 65537 would become day 1 if cut to 16 bits, so its refusal shows the full number is tested.
    // 23/12/2026 is one day after today and 14/6/1990 one day before the birth date.
    const refusal_case cases[] = {
        {&STARTUP_BIRTH_PROMPT, "", "Некорректная дата  --    ()", 25},
        {&STARTUP_BIRTH_PROMPT, "1/13/90", "Неверная запись - (1/13/90)", 25},
        {&STARTUP_BIRTH_PROMPT, "23/12/2026", "Не позже, чем сегодня !!!    (23/12/2026)", 18},
        {&STARTUP_BIRTH_PROMPT, "12/5", "Некорректная дата  --    (12/5)", 23},
        {&STARTUP_BIRTH_PROMPT, "5 /3/90", "Некорректная дата  --    (5 /3/90)", 22},
        {&STARTUP_BIRTH_PROMPT, "5/3/100", "Неверная запись - (5/3/100)", 25},
        {&STARTUP_BIRTH_PROMPT, "5/3/1799", "Неверная запись - (5/3/1799)", 25},
        {&STARTUP_BIRTH_PROMPT, "   ", "Некорректная дата  --    (   )", 24},
        {&STARTUP_BIRTH_PROMPT, "65537/1/1990", "Неверная запись - (65537/1/1990)", 23},
        {&STARTUP_START_PROMPT, "12/5", "Некорректная дата   --   (12/5)", 23},
        {&STARTUP_START_PROMPT, "14/6/1990", "Не раньше даты рождения !!! (14/6/1990)", 19},
        {&STARTUP_START_PROMPT, "31/6/1990", "Неверная запись - (31/6/1990)", 24},
        {&NEW_START_PROMPT, "12/5", "Некорректная дата   --   (12/5)", 23},
        {&NEW_START_PROMPT, "1/1/1990", "Не раньше даты рождения !!! (1/1/1990)", 20},
        {&NEW_BIRTH_PROMPT, "12/5", "Некорректная дата        (12/5)", 23},
        {&NEW_BIRTH_PROMPT, "", "Некорректная дата        ()", 25},
        {&NEW_BIRTH_PROMPT, "29/2/1900", "Неверная запись   (29/2/1900)", 24},
        {&SECOND_BIRTH_PROMPT, "", "Некорректная дата  --    ()", 25},
        {&SECOND_BIRTH_PROMPT, "0/1/1990", "Неверная запись - (0/1/1990)", 25},
    };
    for (const auto& c : cases) {
        ask_and_wait(*c.settings, std::string(c.typed) + "\n");
        const message_row shown = message_on_row_23();
        EXPECT_EQ(shown.text, c.message) << "typed '" << c.typed << "'";
        // The column follows from the centring rule: the 27 characters of the first message give
        // (78 - 27) / 2 = 25.
        EXPECT_EQ(shown.column, c.column) << "typed '" << c.typed << "'";
        // A blank row reports column -1, so column 0 is read instead to keep the index on the
        // screen.
        EXPECT_EQ(latest->attr_at(23, shown.column < 0 ? 0 : shown.column), ATTR_BRIGHT) << c.typed;
    }
}

TEST(DatePrompt, ShowsThePromptAtColumn2AndEchoesAfterIt) {
    struct prompt_case {
        const date_prompt_settings* settings;
        int row;
        const char* text;
        int typing_column;
    };
    const prompt_case cases[] = {
        {&STARTUP_BIRTH_PROMPT, 7, "Ваш день рождения   (ДД/ММ/ГГ): ", 34},
        {&STARTUP_START_PROMPT, 9, "Дата начала счета :      ", 27},
        {&NEW_START_PROMPT, 5, "Введите новую дату отсчета  (DD/MM/YY): ", 42},
        {&NEW_BIRTH_PROMPT, 7, "Нов. дата рождения (ДД/ММ/ГГ): ", 33},
        {&SECOND_BIRTH_PROMPT, 7, "Его(ее) дата рождения(ДД/ММ/ГГ): ", 35},
    };
    for (const auto& c : cases) {
        // No Enter is sent, so the prompt is still waiting in mid-line and the echo can be
        // examined.
        ask_and_wait(*c.settings, "1/2");
        // Prompts start at column 2 and typing follows at once, so the typing column also fixes
        // the prompt's length: 34 - 2 = 32 characters.
        const int length = c.typing_column - 2;
        EXPECT_EQ(latest->cells_text(c.row, 2, length), c.text);
        EXPECT_EQ(latest->attr_at(c.row, 2), ATTR_BRIGHT);
        EXPECT_EQ(latest->cells_text(c.row, c.typing_column, 3), "1/2");
        EXPECT_EQ(latest->attr_at(c.row, c.typing_column), ATTR_NORMAL);
        EXPECT_EQ(latest->cursor().row, c.row);
        EXPECT_EQ(latest->cursor().column, c.typing_column + 3);
    }
}

TEST(DatePrompt, TakesTwoAndFourDigitYearsAndWidensBelow100) {
    // An early birth date, so that none of the dates below lies before it.
    birth = {1, 1, 1800, 1, 364};
    expect_date(ask(NEW_BIRTH_PROMPT, "5/3/90\n"), 5, 3, 1990);
    expect_date(ask(NEW_BIRTH_PROMPT, "05/03/1990\n"), 5, 3, 1990);
    // Any year below 100 has 1900 added, zero and negative ones included: 0 becomes 1900 and -10
    // becomes 1890.
    expect_date(ask(NEW_BIRTH_PROMPT, "5/3/0\n"), 5, 3, 1900);
    expect_date(ask(NEW_BIRTH_PROMPT, "5/3/-10\n"), 5, 3, 1890);
    // Blanks before a number are skipped, and whatever follows the third number is ignored.
    expect_date(ask(NEW_BIRTH_PROMPT, " 5/ 3/ 90 and so on\n"), 5, 3, 1990);
    const date_rec leap = ask(NEW_BIRTH_PROMPT, "29/2/2000\n");
    // 31 + 29 = 60, and a leap year leaves 366 - 60 = 306 days.
    EXPECT_EQ(leap.yday, 60);
    EXPECT_EQ(leap.days_left, 306);
}

TEST(DatePrompt, EmptyBlankOrNonNumericLineMeansTodayWhereThatRuleHolds) {
    birth = {15, 6, 1990, 166, 199};
    // The start date prompts take these lines as today, whereas the birth date prompts refuse an
    // empty one.
    for (const char* line : {"\n", "   \n", "abc\n"}) {
        expect_date(ask(STARTUP_START_PROMPT, line), 22, 12, 2026);
        expect_date(ask(NEW_START_PROMPT, line), 22, 12, 2026);
    }
    const date_rec today = ask(NEW_START_PROMPT, "\n");
    // 22 December is day 334 + 22 = 356, which leaves 9 of 365 days.
    EXPECT_EQ(today.yday, 356);
    EXPECT_EQ(today.days_left, 9);
}

TEST(DatePrompt, BoundariesOfTheExtraTestsAreAccepted) {
    birth = {15, 6, 1990, 166, 199};
    // Both limits are inclusive: a birth date may be today itself, and a count may start on the
    // birth date.
    expect_date(ask(STARTUP_BIRTH_PROMPT, "22/12/2026\n"), 22, 12, 2026);
    expect_date(ask(STARTUP_START_PROMPT, "15/6/1990\n"), 15, 6, 1990);
    expect_date(ask(NEW_BIRTH_PROMPT, "1/1/2030\n"), 1, 1, 2030);  // no test against today here
}

TEST(DatePrompt, TodayIsRefusedWhenTheBirthDateLiesAfterIt) {
    birth = {1, 1, 2030, 1, 364};
    // The empty line first becomes today, and the result is then still compared with the birth
    // date. The message quotes the line as typed, hence the empty brackets.
    ask_and_wait(NEW_START_PROMPT, "\n");
    EXPECT_EQ(message_on_row_23().text, "Не раньше даты рождения !!! ()");
}

TEST(DatePrompt, MessageStaysWhileTypingAndGoesAtEnter) {
    birth = {15, 6, 1990, 166, 199};
    scripted_console console("12/5\n1/1/90\n", TODAY);
    date_rec got = {};
    EXPECT_TRUE(run_until_keys_run_out([&] { got = ask_date(console.m, 0, NEW_BIRTH_PROMPT, birth); }));
    expect_date(got, 1, 1, 1990);
    // Waiting for the last Enter: the second line typed on a freshly asked
    // prompt row, the first line's message still on row 23.
    const screen_model& before_enter = console.screens_at_waits().back();
    // The message starts at column 23. The cast is needed because char may be signed, while the
    // expected value is an unsigned code page byte.
    EXPECT_EQ(before_enter.chars[23][23], static_cast<std::uint8_t>(to_cp866("Н")[0]));
    EXPECT_EQ(before_enter.chars[7][33], '1');
    // "1/1/90" fills columns 33 to 38, so its last character is already echoed while the old
    // message still stands.
    EXPECT_EQ(before_enter.chars[7][38], '0');
    // Once Enter has been taken and the date accepted, the message row is blank again.
    EXPECT_EQ(console.row_text(23), std::string(80, ' '));
}

TEST(DatePrompt, AnOverlongLineKeepsItsMessageOnRow23) {
    birth = {15, 6, 1990, 166, 199};
    // The message would need 26 + 79 + 1 = 106 cells. It starts at column 0 and is cut at the
    // row's end, leaving the rows above and below untouched.
    ask_and_wait(NEW_BIRTH_PROMPT, std::string(79, '7') + "\n");
    EXPECT_EQ(message_on_row_23().column, 0);
    EXPECT_EQ(latest->cells_text(23, 0, 26), "Некорректная дата        (");
    EXPECT_EQ(latest->row_text(24), std::string(80, ' '));
    EXPECT_EQ(latest->row_text(22), std::string(80, ' '));
}

}  // namespace
