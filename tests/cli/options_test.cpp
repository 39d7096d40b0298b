// The command line as a user types it: both value forms, repeats, the help
// text's promises, and refusals that name what was wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/options.h"

namespace {

// Puts the program name in front, because parse_options expects an argument array as main receives
// it. The language variable is not passed, so a test that needs one has to call parse_options
// itself.
parsed_options parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "zorvantic");
    return parse_options(static_cast<int>(arguments.size()), arguments.data());
}

TEST(OptionsLine, TakesBothValueFormsAndKeepsTheLastOfARepeat) {
    // Only the first '=' parts an option from its value, so the dump path comes out as "d=x".
    // --keys has to be there too, or --dump would be refused.
    const parsed_options joined = parse({"--keys=k", "--dump=d=x", "--today=2026-12-22"});
    // An ASSERT, because the lines below dereference optionals that may be empty after a failed
    // parse.
    ASSERT_EQ(joined.error, "");
    EXPECT_EQ(*joined.values.keys_path, "k");
    EXPECT_EQ(*joined.values.dump_path, "d=x");
    EXPECT_EQ(joined.values.today->year, 2026);

    // A lone "-" is taken as the value of --keys and not as another option. Of the two dates the
    // second stays, hence the year 2001.
    const parsed_options stdin_keys = parse({"--keys", "-", "--today", "2000-01-01", "--today", "2001-02-03"});
    ASSERT_EQ(stdin_keys.error, "");
    EXPECT_EQ(*stdin_keys.values.keys_path, "-");
    EXPECT_EQ(stdin_keys.values.today->year, 2001);
}

TEST(OptionsLine, RefusalsNameTheOffendingWord) {
    struct refusal {
        std::vector<const char*> arguments;
        // Looked for anywhere in the error, so the wording around it may change freely.
        const char* says;
    };
    // An unknown option is quoted as typed, with its "=3" if it had one. The date 1799-12-31 is
    // the day before the earliest one accepted, 1800-01-01.
    const refusal cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--frobnicate=3"}, "unknown option '--frobnicate=3'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--keys"}, "--keys"},
        {{"--today=1799-12-31"}, "not '1799-12-31'"},
        {{"--dump", "d"}, "--dump works only with --keys"},
    };
    for (const auto& c : cases) {
        const parsed_options parsed = parse(c.arguments);
        EXPECT_NE(parsed.error.find(c.says), std::string::npos) << c.arguments.front() << ": " << parsed.error;
    }
}

TEST(OptionsLine, HelpSaysLanguageDatesTerminalAndEveryExitStatus) {
    for (const char* flag : {"--help", "-h"}) {
        const parsed_options parsed = parse({flag});
        ASSERT_TRUE(parsed.values.show_help) << flag;
        const std::string& help = parsed.help_text;
        // The exit statuses are searched for with the line break and indent before them and a
        // space after, so that a digit elsewhere in the text, such as the 0 in "80", cannot pass
        // for a table row.
        for (const char* promise : {"Russian", "D/M/YY", "D/M/YYYY", "19YY", "80 columns by 25 rows", "80x24", "--today",
                                    "--keys", "--dump", "--version", "\n  0 ", "\n  2 ", "\n  3 ", "\n  4 ", "\n  129 ",
                                    "\n  130 ", "\n  143 "})
            EXPECT_NE(help.find(promise), std::string::npos) << promise;
    }
}

TEST(OptionsLine, EachCommandsHelpSaysOnlyWhatAppliesToIt) {
    struct command_help {
        const char* command;
        std::vector<const char*> says;
        // None of these may occur anywhere in the help, not even inside a longer word: "--with"
        // also rules out "--with-name" and "--with-person".
        std::vector<const char*> never;
    };
    const command_help cases[] = {
        {"critical", {"--birth", "--start", "--days", "--min", "--format", "ics", "output could not be written"},
         {"picture", "PNG", "--with", "--keys"}},
        {"triple", {"--birth", "--start", "text or json"}, {"picture", "--days", "--min", "--name"}},
        {"values", {"--days", "text, csv or json"}, {"picture", "--min", "ics", "--name"}},
        {"compat", {"--birth", "--with", "text or json"}, {"picture", "--start", "--days", "--name"}},
        {"chart", {"--png", "--with-name", "--size", "4:3", "--format", "text or png", "--width", "braille",
                   "picture or the text could not be written"},
         {"--days", "csv", "--picture-limit"}},
    };
    for (const command_help& c : cases) {
        const parsed_options parsed = parse({c.command, "--help"});
        ASSERT_TRUE(parsed.values.show_help) << c.command;
        EXPECT_NE(parsed.help_text.find(std::string("Usage: zorvantic ") + c.command), std::string::npos) << parsed.help_text;
        for (const char* word : c.says) EXPECT_NE(parsed.help_text.find(word), std::string::npos) << c.command << ": " << word;
        for (const char* word : c.never) EXPECT_EQ(parsed.help_text.find(word), std::string::npos) << c.command << ": " << word;
    }
}

