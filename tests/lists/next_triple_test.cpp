#include "lists/next_triple.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list_screens.h"
#include "lists/day_walk.h"
#include "lists/triple_search.h"
#include "support/scripted_console.h"

namespace {

using namespace list_screens;

struct triple_case {
    const char* what;
    ymd birth, start;
    ymd found;
    const char* found_weekday;
    std::int32_t found_count;
};

const triple_case TRIPLE_CASES[] = {
    {"start on the birth date: found at once", {1, 1, 1990}, {1, 1, 1990}, {1, 1, 1990}, "Пнд", 0},
    {"one day after birth: the longest search", {1, 1, 1990}, {2, 1, 1990}, {28, 9, 2009}, "Пнд", 7210},
    {"a start that is itself triple", {1, 1, 1990}, {28, 9, 2009}, {28, 9, 2009}, "Пнд", 7210},
    {"the day after a triple day", {1, 1, 1990}, {29, 9, 2009}, {4, 7, 2011}, "Пнд", 7854},
    {"a result on 1 January", {6, 4, 1990}, {7, 4, 1990}, {1, 1, 2010}, "Птн", 7210},
    {"a later round of 21252 days", {15, 3, 1900}, {1, 6, 1990}, {22, 3, 2007}, "Чтв", 39088},
};

std::string result_line(const triple_case& c) {
    char day[4];
    std::snprintf(day, sizeof day, "%2d", c.found.day);
    return std::string(" ") + c.found_weekday + " " + day + " " + MONTHS[c.found.month] + " " +
           std::to_string(c.found.year) + " ";
}

void run_search(std::int16_t page) {
    scripted_console& console = start_run(" ");
    EXPECT_TRUE(run_until_keys_run_out([&] { find_next_triple(console.m, page); }));
    ASSERT_EQ(console.screens_at_waits().size(), 1u);
    const screen_model& shown = console.screens_at_waits()[0];
    EXPECT_EQ(shown.mode, TEXT_MODE);
    EXPECT_EQ(shown.cursor_start, 32);
    EXPECT_EQ(shown.cursor_end, 7);
}

TEST(NextTriple, WholeScreenShowsTheDayFound) {
    for (const triple_case& c : TRIPLE_CASES) {
        SCOPED_TRACE(c.what);
        set_person("Ivan", c.birth, c.start);
        // The weekday shown must also be the true one for the date found.
        date_rec found = checked_date(c.found);
        EXPECT_STREQ(WEEKDAYS[weekday_of(found)], c.found_weekday);
        date_rec birth = listed.person.birth;
        EXPECT_EQ(days_between(birth, found), c.found_count);

        run_search(0);
        expected_screen screen;
        screen.put_centred(0,
                           std::string("Имя  : Ivan ; Дата рождения : ") +
                               date_words(listed.person.birth_wday, listed.person.birth.day, listed.person.birth.month, listed.person.birth.year),
                           15);
        screen.put_centred(1,
                           "Дата следущей опасной точки после  " +
                               date_words(listed.person.start_wday, listed.person.start.day, listed.person.start.month, listed.person.start.year),
                           7);
        // The result is 17 characters from column 30 and covers the running
        // year in columns 38 to 41.
        screen.put(30, 10, result_line(c), 79);
        screen.put(26, 24, ANY_KEY_LINE, 7);
        screen.expect_matches_screen();
    }
}

TEST(NextTriple, WeekdayIsSteppedFromTheRecord) {
    // With a start weekday deliberately off by one the result is off by one
    // too: the search steps the index, it does not work it out again.
    set_person("Ivan", {1, 1, 1990}, {2, 1, 1990});
    listed.person.start_wday = 3;
    run_search(0);
    EXPECT_EQ(latest->cells_text(10, 30, 17), " Втр 28 Сен 2009 ");
}

struct year_case {
    ymd birth, start;
    int first_year, last_year;  // every 1 January from first to last, in order
};

TEST(TripleSearch, CallsBackOnEveryFirstOfJanuaryPassed) {
    const year_case cases[] = {
        // The start date itself is a 1 January: shown before it is tested.
        {{1, 1, 1990}, {1, 1, 1990}, 1990, 1990},
        {{1, 1, 1990}, {2, 1, 1990}, 1991, 2009},
        // The day found is a 1 January: its year comes first.
        {{6, 4, 1990}, {7, 4, 1990}, 1991, 2010},
        // Begins after 1 January and ends before the next: no year at all.
        {{1, 1, 1990}, {28, 9, 2009}, 0, -1},
    };
    for (const year_case& c : cases) {
        set_person("Ivan", c.birth, c.start);
        std::vector<int> years;
        day_walk walk = walk_from(listed.person.birth, listed.person.start, listed.person.start_wday);
        const day_walk found = search_next_triple(walk, [&](std::int32_t year) { years.push_back(year); });
        std::vector<int> expected;
        for (int y = c.first_year; y <= c.last_year; ++y) expected.push_back(y);
        EXPECT_EQ(years, expected) << c.start.day << "/" << c.start.month << "/" << c.start.year;
        // The walk goes one day past the day found.
        EXPECT_EQ(walk.count, found.count + 1);
        EXPECT_EQ(walk.wday, (found.wday + 1) % 7);
    }
}

TEST(TripleSearch, EachRunningYearOverwritesTheLastOnRowTen) {
    // The painter the search uses, watched at every 1 January of a search
    // that crosses nineteen of them.
    set_person("Ivan", {1, 1, 1990}, {2, 1, 1990});
    scripted_console& console = start_run("");
    set_video_mode(console.m, TEXT_MODE);
    day_walk walk = walk_from(listed.person.birth, listed.person.start, listed.person.start_wday);
    int seen = 0;
    search_next_triple(walk, [&](std::int32_t year) {
        show_running_year(console.m, 0, year);
        ++seen;
        std::string row(80, ' ');
        row.replace(38, 4, std::to_string(year));
        EXPECT_EQ(console.row_text(10), row) << year;
        for (int k = 38; k < 42; ++k) EXPECT_EQ(console.attr_at(10, k), 3) << year;
        EXPECT_EQ(console.attr_at(10, 37), 7);
        EXPECT_EQ(console.attr_at(10, 42), 7);
    });
    EXPECT_EQ(seen, 19);
}

TEST(NextTriple, PastTheLastYearShowsTheTrueYear) {
    set_person("Ivan", {1, 1, 1990}, {31, 12, 32767});
    run_search(0);
    EXPECT_EQ(latest->cells_text(1, 13, 51), "Дата следущей опасной точки после  Вск 31 Дек 32767");
    EXPECT_EQ(latest->row_text(10), std::string(30, ' ') + " Пнд 19 Авг 32768 " + std::string(32, ' '));
}

TEST(NextTriple, HeadingsOnTheGivenPageClosingLineOnPageZero) {
    set_person("Ivan", {1, 1, 1990}, {1, 1, 1990});
    run_search(3);
    EXPECT_EQ(latest->cells_text(10, 30, 17), " Пнд  1 Jan 1990 ");
    EXPECT_EQ(latest->cells_text(24, 26, 25), ANY_KEY_LINE);
    const screen_model& screen = latest->m.display;
    EXPECT_EQ(screen.cursor[3].row, 10);
    EXPECT_EQ(screen.cursor[3].column, 47);
    EXPECT_EQ(screen.cursor[0].row, 24);
    EXPECT_EQ(screen.cursor[0].column, 51);
}

}  // namespace
