// The person header on row 0 of the list screens, with names up to the
// longest that can be typed.
#include <gtest/gtest.h>

#include <string>

#include "list_screens.h"
#include "lists/critical_days.h"
#include "lists/next_triple.h"
#include "support/scripted_console.h"

namespace {

using namespace list_screens;

struct header_case {
    int name_length;
    ymd birth;
    int shown_name_length;  // what is left of the name on the screen
    int column;
};

// The text around the name is 40 characters with a one-digit day, 41 with
// two; the line may take 79 at most.
const header_case HEADER_CASES[] = {
    {0, {1, 1, 1990}, 0, 19},   {38, {1, 1, 1990}, 38, 0}, {39, {1, 1, 1990}, 39, 0},
    {40, {1, 1, 1990}, 39, 0},  {79, {1, 1, 1990}, 39, 0}, {38, {12, 1, 1990}, 38, 0},
    {39, {12, 1, 1990}, 38, 0}, {79, {12, 1, 1990}, 38, 0},
};

void run_screen(int which) {
    scripted_console& console = start_run(" ");
    EXPECT_TRUE(run_until_keys_run_out([&] {
        if (which == 3)
            find_next_triple(console.m, 0);
        else
            list_critical_days(console.m, 0, static_cast<std::int16_t>(which));
    }));
}

TEST(PersonHeader, LongNamesAreCutSoTheLineFitsOneRow) {
    for (const int which : {1, 2, 3}) {
        for (const header_case& c : HEADER_CASES) {
            SCOPED_TRACE(testing::Message() << "screen " << which << ", name of " << c.name_length << ", born on "
                                            << c.birth.day);
            std::string name;
            for (int k = 0; k < c.name_length; ++k) name += static_cast<char>('A' + k % 26);
            set_person(name, c.birth, c.birth);
            run_screen(which);
            const std::string line = "Имя  : " + name.substr(0, c.shown_name_length) + " ; Дата рождения : " +
                                     date_words(listed.person.birth_wday, listed.person.birth.day, 1, 1990);
            const int length = utf8_length(line);
            ASSERT_LE(length, 79);
            std::string row = std::string(c.column, ' ') + line + std::string(80 - c.column - length, ' ');
            EXPECT_EQ(latest->row_text(0), row);
            for (int k = 0; k < 80; ++k) EXPECT_EQ(latest->attr_at(0, k), k >= c.column && k < c.column + length ? 15 : 7) << k;
            // Nothing spills onto row 1 before its own heading.
            EXPECT_EQ(latest->row_text(1).substr(0, 1), " ");
        }
    }
}

}  // namespace
