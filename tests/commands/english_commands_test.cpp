// The commands in English: the text formats speak it (names, markers,
// headings), the calendar's events carry English summaries read back
// through libical, and CSV and JSON, which speak no language, stay byte
// for byte what they are in Russian.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <string>
#include <vector>

#include "support/batch_run.h"

namespace {

// The start lies 10717 days after the birth. The phases there are 22 of 23, 21 of 28 and 25 of 33,
// so the physical cycle turns critical one day later. The expected texts below rest on these
// dates. --today is pinned so that no answer hangs on the clock.
const std::vector<std::string> PERSON = {"--birth", "1943-03-09", "--start", "1972-07-11", "--today", "2026-12-22"};

// Both inserts go to the front, so the second lands before the first: the result is the command,
// PERSON, the caller's options, then --language. A null language leaves the option off, and the
// run falls back to ZORVANTIC_LANGUAGE or the default.
command_result run_command(const std::string& command, std::vector<std::string> more, const char* language) {
    more.insert(more.begin(), PERSON.begin(), PERSON.end());
    more.insert(more.begin(), command);
    if (language != nullptr) {
        more.push_back("--language");
        more.push_back(language);
    }
    return run_zorvantic(more);
}

// In UTF-8 the lead bytes 0xD0 to 0xD3 cover U+0400 to U+04FF, the Cyrillic block. Continuation
// bytes stop at 0xBF, so no other character can set this off. The cast matters where char is
// signed: there 0xD0 would be negative and never match.
bool has_cyrillic(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0xD0 && byte <= 0xD3) return true;
    }
    return false;
}

TEST(EnglishCommands, TextFormatsSpeakEnglish) {
    struct expected_text {
        std::string command;
        std::vector<std::string> more;
        std::string english;
    };
    // Eight days from 11 July end on 18 July, seven days on, where the emotional phase has gone
    // from 21 to 28, that is to 0. That last day is therefore still inside the range.
    const expected_text cases[] = {
        {"critical", {"--days", "8"}, "p   Wed 12 Jul 1972\n e  Tue 18 Jul 1972\n"},
        {"values",
         {"--days", "2"},
         "Day                 Days   Phy   Emo   Int  Crit\n"
         "Tue 11 Jul 1972    10717   -27  -100  -100\n"
         "Wed 12 Jul 1972    10718     0   -97   -97  p\n"},
        {"compat",
         {"--with", "1950-05-05"},
         "Physical compatibility       30%\nEmotional compatibility      29%\nIntellectual compatibility   58%\n"},
    };
    for (const expected_text& c : cases) {
        SCOPED_TRACE(c.command);
        // compat takes no --start: its percentages need the birth dates alone.
        const command_result english =
            c.command == "compat" ? run_zorvantic({"compat", "--birth", "1943-03-09", "--with", "1950-05-05",
                                                   "--today", "2026-12-22", "--language", "en"})
                                  : run_command(c.command, c.more, "en");
        ASSERT_EQ(english.status, 0) << english.err;
        EXPECT_EQ(english.out, c.english);
        EXPECT_FALSE(has_cyrillic(english.out));
    }
    const command_result triple = run_command("triple", {}, "en");
    ASSERT_EQ(triple.status, 0) << triple.err;
    EXPECT_FALSE(has_cyrillic(triple.out)) << triple.out;
    // rfind with position 0 can match only at the start, so it serves as a starts-with test: the
    // heading must be the very first line.
    EXPECT_EQ(triple.out.rfind("Day              Days from start\n", 0), 0u) << triple.out;
    // The variable chooses as the option does; the option wins over it.
    setenv("ZORVANTIC_LANGUAGE", "en", 1);
    // Both runs must come before unsetenv. The variable has to be gone again for the plain run at
    // the end, and for later tests that take a null language to mean Russian.
    const command_result by_variable = run_command("critical", {"--days", "8"}, nullptr);
    const command_result option_wins = run_command("critical", {"--days", "8"}, "ru");
    unsetenv("ZORVANTIC_LANGUAGE");
    EXPECT_EQ(by_variable.out, "p   Wed 12 Jul 1972\n e  Tue 18 Jul 1972\n");
    EXPECT_EQ(option_wins.out, run_command("critical", {"--days", "8"}, nullptr).out);
}

