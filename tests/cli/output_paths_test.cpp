// The files one run reads and writes must be different files, however they
// are spelled: otherwise the dump would overwrite the key file, or one
// output another. Refused before anything runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/batch_run.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

TEST(OutputPaths, TwoOptionsNamingOneFileAreRefusedBeforeAnythingRuns) {
    const std::string dir = scratch_directory("output-paths");
    const std::string keys = dir + "/keys";
    const std::string key_text = "Ivan\n1/1/90\n\n1\n";  // ends in the chart: a dump has a picture
    std::ofstream(keys) << key_text;
    fs::create_directory(dir + "/sub");
    ASSERT_EQ(link(keys.c_str(), (dir + "/hard").c_str()), 0);
    fs::create_symlink(keys, dir + "/soft");

    const std::vector<std::vector<std::string>> refused = {
        {"--keys", keys, "--dump", keys},
        {"--keys", keys, "--png", dir + "/./keys"},
        {"--keys", keys, "--dump", dir + "/hard"},
        {"--keys", keys, "--png", dir + "/soft"},
        {"--keys", keys, "--dump", dir + "/out", "--png", dir + "/out"},
        {"--keys", keys, "--dump", dir + "/out", "--png", dir + "/sub/../out.pbm"},
        {"--keys", dir + "/out.pbm", "--dump", dir + "/out"},
    };
    for (const auto& arguments : refused) {
        SCOPED_TRACE(arguments[3] + " " + (arguments.size() > 4 ? arguments[5] : ""));
        const command_result result = run_zorvantic(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("name the same file"), std::string::npos) << result.err;
        EXPECT_EQ(read_file_text(keys), key_text);
        EXPECT_FALSE(fs::exists(dir + "/out"));
        EXPECT_FALSE(fs::exists(dir + "/out.pbm"));
    }

    // Different files are taken, and each is written.
    const command_result taken =
        run_zorvantic({"--keys", keys, "--dump", dir + "/out", "--png", dir + "/out.png", "--today", "2026-12-22"});
    EXPECT_EQ(taken.status, 3) << taken.err;
    for (const char* written : {"/out", "/out.pbm", "/out.png"}) EXPECT_TRUE(fs::exists(dir + written)) << written;
    EXPECT_EQ(read_file_text(keys), key_text);
    fs::remove_all(dir);
}

}  // namespace
