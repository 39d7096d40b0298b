// The units' names: what systemd takes for any name of the book (its
// letters from [a-z0-9:_.-], at most 255 bytes with the suffix), the same
// for the same name however it is composed, apart for different names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "reminders/unit_files.h"

TEST(ReminderUnitNames, AnyNameGivesOneSystemdTakes) {
    const std::string long_name(200, 'x');
    std::string cyrillic;
    for (int i = 0; i < 100; ++i) cyrillic += "Ж";
    const std::string names[] = {"Ivan", "ivan", "Мария", "Ma\"ri%a $x\\", "a b", long_name, cyrillic, "..", "-", "Zoë"};
    std::set<std::string> seen;
    for (const std::string& name : names) {
        const std::string unit = reminder_unit_name(name);
        SCOPED_TRACE(name + " -> " + unit);
        EXPECT_LE(unit.size() + std::string(".service").size(), 255u);
        EXPECT_EQ(unit.rfind("zorvantic-remind-", 0), 0u);
        for (const char c : unit) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-');
        EXPECT_TRUE(seen.insert(unit).second) << "two names share a unit";
        EXPECT_EQ(reminder_unit_name(name), unit);
    }
    EXPECT_EQ(reminder_unit_name(std::nullopt), "zorvantic-remind");
    // "Zoë" composed and decomposed is one name of the book.
    EXPECT_EQ(reminder_unit_name(std::string("Zo\u00eb")), reminder_unit_name(std::string("Zoe\u0308")));
}

TEST(ReminderUnitNames, QuotedWordsComeBackWhole) {
    for (const std::string word : {"plain", "", "a b", "\"", "\\", "100%", "$HOME", "%%$$\\\\\"\"", "Мария 'q'"}) {
        for (const bool command_line : {true, false}) {
            const std::string quoted = systemd_quoted(word, command_line);
            EXPECT_EQ(systemd_unquoted(quoted, command_line), word) << quoted;
        }
    }
    EXPECT_EQ(systemd_quoted("a$b%c", true), "\"a$$b%%c\"");
    EXPECT_EQ(systemd_quoted("a$b%c", false), "\"a$b%%c\"");
    EXPECT_EQ(systemd_unquoted("\"unclosed", false), std::nullopt);
}
