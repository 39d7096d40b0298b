// The person header on row 0, with names up to the longest that can be
// typed: cut so the line fits one row, centred, in attribute 15.
#include "person/person_header.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/platform.h"
#include "support/person_setup.h"
#include "support/scripted_console.h"

namespace {

struct header_case {
    int name_length;
    int birth_day;          // of January 1990, a Monday the 1st, a Friday the 12th
    int shown_name_length;  // what is left of the name on the screen
    int column;
};

// The text around the name is 40 characters with a one-digit day, 41 with
// two; the line may take 79 at most.
const header_case HEADER_CASES[] = {
    {0, 1, 0, 19},   {38, 1, 38, 0},  {39, 1, 39, 0},  {40, 1, 39, 0},
    {79, 1, 39, 0},  {38, 12, 38, 0}, {39, 12, 38, 0}, {79, 12, 38, 0},
};

int utf8_length(std::string_view text) {
    int n = 0;
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

TEST(PersonHeader, LongNamesAreCutSoTheLineFitsOneRow) {
    for (const header_case& c : HEADER_CASES) {
        SCOPED_TRACE(testing::Message() << "name of " << c.name_length << ", born on " << c.birth_day);
        std::string name;
        for (int k = 0; k < c.name_length; ++k) name += static_cast<char>('A' + k % 26);
        const date_rec birth = checked_date(c.birth_day, 1, 1990);
        scripted_console console("");
        fill_person(console.m, name, birth, birth);
        set_video_mode(console.m, TEXT_MODE);
        show_person_header(console.m, 0);
        const std::string line = "Имя  : " + name.substr(0, c.shown_name_length) + " ; Дата рождения : " +
                                 (c.birth_day == 1 ? "Пнд 1 Jan 1990" : "Птн 12 Jan 1990");
        const int length = utf8_length(line);
        ASSERT_LE(length, 79);
        EXPECT_EQ(console.row_text(0), std::string(c.column, ' ') + line + std::string(80 - c.column - length, ' '));
        for (int k = 0; k < 80; ++k)
            EXPECT_EQ(console.attr_at(0, k), k >= c.column && k < c.column + length ? 15 : 7) << k;
        // Nothing spills onto row 1.
        EXPECT_EQ(console.row_text(1), std::string(80, ' '));
    }
}

}  // namespace
