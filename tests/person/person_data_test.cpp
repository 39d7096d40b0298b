// Menu entries 5 and 6: the new start date, the new name and birth date, and
// the start-date move that keeps the start from falling before the birth.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calendar/date.h"
#include "console/text_io.h"
#include "person/change_person.h"
#include "machine/machine.h"
#include "person/start_date.h"
#include "support/person_setup.h"
#include "support/scripted_console.h"

namespace {

// A fixed clock for the scripted console. An empty date answer becomes this day, so the expected
// day numbers and weekdays do not depend on when the tests run.
constexpr system_date TODAY = {22, 12, 2026};

// Ivan, born Friday 15 June 1990, counting from Saturday 1 January 2000.
void set_up_person(machine& m) {
    fill_person(m, "Ivan", checked_date(15, 6, 1990), checked_date(1, 1, 2000));
}

// yday counts from 1 and days_left is what remains after the day, so they add up to the length of
// the year: 166 + 199 = 365 for 15 June 1990, 60 + 306 = 366 for 29 February 2004. wday runs from
// 0 for Sunday to 6 for Saturday.
struct full_date {
    int day, month, year, yday, days_left, wday;
};

// The weekday comes as its own argument because the person record keeps it beside the date, as
// start_wday and birth_wday.
void expect_date(const date_rec& date, std::int16_t wday, const full_date& want) {
    EXPECT_EQ(date.day, want.day);
    EXPECT_EQ(date.month, want.month);
    EXPECT_EQ(date.year, want.year);
    EXPECT_EQ(date.yday, want.yday);
    EXPECT_EQ(date.days_left, want.days_left);
    EXPECT_EQ(wday, want.wday);
}

// For a row of blanks find_last_not_of gives npos, and adding 1 wraps it to 0, so the result is an
// empty string. The checks for an empty row rely on this.
std::string trimmed(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

TEST(SetStartDate, ShowsTheCurrentStartOnRow1AndAsksOnRow5) {
    scripted_console console("", TODAY);
    set_up_person(console.m);
    // False means the code was still waiting for a key when the script ended, which leaves the
    // prompt on the screen to be examined. True, in the tests below, means the call returned by
    // itself.
    EXPECT_FALSE(run_until_keys_run_out([&] { set_start_date(console.m, 0); }));
    // "Дата отсчета  Сбт 1 Jan 2000" is 28 characters: column 39 - 14 = 25.
    EXPECT_EQ(trimmed(console.row_text(1)), std::string(25, ' ') + "Дата отсчета  Сбт 1 Jan 2000");
    EXPECT_EQ(console.attr_at(1, 25), ATTR_BRIGHT);
    EXPECT_EQ(trimmed(console.row_text(0)), "");
    EXPECT_EQ(console.cells_text(5, 2, 40), "Введите новую дату отсчета  (DD/MM/YY): ");
    EXPECT_EQ(console.attr_at(5, 2), ATTR_BRIGHT);
    EXPECT_EQ(console.cursor().row, 5);
    // The prompt takes 40 cells from column 2, so typing starts at column 42.
    EXPECT_EQ(console.cursor().column, 42);
    EXPECT_TRUE(console.cursor_shown());
}

struct start_case {
    const char* keys;
    full_date want;
};

TEST(SetStartDate, StoresAllFiveFieldsAndTheWeekday) {
    // The birth date is 15 June 1990, which makes 14/6/1990 the last day refused and 15/6/90 the
    // first accepted. The two-digit year 90 is read as 1990.
    const start_case cases[] = {
        // The birth date itself is accepted.
        {"15/6/90\n", {15, 6, 1990, 166, 199, 5}},
        // An empty answer is today.
        {"\n", {22, 12, 2026, 356, 9, 2}},
        // A day before the birth date is refused; the next answer counts.
        {"14/6/1990\n29/2/2004\n", {29, 2, 2004, 60, 306, 0}},
    };
    for (const start_case& c : cases) {
        SCOPED_TRACE(c.keys);
        scripted_console console(c.keys, TODAY);
        set_up_person(console.m);
        // No weekday is -1, so a call that ends without returning one shows up.
        std::int16_t returned = -1;
        EXPECT_TRUE(run_until_keys_run_out([&] { returned = set_start_date(console.m, 0); }));
        expect_date(console.m.person.start, console.m.person.start_wday, c.want);
        EXPECT_EQ(returned, c.want.wday);
        expect_date(console.m.person.birth, console.m.person.birth_wday, {15, 6, 1990, 166, 199, 5});
        // Row 23 holds the refusal message. In the last case it was written after the first answer
        // and must be gone once the second is taken.
        EXPECT_EQ(trimmed(console.row_text(23)), "");
    }
}

TEST(SetStartDate, RefusesADayBeforeTheBirthDate) {
    scripted_console console("14/6/1990\n", TODAY);
    set_up_person(console.m);
    // The script holds just the refused answer, so the call goes on to ask again and runs out of
    // keys. The start must still be the old one.
    EXPECT_FALSE(run_until_keys_run_out([&] { set_start_date(console.m, 0); }));
    EXPECT_EQ(console.cells_text(23, 19, 39), "Не раньше даты рождения !!! (14/6/1990)");
    expect_date(console.m.person.start, console.m.person.start_wday, {1, 1, 2000, 1, 365, 6});
}

TEST(ChangePerson, ShowsTheOldPersonAndAsksNameThenBirthDate) {
    scripted_console console("Petr\n", TODAY);
    set_up_person(console.m);
    EXPECT_FALSE(run_until_keys_run_out([&] { change_person(console.m, 0); }));
    const auto& waits = console.screens_at_waits();
    // Stops here on a wrong count, as waits[0] is read below. That is the screen before the first
    // letter, with the cursor just after the 16-cell prompt: 2 + 16 = 18.
    ASSERT_EQ(waits.size(), 6u);  // four letters, Enter, then the date prompt
    // "Имя  : Ivan ; Дата рождения : Птн 15 Июн 1990" is 45 characters.
    EXPECT_EQ(trimmed(console.row_text(0)), std::string(16, ' ') + "Имя  : Ivan ; Дата рождения : Птн 15 Июн 1990");
    EXPECT_EQ(console.attr_at(0, 16), ATTR_BRIGHT);
    EXPECT_EQ(console.cells_text(5, 2, 16), "Новое имя :     ");
    EXPECT_EQ(console.attr_at(5, 2), ATTR_BRIGHT);
    EXPECT_EQ(waits[0].cursor[0].row, 5);
    EXPECT_EQ(waits[0].cursor[0].column, 18);
    EXPECT_EQ(console.cells_text(5, 18, 5), "Petr ");
    EXPECT_EQ(console.attr_at(5, 18), ATTR_NORMAL);
    EXPECT_EQ(console.cells_text(7, 2, 31), "Нов. дата рождения (ДД/ММ/ГГ): ");
    EXPECT_EQ(console.cursor().column, 33);
    EXPECT_TRUE(console.cursor_shown());
    // The name is in the record before the date is given.
    EXPECT_STREQ(console.m.person.name, "Petr");
}

struct birth_case {
    const char* what;
    const char* typed;
    full_date birth;
    full_date start;
};

TEST(ChangePerson, MovesTheStartOnlyWhenTheNewBirthDatePassesIt) {
    // A start before the new birth date takes over that date with its day numbers and weekday;
    // otherwise it stays at 1 January 2000. The last case shows that a birth date after TODAY is
    // accepted.
    const birth_case cases[] = {
        {"later than the start", "5/3/2001", {5, 3, 2001, 64, 301, 1}, {5, 3, 2001, 64, 301, 1}},
        {"equal to the start", "1/1/2000", {1, 1, 2000, 1, 365, 6}, {1, 1, 2000, 1, 365, 6}},
        {"earlier than the start", "31/12/79", {31, 12, 1979, 365, 0, 1}, {1, 1, 2000, 1, 365, 6}},
        {"after today", "1/1/2030", {1, 1, 2030, 1, 364, 2}, {1, 1, 2030, 1, 364, 2}},
    };
    for (const birth_case& c : cases) {
        SCOPED_TRACE(c.what);
        scripted_console console(std::string("Anna\n") + c.typed + "\n", TODAY);
        set_up_person(console.m);
        EXPECT_TRUE(run_until_keys_run_out([&] { change_person(console.m, 0); }));
        EXPECT_STREQ(console.m.person.name, "Anna");
        expect_date(console.m.person.birth, console.m.person.birth_wday, c.birth);
        expect_date(console.m.person.start, console.m.person.start_wday, c.start);
        EXPECT_EQ(trimmed(console.row_text(23)), "");
    }
}

TEST(ChangePerson, RefusesAnIncompleteDateWithItsOwnMessage) {
    scripted_console console("Anna\n12/5\n", TODAY);
    set_up_person(console.m);
    EXPECT_FALSE(run_until_keys_run_out([&] { change_person(console.m, 0); }));
    // The answer has no year. The message repeats what was typed in brackets, and the birth date
    // in the record stays as it was.
    EXPECT_EQ(console.cells_text(23, 23, 31), "Некорректная дата        (12/5)");
    expect_date(console.m.person.birth, console.m.person.birth_wday, {15, 6, 1990, 166, 199, 5});
}

TEST(ChangePerson, EnterAloneLeavesAnEmptyNameThatLaterHeadersShow) {
    scripted_console console("\n15/6/1990\n", TODAY);
    set_up_person(console.m);
    EXPECT_TRUE(run_until_keys_run_out([&] { change_person(console.m, 0); }));
    EXPECT_STREQ(console.m.person.name, "");
    // The same birth date typed again: the name still changed, nothing else.
    expect_date(console.m.person.birth, console.m.person.birth_wday, {15, 6, 1990, 166, 199, 5});
    expect_date(console.m.person.start, console.m.person.start_wday, {1, 1, 2000, 1, 365, 6});
    // The first run used up the script, so this one stops at the name prompt with the header
    // already drawn from the changed record.
    EXPECT_FALSE(run_until_keys_run_out([&] { change_person(console.m, 0); }));
    // The line is now 41 characters long. Half of that, rounded up, is 21, and 39 - 21 = 18; the
    // 45 characters with "Ivan" gave 39 - 23 = 16 in the same way.
    EXPECT_EQ(trimmed(console.row_text(0)), std::string(18, ' ') + "Имя  :  ; Дата рождения : Птн 15 Июн 1990");
}

TEST(PersonData, AFutureBirthDateMakesTodayTooEarlyForANewStart) {
    scripted_console console("Anna\n1/1/2030\n", TODAY);
    set_up_person(console.m);
    EXPECT_TRUE(run_until_keys_run_out([&] { change_person(console.m, 0); }));
    // Today (22 December 2026) is now before the birth date: the empty
    // answer is refused, and only a date from the birth date on is taken.
    console.type("\n");
    EXPECT_FALSE(run_until_keys_run_out([&] { set_start_date(console.m, 0); }));
    // The brackets are empty because the message shows the typed answer, not the date it stood
    // for.
    EXPECT_EQ(console.cells_text(23, 24, 30), "Не раньше даты рождения !!! ()");
    // The earlier call was cut off at its prompt, so the new keys go to a fresh call on the same
    // record. The day after the birth date is accepted although it lies after TODAY.
    console.type("2/1/2030\n");
    EXPECT_TRUE(run_until_keys_run_out([&] { set_start_date(console.m, 0); }));
    expect_date(console.m.person.start, console.m.person.start_wday, {2, 1, 2030, 2, 363, 3});
}

}  // namespace