TEST(EnglishCommands, CalendarSummariesReadBackInEnglish) {
    // Forty days from the start hold seven critical days, 1, 7, 8, 12, 21, 24 and 35 days on. Day
    // 24 is physical and intellectual, day 35 physical and emotional, which is what the count and
    // saw_two rely on.
    const command_result ics = run_command("critical", {"--days", "40", "--format", "ics", "--name", "Ivan"}, "en");
    ASSERT_EQ(ics.status, 0) << ics.err;
    EXPECT_FALSE(has_cyrillic(ics.out));
    icalcomponent* calendar = icalparser_parse_string(ics.out.c_str());
    ASSERT_NE(calendar, nullptr);
    int events = 0;
    bool saw_two = false;
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event != nullptr;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT), ++events) {
        const std::string summary = icalcomponent_get_summary(event);
        EXPECT_EQ(summary.rfind("Critical day (Ivan): ", 0), 0u) << summary;
        const std::string cycles = summary.substr(std::string("Critical day (Ivan): ").size());
        // Walks the list of cycles by its ", " separators. For "physical, emotional" the first
        // pass cuts "physical" and moves on to the text after the comma and blank; the second
        // finds no separator, takes the rest and stops.
        for (std::size_t from = 0; from <= cycles.size();) {
            const std::size_t comma = cycles.find(", ", from);
            const std::string cycle = cycles.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
            EXPECT_TRUE(cycle == "physical" || cycle == "emotional" || cycle == "intellectual") << summary;
            if (comma == std::string::npos) break;
            saw_two = true;
            from = comma + 2;
        }
    }
    // The parsed tree belongs to the test. The events inside go with it, so nothing may use them
    // after this.
    icalcomponent_free(calendar);
    EXPECT_GT(events, 5);
    EXPECT_TRUE(saw_two) << "some day in 40 has two critical cycles";
    EXPECT_NE(ics.out.find("PRODID:-//Zorvantic//Zorvantic 3.0.0//EN\r\n"), std::string::npos);
}

TEST(EnglishCommands, CsvAndJsonAreTheSameInEveryLanguage) {
    struct machine_format {
        std::string command;
        std::vector<std::string> more;
    };
    const machine_format cases[] = {
        {"critical", {"--days", "60", "--format", "csv"}},
        {"critical", {"--days", "60", "--format", "json"}},
        {"values", {"--days", "10", "--format", "csv"}},
        {"values", {"--days", "10", "--format", "json"}},
        {"triple", {"--format", "json"}},
    };
    for (const machine_format& c : cases) {
        // The last option is the format, so a failure is labelled, for example, "critical csv".
        SCOPED_TRACE(c.command + " " + c.more.back());
        const command_result russian = run_command(c.command, c.more, nullptr);
        const command_result english = run_command(c.command, c.more, "en");
        ASSERT_EQ(russian.status, 0) << russian.err;
        // Two empty outputs would compare equal, so the Russian one must hold something first.
        EXPECT_FALSE(russian.out.empty());
        EXPECT_EQ(english.out, russian.out);
    }
    // The arguments are spelled out here because run_command would add PERSON, and with it a
    // --start.
    const command_result russian = run_zorvantic({"compat", "--birth", "1943-03-09", "--with", "1950-05-05", "--format",
                                                  "json", "--today", "2026-12-22"});
    const command_result english = run_zorvantic({"compat", "--birth", "1943-03-09", "--with", "1950-05-05", "--format",
                                                  "json", "--today", "2026-12-22", "--language", "en"});
    EXPECT_EQ(english.out, russian.out);
}

}  // namespace
