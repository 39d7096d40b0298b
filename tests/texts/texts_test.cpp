// The table of texts: the Russian column as the screens have always shown
// it, and the rules every other column keeps so a translation lands on the
// screen where the Russian text stands.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "machine/machine.h"
#include "texts/text_table.h"

namespace {

TEST(NameTexts, HoldTheCodePageBytes) {
    EXPECT_STREQ(month_abbr(0, language::russian).c_str(), "");
    EXPECT_STREQ(month_abbr(1, language::russian).c_str(), "Jan");
    EXPECT_STREQ(month_abbr(2, language::russian).c_str(), "\x94\xA5\xA2");
    EXPECT_STREQ(month_abbr(12, language::russian).c_str(), "\x84\xA5\xAA");
    EXPECT_STREQ(month_abbr(13, language::russian).c_str(), "");
    EXPECT_STREQ(weekday_abbr(0, language::russian).c_str(), "\x82\xE1\xAA");
    EXPECT_STREQ(weekday_abbr(6, language::russian).c_str(), "\x91\xA1\xE2");
    EXPECT_STREQ(weekday_abbr(7, language::russian).c_str(), "");
    EXPECT_STREQ(month_abbr(5, language::english).c_str(), "May");
    EXPECT_STREQ(weekday_abbr(4, language::english).c_str(), "Thu");
    for (int language_index = 0; language_index < LANGUAGES; ++language_index) {
        const auto in = static_cast<language>(language_index);
        for (int i = 0; i < 12; ++i) EXPECT_EQ(text_in(static_cast<text_id>(static_cast<int>(text_id::month_jan) + i), in).length, 3);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(text_in(static_cast<text_id>(static_cast<int>(text_id::weekday_sun) + i), in).length, 3);
    }
}

TEST(TextTable, TheScreensGetTheTextOfTheMachinesLanguage) {
    machine m;
    EXPECT_STREQ(text_of(m, text_id::names_separator), "  \xA8  ");
    m.speaks = language::english;
    EXPECT_STREQ(text_of(m, text_id::names_separator), " and ");
    EXPECT_STREQ(text_of(m, text_id::physical_marker, 2), "i");
}

// Counts the characters a printf format puts on the screen besides its
// conversions, and which conversions it has, in order.
std::string conversions_of(const char* format) {
    std::string found;
    for (const char* c = format; *c != '\0'; ++c) {
        if (*c != '%') continue;
        ++c;
        while (*c >= '0' && *c <= '9') ++c;
        found += *c;
    }
    return found;
}

// What the screens rely on in every language: the same conversions in a
// format (the same arguments fill it), the same length where typing or a
// highlight bar follows the text, nothing but ASCII where a date's name or
// a marker stands in a column of fixed width.
TEST(TextTable, EveryLanguageFitsWhereTheRussianTextStands) {
    const text_id same_length[] = {
        text_id::title_banner,     text_id::name_prompt,         text_id::key_hint,
        text_id::menu_entry_1,     text_id::menu_entry_2,        text_id::menu_entry_3,
        text_id::menu_entry_4,     text_id::menu_entry_5,        text_id::menu_entry_6,
        text_id::menu_entry_7,     text_id::menu_entry_8,        text_id::menu_entry_9,
        text_id::birth_prompt,     text_id::start_prompt,        text_id::new_start_prompt,
        text_id::new_birth_prompt, text_id::second_birth_prompt, text_id::new_name_prompt,
        text_id::second_name_prompt, text_id::names_separator,   text_id::work_indicator,
        text_id::compatibility_title, text_id::physical_marker,  text_id::emotional_marker,
        text_id::intellectual_marker, text_id::physical_label,   text_id::emotional_label,
        text_id::intellectual_label, text_id::one_critical_letter, text_id::two_critical_letter,
        text_id::three_critical_letter, text_id::values_heading,
    };
    for (int language_index = 1; language_index < LANGUAGES; ++language_index) {
        const auto in = static_cast<language>(language_index);
        for (int i = 0; i < TEXT_COUNT; ++i) {
            const auto id = static_cast<text_id>(i);
            EXPECT_EQ(conversions_of(text_in(id, in)), conversions_of(text_in(id, language::russian))) << i;
        }
        for (const text_id id : same_length)
            EXPECT_EQ(text_in(id, in).length, text_in(id, language::russian).length) << static_cast<int>(id);
        // The percentages end in one column in every language, the Russian
        // one's: a two-digit percentage at 29 and 30, whatever the width of
        // the conversion ("%2d" at 29, "%3d" at 28).
        for (int k = 0; k < 3; ++k) {
            const auto id = static_cast<text_id>(static_cast<int>(text_id::physical_percent_format) + k);
            const char* conversion = std::strchr(text_in(id, in), '%');
            ASSERT_NE(conversion, nullptr);
            ASSERT_TRUE(conversion[1] >= '1' && conversion[1] <= '9' && conversion[2] == 'd') << k;
            EXPECT_EQ(conversion - text_in(id, in).c_str() + (conversion[1] - '0'), 31) << k;
        }
    }
}

}  // namespace
