// The command line as a user types it: both value forms, repeats, the help
// text's promises, and refusals that name what was wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/options.h"

namespace {

parsed_options parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "zorvantic");
    return parse_options(static_cast<int>(arguments.size()), arguments.data());
}

TEST(OptionsLine, TakesBothValueFormsAndKeepsTheLastOfARepeat) {
    const parsed_options joined = parse({"--keys=k", "--dump=d=x", "--today=2026-12-22"});
    ASSERT_EQ(joined.error, "");
    EXPECT_EQ(*joined.values.keys_path, "k");
    EXPECT_EQ(*joined.values.dump_path, "d=x");
    EXPECT_EQ(joined.values.today->year, 2026);

    const parsed_options stdin_keys = parse({"--keys", "-", "--today", "2000-01-01", "--today", "2001-02-03"});
    ASSERT_EQ(stdin_keys.error, "");
    EXPECT_EQ(*stdin_keys.values.keys_path, "-");
    EXPECT_EQ(stdin_keys.values.today->year, 2001);
}

TEST(OptionsLine, RefusalsNameTheOffendingWord) {
    struct refusal {
        std::vector<const char*> arguments;
        const char* says;
    };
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
        for (const char* promise : {"Russian", "D/M/YY", "D/M/YYYY", "19YY", "80 columns by 25 rows", "80x24", "--today",
                                    "--keys", "--dump", "--version", "\n  0 ", "\n  2 ", "\n  3 ", "\n  4 ", "\n  129 ",
                                    "\n  130 ", "\n  143 "})
            EXPECT_NE(help.find(promise), std::string::npos) << promise;
    }
}

}  // namespace
