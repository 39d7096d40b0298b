// A value far too long, given to any option: the refusal is still one
// readable line that repeats only the value's start and says it was cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/batch_run.h"

namespace {

TEST(LongValues, EveryRefusalRepeatsACutValueOnOneLine) {
    const std::string huge(100000, '7');
    const std::vector<std::vector<std::string>> cases = {
        {"--name", "Ivan", "--birth", huge},
        {"--name", "Ivan", "--birth", "1/1/1990", "--start", huge},
        {"--name", huge, "--birth", "1/1/1990"},
        {"critical", "--birth", huge},
        {"compat", "--birth", "1/1/1990", "--with", huge},
        {"--today", huge},
        {"--graphics", huge},
        {"--" + huge},
        {huge},
        {"critical", "--birth", "1/1/1990", "--days", huge},
        {"--keys", "/nonexistent/" + huge},
    };
    for (const auto& arguments : cases) {
        const command_result result = run_zorvantic(arguments);
        SCOPED_TRACE(arguments.front() + " " + (arguments.size() > 1 ? arguments[1].substr(0, 20) : ""));
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        ASSERT_FALSE(result.err.empty());
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line";
        EXPECT_LT(result.err.size(), 400u) << result.err.substr(0, 400);
        EXPECT_NE(result.err.find("(cut, "), std::string::npos) << result.err.substr(0, 400);
        EXPECT_NE(result.err.find("7777777777"), std::string::npos) << "the value's start is repeated";
    }
}

// Bytes that are no UTF-8 are written as \xHH, four characters each: they
// are counted one by one, so the line stays short all the same.
TEST(LongValues, ARefusalOfBytesThatAreNoUtf8IsCutToo) {
    for (const std::string& value : {std::string(100000, '\x94'), "\xe2\x82" + std::string(5000, '\xf2')}) {
        const command_result result = run_zorvantic({"--name", "Ivan", "--birth", value});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line";
        EXPECT_LT(result.err.size(), 400u) << result.err.substr(0, 400);
        EXPECT_NE(result.err.find("(cut, "), std::string::npos) << result.err.substr(0, 400);
    }
}

}  // namespace
