// The help files the program ships, one for each language: plain code page
// 866 text that the viewer shows line for line, and the copies the build
// tree's program reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "help/help_viewer.h"
#include "console/glyph_utf8.h"
#include "os/help_files.h"
#include "support/scripted_console.h"
#include "texts/screen_texts.h"

namespace {

namespace fs = std::filesystem;

const fs::path SOURCE_DATA = fs::path(__FILE__).parent_path().parent_path().parent_path() / "data";

std::string read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// The lines between CR LF pairs; the file ends with one.
std::vector<std::string> crlf_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", from)) {
        lines.push_back(bytes.substr(from, end - from));
        from = end + 2;
    }
    EXPECT_EQ(from, bytes.size()) << "text after the last line end";
    return lines;
}

std::string utf8_of(const std::string& cp866_bytes) {
    std::string out;
    for (unsigned char byte : cp866_bytes) out += cell_glyph_utf8(byte);
    return out;
}

// Each test runs for the help file of each language, the viewer speaking it.
class ShippedHelp : public testing::TestWithParam<language> {
  protected:
    static std::string file_name() { return help_file_name(GetParam()); }
};

TEST_P(ShippedHelp, IsPlainCp866TextWithCrLfLinesThatFitTheScreen) {
    const std::string bytes = read(SOURCE_DATA / file_name());
    ASSERT_FALSE(bytes.empty());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at byte " << i;
        } else if (byte == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "lone LF at byte " << i;
        } else {
            EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "control byte " << int(byte) << " at " << i;
        }
    }
    const std::vector<std::string> lines = crlf_lines(bytes);
    EXPECT_GE(lines.size(), 21u);  // more than one page
    for (std::size_t n = 0; n < lines.size(); ++n)
        EXPECT_LE(lines[n].size(), 78u) << "line " << n + 1 << ": " << utf8_of(lines[n]);
    EXPECT_NE(utf8_of(bytes).find("Zorvantic"), std::string::npos);
    // A file in a language of Latin letters is ASCII, the same in any code page.
    if (GetParam() == language::english) {
        for (const char byte : bytes) EXPECT_LT(static_cast<unsigned char>(byte), 0x80);
    }
    // It names itself where it tells where it is looked for.
    EXPECT_NE(bytes.find(file_name()), std::string::npos);
}

TEST_P(ShippedHelp, TheViewerShowsEveryLineOnARowOfItsOwn) {
    const std::vector<std::string> lines = crlf_lines(read(SOURCE_DATA / file_name()));
    memory_file shipped;
    shipped.content = read(SOURCE_DATA / file_name());
    const std::size_t pages = lines.size() / 20 + 1;
    scripted_console console(std::string(pages, ' '));
    console.m.speaks = GetParam();
    console.files = &shipped;
    EXPECT_TRUE(run_until_keys_run_out([&] { show_help(console.m, 0); }));
    EXPECT_EQ(shipped.opened_name, file_name());
    const auto& screens = console.screens_at_waits();
    ASSERT_EQ(screens.size(), pages);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const screen_model& screen = screens[n / 20];
        const int row = static_cast<int>(n % 20) + 2;
        const std::string shown(reinterpret_cast<const char*>(screen.chars[row]), lines[n].size());
        EXPECT_EQ(shown, lines[n]) << "line " << n + 1;
    }
}

TEST_P(ShippedHelp, TheBuildTreeHoldsTheSameCopy) {
    const char* bin = std::getenv("ZORVANTIC_BIN");
    ASSERT_NE(bin, nullptr) << "ZORVANTIC_BIN must name the program";
    const fs::path copy = fs::path(bin).parent_path() / "share" / "zorvantic" / file_name();
    EXPECT_EQ(read(copy), read(SOURCE_DATA / file_name()));
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, ShippedHelp, testing::Values(language::russian, language::english),
                         [](const testing::TestParamInfo<language>& each) {
                             return std::string(LANGUAGE_CODES[static_cast<int>(each.param)]);
                         });

}  // namespace
