// A value far too long, given to any option: the refusal is still one
// readable line that repeats only the value's start and says it was cut.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/batch_run.h"
#include "support/test_files.h"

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

// A failure that names a file or a key (a picture that cannot be written,
// a key file's unknown key, the key file's path) repeats the start of it,
// cut, on one line.
TEST(LongValues, FailuresNamingLongPathsAndKeysAreCutToo) {
    const std::string dir = scratch_directory("long-values");
    std::ofstream(dir + "/keys") << "Ivan\n";
    std::ofstream(dir + "/bad-keys") << "Ivan{" << std::string(100000, 'Q') << "}";
    // 4000 bytes of "./" reach the same file by a path almost as long as a path may be.
    std::string long_way = dir;
    while (long_way.size() < 4000) long_way += "/.";
    struct failure_case {
        std::vector<std::string> arguments;
        int status;
        const char* repeated;
    };
    const failure_case cases[] = {
        {{"--keys", dir + "/keys", "--png", dir + "/" + std::string(100000, 'P')}, 4, "PPPPPPPPPP"},
        {{"--keys", dir + "/keys", "--dump", "/nonexistent/" + std::string(100000, 'D')}, 4, "DDDDDDDDDD"},
        {{"chart", "--birth", "1/1/90", "--png", "/nonexistent/" + std::string(100000, 'C')}, 4, "CCCCCCCCCC"},
        {{"--keys", dir + "/bad-keys"}, 2, "QQQQQQQQQQ"},
        {{"--keys", long_way + "/bad-keys"}, 2, "/././././."},
    };
    for (const failure_case& c : cases) {
        const command_result result = run_zorvantic(c.arguments);
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back().substr(0, 30));
        EXPECT_EQ(result.status, c.status) << result.err.substr(0, 400);
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line";
        EXPECT_LT(result.err.size(), 400u) << result.err.substr(0, 400);
        EXPECT_NE(result.err.find("(cut, "), std::string::npos) << result.err.substr(0, 400);
        EXPECT_NE(result.err.find(c.repeated), std::string::npos) << result.err.substr(0, 400);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
