#include "lists/critical_days.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/date.h"
#include "critical_day_reference.h"
#include "list_screens.h"
#include "lists/critical_day_table.h"
#include "lists/critical_days_screen.h"
#include "lists/day_walk.h"
#include "lists/next_triple.h"
#include "person/person_header.h"
#include "support/scripted_console.h"

namespace {

using namespace list_screens;

// Runs the real feature on one key and checks it waited exactly once, in
// mode 3 with the cursor hidden, and returned on that key.
void run_list(std::int16_t page, std::int16_t type) {
    scripted_console& console = start_run(" ");
    EXPECT_TRUE(run_until_keys_run_out([&] { list_critical_days(console.m, page, static_cast<list_type>(type)); }));
    ASSERT_EQ(console.screens_at_waits().size(), 1u);
    const screen_model& shown = console.screens_at_waits()[0];
    EXPECT_EQ(shown.mode, TEXT_MODE);
    EXPECT_FALSE(cursor_visible(shown));
    EXPECT_EQ(shown.cursor_start, 32);
    EXPECT_EQ(shown.cursor_end, 7);
}

struct list_case {
    const char* name;
    ymd birth, start;
    std::int16_t type;
    int entries;  // as the reference finds them
};

const list_case LIST_CASES[] = {
    {"Ivan", {1, 1, 1990}, {1, 1, 1990}, 1, 42},
    {"Ivan", {1, 1, 1990}, {1, 1, 1990}, 2, 32},
    // Across a year end and 29 February 2000.
    {"Maria", {29, 2, 1996}, {25, 12, 1999}, 1, -1},
    {"Maria", {29, 2, 1996}, {25, 12, 1999}, 2, -1},
    // Across 28 February 1900, not a leap day, from the first year accepted.
    {"Old", {1, 1, 1800}, {10, 2, 1900}, 2, -1},
    {"Old", {1, 1, 1800}, {20, 2, 1900}, 1, -1},
    // A long way from the birth date, across the 2028 leap day.
    {"Petr Petrovich", {15, 6, 1950}, {1, 3, 2026}, 1, -1},
    {"Petr Petrovich", {15, 6, 1950}, {1, 3, 2026}, 2, -1},
};

TEST(CriticalDayList, WholeScreenMatchesTheDaysWorkedOutFromScratch) {
    for (const list_case& c : LIST_CASES) {
        SCOPED_TRACE(testing::Message() << c.name << " type " << c.type << " from " << c.start.day << "/"
                                        << c.start.month << "/" << c.start.year);
        set_person(c.name, c.birth, c.start);
        const int n = static_cast<int>(reference_list(c.type == 1 ? 200 : 2000, c.type).size());
        if (c.entries >= 0) {
            EXPECT_EQ(n, c.entries);
        }
        // Never near the 60-entry guard for these spans.
        EXPECT_LE(n, c.type == 1 ? 44 : 34);
        EXPECT_GE(n, c.type == 1 ? 38 : 26);
        run_list(0, c.type);
        expected_list_screen(c.type).expect_matches_screen();
    }
}

struct selected_entry {
    int index;
    const char* text;
    int column, row;
    std::uint8_t attribute;
};

// The entry's text and attribute, cell by cell, as wide as its text.
void expect_entry(const selected_entry& e) {
    SCOPED_TRACE(e.index);
    const int width = utf8_length(e.text);
    EXPECT_EQ(latest->cells_text(e.row, e.column, width), e.text);
    for (int k = 0; k < width; ++k) EXPECT_EQ(latest->attr_at(e.row, e.column + k), e.attribute) << k;
}

TEST(CriticalDayList, BirthAndStartOnFirstOfJanuary1990) {
    set_person("Ivan", {1, 1, 1990}, {1, 1, 1990});
    run_list(0, 1);
    EXPECT_EQ(latest->cells_text(0, 17, 44), "Имя  : Ivan ; Дата рождения : Пнд 1 Jan 1990");
    EXPECT_EQ(latest->cells_text(1, 18, 42), "Критические за200   дней с  Пнд 1 Jan 1990");
    EXPECT_EQ(latest->cells_text(1, 17, 1), " ");
    const selected_entry entries[] = {
        {0, " фэи Пнд  1 Jan 1990 ", 1, 3, 79},
        {1, " ф   Птн 12 Jan 1990 ", 1, 4, 3},
        {2, "  э  Пнд 15 Jan 1990 ", 1, 5, 3},
        {3, "   и Срд 17 Jan 1990 ", 1, 6, 3},
        {41, "   и Срд 18 Июл 1990 ", 59, 16, 3},
    };
    for (const selected_entry& e : entries) expect_entry(e);
    // 42 entries in 14 rows: all three columns end on row 16.
    for (const int column : {1, 30, 59}) {
        EXPECT_NE(latest->cells_text(16, column, 21), std::string(21, ' ')) << column;
        EXPECT_EQ(latest->cells_text(17, column, 21), std::string(21, ' ')) << column;
    }
    EXPECT_EQ(latest->cells_text(24, 26, 25), "Любая кнопка-продолжение ");
}

TEST(CriticalDayList, DoublyCriticalDaysOf1990) {
    set_person("Ivan", {1, 1, 1990}, {1, 1, 1990});
    run_list(0, 2);
    EXPECT_EQ(latest->cells_text(1, 23, 31), "Вдвойне и Втройне критические  ");
    EXPECT_EQ(latest->cells_text(3, 1, 21), " фэи Пнд  1 Jan 1990 ");
    EXPECT_EQ(latest->attr_at(3, 1), 79);
    EXPECT_EQ(latest->cells_text(4, 1, 21), " ф и Чтв 26 Апр 1990 ");
    EXPECT_EQ(latest->attr_at(4, 1), 15);
    // 32 entries in 11 rows; the third column holds 10, rows 3 to 12.
    EXPECT_NE(latest->cells_text(13, 1, 21), std::string(21, ' '));
    EXPECT_EQ(latest->cells_text(14, 1, 21), std::string(21, ' '));
    EXPECT_NE(latest->cells_text(12, 59, 21), std::string(21, ' '));
    EXPECT_EQ(latest->cells_text(13, 59, 21), std::string(21, ' '));
    // A doubly critical list uses only 15 and 79.
    for (int row = 3; row <= 13; ++row)
        for (const int column : {1, 30, 59}) {
            const std::uint8_t a = latest->attr_at(row, column);
            if (latest->cells_text(row, column, 21) != std::string(21, ' ')) {
                EXPECT_TRUE(a == 15 || a == 79) << row;
            }
        }
}

TEST(CriticalDayList, WeekdayIsSteppedFromTheRecordNotWorkedOutAgain) {
    // A record whose start weekday is off by two shows every entry two days
    // on: the list trusts start_wday and steps it, as the rest of the system
    // keeps it right.
    set_person("Ivan", {1, 1, 1990}, {1, 1, 1990});
    listed.person.start_wday = 3;
    run_list(0, 1);
    EXPECT_EQ(latest->cells_text(3, 1, 21), " фэи Срд  1 Jan 1990 ");
    EXPECT_EQ(latest->cells_text(4, 1, 21), " ф   Вск 12 Jan 1990 ");
}

TEST(CriticalDayList, LongIndicatorIsUpWhileWalkingAndErasedBeforeEntries) {
    set_person("Ivan", {1, 1, 1990}, {1, 1, 1990});
    scripted_console& console = start_run("");
    begin_list_screen(console.m, 0, list_type::doubly_critical_days);
    EXPECT_EQ(console.cells_text(4, 34, 9), " Работа  ");
    for (int k = 0; k < 9; ++k) EXPECT_EQ(console.attr_at(4, 34 + k), 79);
    EXPECT_EQ(console.attr_at(4, 33), 7);
    EXPECT_EQ(console.attr_at(4, 43), 7);
    erase_work_indicator(console.m, 0);
    EXPECT_EQ(console.row_text(4), std::string(80, ' '));
    for (int k = 0; k < 80; ++k) EXPECT_EQ(console.attr_at(4, k), 7);

    begin_list_screen(console.m, 0, list_type::critical_days);
    EXPECT_EQ(console.row_text(4), std::string(80, ' '));
    for (int k = 0; k < 80; ++k) EXPECT_EQ(console.attr_at(4, k), 7);
}

TEST(CriticalDayList, HeadingsOnTheGivenPageClosingLineOnPageZero) {
    set_person("Ivan", {1, 1, 1990}, {1, 1, 1990});
    run_list(2, 1);
    expected_list_screen(1).expect_matches_screen();
    const screen_model& screen = latest->m.display;
    // Page 2's cursor stands after the last entry (which ends in column 79
    // of row 16), page 0's after the closing line.
    EXPECT_EQ(screen.cursor[2].row, 17);
    EXPECT_EQ(screen.cursor[2].column, 0);
    EXPECT_EQ(screen.cursor[0].row, 24);
    EXPECT_EQ(screen.cursor[0].column, 51);
}

// From the last day the record holds, the walk goes five years on. Every
// year shown is the true one, and the five-digit years stay in their rows:
// an entry of the last column loses its closing blank instead of wrapping.
// Weekdays repeat every 400 years, so 5 February 32768 is a Monday as
// 5 February 1968 was.
TEST(CriticalDayList, PastTheLastYearShowsTrueYearsWithinTheRow) {
    set_person("Ivan", {1, 1, 1990}, {31, 12, 32767});
    run_list(0, 2);
    const selected_entry entries[] = {
        {0, " фэ  Пнд  5 Фев 32768 ", 1, 3, 15},
        {2, " фэи Пнд 19 Авг 32768 ", 1, 5, 79},
        {12, " фэи Пнд 25 Май 32770 ", 30, 3, 79},
        {24, "  эи Пнд  5 Июн 32772", 59, 3, 15},
        {31, " фэ  Пнд 21 Май 32773", 59, 10, 15},
    };
    for (const selected_entry& e : entries) expect_entry(e);
    for (int row = 3; row <= 22; ++row) {
        EXPECT_EQ(latest->cells_text(row, 0, 1), " ") << row;
        EXPECT_EQ(latest->attr_at(row, 0), 7) << row;
        EXPECT_EQ(latest->row_text(row).find('-'), std::string::npos) << row;
    }
    // The short list from the same day: its first entries are in 32768.
    run_list(0, 1);
    EXPECT_EQ(latest->cells_text(1, 17, 44), "Критические за200   дней с  Вск 31 Дек 32767");
    EXPECT_EQ(latest->cells_text(3, 1, 22), "   и Пнд  1 Jan 32768 ");
    EXPECT_EQ(latest->cells_text(3, 59, 21), "  э  Пнд 27 Май 32768");
    EXPECT_EQ(latest->cells_text(4, 0, 1), " ");
}

// The header of the longest name that can be typed, on each of the three
// list screens, is the person header as it shows itself (its cut is
// tested in tests/person), and nothing of the screen's own writes over it.
TEST(ListScreens, ShowThePersonHeaderOfALongNameOnRowZero) {
    set_person(std::string(79, 'N'), {12, 1, 1990}, {12, 1, 1990});
    scripted_console& header = start_run("");
    set_video_mode(header.m, TEXT_MODE);
    show_person_header(header.m, 0);
    const std::string header_row = header.row_text(0);
    std::vector<std::uint8_t> header_attrs;
    for (int k = 0; k < 80; ++k) header_attrs.push_back(header.attr_at(0, k));
    for (const int screen : {1, 2, 3}) {
        SCOPED_TRACE(screen);
        scripted_console& console = start_run(" ");
        EXPECT_TRUE(run_until_keys_run_out([&] {
            if (screen == 3)
                find_next_triple(console.m, 0);
            else
                list_critical_days(console.m, 0, static_cast<list_type>(screen));
        }));
        ASSERT_EQ(console.screens_at_waits().size(), 1u);
        EXPECT_EQ(console.row_text(0), header_row);
        for (int k = 0; k < 80; ++k) EXPECT_EQ(console.attr_at(0, k), header_attrs[k]) << k;
        // Nothing spills onto row 1 before its own heading.
        EXPECT_EQ(console.row_text(1).substr(0, 1), " ");
    }
}

TEST(CriticalDayWalk, StopsAtSixtyEntriesBeforeTestingAnotherDay) {
    // A span far beyond what the lists use fills the table: the walk must
    // stop on the 60th entry without writing past it.
    set_person("Ivan", {1, 1, 1990}, {1, 1, 1990});
    critical_day_table table;
    collect_critical_days(walk_from(listed.person.birth, listed.person.start, listed.person.start_wday), 2000, 1, table);
    ASSERT_EQ(table.count, 60);
    const std::vector<listed_day> days = reference_list(2000, 1);
    ASSERT_EQ(days.size(), 60u);
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(table.day[i], days[i].day) << i;
        EXPECT_EQ(table.month[i], days[i].month) << i;
        EXPECT_EQ(table.year[i], days[i].year) << i;
        EXPECT_EQ(table.wday[i], days[i].wday) << i;
        EXPECT_EQ(table.bits[i], days[i].bits) << i;
    }
}

TEST(CriticalDayWalk, SpanCoversTheStartAndTheDaysAfterIt) {
    struct span_case {
        std::int16_t span;
        int entries;
    };
    // From the birth date: counts 0, 11, 14, 16 and 23 are the first critical ones.
    const span_case cases[] = {{0, 0}, {1, 1}, {11, 1}, {12, 2}, {15, 3}, {16, 3}, {17, 4}, {23, 4}, {24, 5}};
    set_person("Ivan", {1, 1, 1990}, {1, 1, 1990});
    for (const span_case& c : cases) {
        critical_day_table table;
        collect_critical_days(walk_from(listed.person.birth, listed.person.start, listed.person.start_wday), c.span, 1, table);
        EXPECT_EQ(table.count, c.entries) << c.span;
    }
}

}  // namespace