TEST(OptionsLine, HelpLinesFitEightyColumnsAndBreakBetweenWords) {
    for (const char* command : {"", "critical", "triple", "values", "compat", "chart"}) {
        std::vector<const char*> arguments = {"--help"};
        // The empty string stands for the program's own help, which is asked for with no command
        // in front.
        if (*command != '\0') arguments.insert(arguments.begin(), command);
        const std::string help = parse(arguments).help_text;
        std::size_t begin = 0;
        while (begin < help.size()) {
            std::size_t end = help.find('\n', begin);
            // The last row may lack a line break; it then ends with the text.
            if (end == std::string::npos) end = help.size();
            const std::string row = help.substr(begin, end - begin);
            EXPECT_LE(row.size(), 80u) << command << ": " << row;
            EXPECT_TRUE(row.empty() || row.back() != ' ') << command << ": '" << row << "'";
            // A continued description starts in its column, not at the margin.
            if (begin > 0 && !row.empty() && help[begin - 2] != '\n' && row[0] != ' ') {
                // The character at begin - 1 is the line break, so this stops just before it. If
                // the previous row is the first one, rfind gives npos, and npos + 1 wraps to 0,
                // which takes the text from its start.
                const std::string before = help.substr(0, begin - 1);
                const std::string previous = before.substr(before.rfind('\n') + 1);
                // An indented row followed by a lower-case letter at the margin means a
                // description lost its column. A capital there is allowed, since it can open a new
                // paragraph.
                EXPECT_FALSE(previous.rfind("  ", 0) == 0 && row[0] >= 'a' && row[0] <= 'z')
                    << command << ": a description broken to the margin: '" << row << "'";
            }
            begin = end + 1;
        }
    }
}

TEST(OptionsLine, TodayTakesEveryYearOfTheRange) {
    struct today_case {
        const char* text;
        // Zero is free to mark a refusal because accepted years start at 1800. The upper limit,
        // 32767, is the largest value this type holds.
        std::int16_t year;  // 0: refused
    };
    // The refused forms differ in kind: 32768 is one past the type, "01999" has a leading zero,
    // "2026-2-3" lacks two-digit fields, and "+2026" has a sign. "20261-02-30" has an acceptable
    // year but a day that February does not have.
    const today_case cases[] = {
        {"1800-01-01", 1800}, {"9999-12-31", 9999}, {"10000-01-01", 10000}, {"32767-12-31", 32767},
        {"32768-01-01", 0},   {"1799-12-31", 0},    {"01999-01-01", 0},     {"2026-2-3", 0},
        {"20261-02-30", 0},   {"+2026-01-01", 0},
    };
    for (const auto& c : cases) {
        const parsed_options parsed = parse({"--today", c.text});
        if (c.year == 0) {
            EXPECT_NE(parsed.error.find(std::string("not '") + c.text + "'"), std::string::npos) << parsed.error;
        } else {
            ASSERT_EQ(parsed.error, "") << c.text;
            EXPECT_EQ(parsed.values.today->year, c.year) << c.text;
        }
    }
}

// The option wins over the variable, on the program and after a command;
// an empty variable is no choice; a wrong value of either is refused with
// the choices named.
TEST(OptionsLine, LanguageComesFromTheOptionThenTheVariable) {
    struct choice {
        std::vector<const char*> arguments;
        // Handed to parse_options as its third argument; a null pointer means the variable is not
        // set, which must act the same as an empty one.
        const char* variable;
        // Compared only when the parse succeeds, so in rows that expect an error this value is not
        // looked at.
        language chosen;
        const char* error;
    };
    // In the row with "--language en" and the variable "xx", the bad variable goes unreported
    // because the option has already settled the choice.
    const choice cases[] = {
        {{}, nullptr, language::russian, ""},
        {{}, "", language::russian, ""},
        {{}, "en", language::english, ""},
        {{"--language", "en"}, nullptr, language::english, ""},
        {{"--language=ru"}, "en", language::russian, ""},
        {{"--language", "en"}, "xx", language::english, ""},
        {{"values", "--birth", "1990-01-01", "--language", "en"}, nullptr, language::english, ""},
        {{"--language", "en", "critical", "--birth", "1990-01-01"}, "ru", language::english, ""},
        {{"--language", "EN"}, nullptr, language::russian, "--language wants ru or en, not 'EN'"},
        {{"chart", "--language=de"}, nullptr, language::russian, "--language wants ru or en, not 'de'"},
        {{}, "en_GB.UTF-8", language::russian, "ZORVANTIC_LANGUAGE wants ru or en, not 'en_GB.UTF-8'"},
        // --help and --version answer alike whatever the language says.
        {{"--help"}, "xx", language::russian, ""},
        {{"--version"}, "xx", language::russian, ""},
        {{"--language", "xx", "--help"}, nullptr, language::russian, ""},
        {{"--language", "xx", "--version"}, nullptr, language::russian, ""},
    };
    for (const auto& c : cases) {
        std::vector<const char*> arguments = c.arguments;
        arguments.insert(arguments.begin(), "zorvantic");
        const parsed_options parsed = parse_options(static_cast<int>(arguments.size()), arguments.data(), c.variable);
        // Labels a failure with the last argument and the variable. A size of 1 means that only
        // the program name is there.
        const std::string shown = (arguments.size() > 1 ? arguments.back() : "(none)") + std::string(" / ") +
                                  (c.variable != nullptr ? c.variable : "(unset)");
        // The whole message is compared, so an empty string here demands that the parse succeeds.
        EXPECT_EQ(parsed.error, c.error) << shown;
        if (parsed.error.empty()) {
            EXPECT_EQ(parsed.values.screen_language, c.chosen) << shown;
        }
    }
}

// The program's own help is checked after the loop, since it is reached without a command word.
TEST(OptionsLine, EveryCommandsHelpNamesTheLanguage) {
    for (const char* command : {"critical", "triple", "values", "compat", "chart"}) {
        const parsed_options parsed = parse({command, "--help"});
        EXPECT_NE(parsed.help_text.find("--language"), std::string::npos) << command;
    }
    EXPECT_NE(parse({"--help"}).help_text.find("--language"), std::string::npos);
}

}  // namespace
