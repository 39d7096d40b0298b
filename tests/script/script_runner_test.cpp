// The real binary driven by key files, as a user of --keys sees it: exit
// statuses, the dump format and the error messages.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pictures/png_read_back.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

// `status` is the exit code, or -1 when the shell ended without one, a value no normal exit can
// give. Standard output is thrown away by the runner, so a test can only look at stderr and the
// files left behind.
struct run_result {
    int status;
    std::string stderr_text;
};

// Each test works in its own scratch directory, named after the test. Commands start with a `cd`
// into it, so a relative name in the arguments, such as `--dump screen`, means a file that the
// test then finds under `dir_`.
class ScriptRunner : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* bin = std::getenv("ZORVANTIC_BIN");
        // A fatal assertion in SetUp makes gtest skip the test body, so no test goes on to run a
        // command with an empty program name.
        ASSERT_NE(bin, nullptr) << "ZORVANTIC_BIN must name the program";
        binary_ = bin;
        dir_ = scratch_directory(std::string("runner-") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& content) {
        const fs::path path = dir_ / name;
        // The temporary stream closes at the end of this statement, so the content is in the file
        // before the program is started on it. An existing file of that name is replaced.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // The arguments reach the shell unquoted: it splits them at spaces and honours quotes inside
    // them. The input path is quoted here and becomes standard input. Each run overwrites the
    // stderr file of the run before.
    run_result run(const std::string& arguments, const std::string& input = "/dev/null") {
        const fs::path errors = dir_ / "stderr";
        const std::string command = "cd '" + dir_.string() + "' && '" + binary_ + "' " + arguments + " <'" + input +
                                    "' >/dev/null 2>'" + errors.string() + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file_text(errors)};
    }

    // getline drops the newlines, and a final newline adds no empty entry, so the size is the
    // number of lines in the dump.
    std::vector<std::string> dump_lines(const fs::path& path) {
        std::vector<std::string> lines;
        std::istringstream in(read_file_text(path));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::string binary_;
    fs::path dir_;
};

// A UTF-8 line's characters from a column.
std::string glyphs(const std::string& line, int column, int count) {
    std::size_t at = 0;
    auto skip_char = [&] {
        // Where plain char is signed, a Cyrillic lead byte such as 0xD0 would be negative, pass
        // the test for ASCII and count as one byte.
        const auto lead = static_cast<unsigned char>(line[at]);
        // The lead byte alone gives the length: 0xD0 is below 0xE0, so two bytes are skipped.
        // Continuation bytes are not checked, so the line must be valid UTF-8.
        at += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    };
    // A line shorter than the column leaves `at` at its end, and the result is then an empty
    // string rather than an error.
    for (int c = 0; c < column && at < line.size(); ++c) skip_char();
    const std::size_t start = at;
    for (int c = 0; c < count && at < line.size(); ++c) skip_char();
    return line.substr(start, at - start);
}

TEST_F(ScriptRunner, DumpShowsTheRefusalOfAnEmptyBirthDate) {
    // The first line answers the name and the empty second one the birth date. The keys end there
    // without leaving the program, which gives status 3.
    write("keys", "Ivan\n\n");
    const run_result result = run("--keys keys --today 2026-12-22 --dump screen");
    EXPECT_EQ(result.status, 3);
    const auto lines = dump_lines(dir_ / "screen");
    // One mode line, 25 rows of text, 25 rows of attributes and the cursor line make 52. Row r
    // therefore has its text in lines[1 + r] and its attributes in lines[26 + r].
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_EQ(lines[0], "mode 3");
    EXPECT_EQ(glyphs(lines[1 + 23], 25, 27), "Некорректная дата  --    ()");
    // Columns 24 and 52 are the neighbours of the message, which fills 25 to 51; they show that it
    // neither starts early nor runs over.
    EXPECT_EQ(glyphs(lines[1 + 23], 24, 1), " ");
    EXPECT_EQ(glyphs(lines[1 + 23], 52, 1), " ");
    std::string bright;
    for (int i = 0; i < 27; ++i) bright += "0f";
    // An attribute row has two hex digits for a cell, hence the doubled offsets and the 160
    // characters for 80 columns. 0f is bright white on black, 07 the ordinary grey.
    EXPECT_EQ(lines[26 + 23].substr(2 * 25, 2 * 27), bright);
    EXPECT_EQ(lines[26 + 23].substr(2 * 24, 2), "07");
    EXPECT_EQ(lines[51], "cursor 7 34 shown");
    for (int row = 0; row < 25; ++row) EXPECT_EQ(lines[26 + row].size(), 160u) << row;
}

TEST_F(ScriptRunner, LeavesThroughEntryNineWithStatusZero) {
    write("keys", "Ivan\n1/1/90\n\n9\nN{Up}{Down}\nY");
    const run_result result = run("--keys keys --today 2026-12-22 --dump screen");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.stderr_text, "");
    const auto lines = dump_lines(dir_ / "screen");
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_EQ(lines[0], "mode 3");
    EXPECT_EQ(lines[1], std::string(80, ' '));
}

TEST_F(ScriptRunner, ReadsKeysFromStandardInput) {
    const fs::path keys = write("keys", "Ivan\n1/1/90\n\n{Down}");
    // The redirection happens after the `cd`, and the absolute path returned by write() is good
    // from any directory.
    const run_result result = run("--keys - --today 2026-12-22 --dump screen", keys.string());
    EXPECT_EQ(result.status, 3);
    const auto lines = dump_lines(dir_ / "screen");
    ASSERT_GE(lines.size(), 27u);
    EXPECT_EQ(glyphs(lines[1 + 8], 23, 32), " 2: Список критических дат      ");
    // The menu's first entry is on row 7, so one {Down} moves the highlight to row 8. In 4f the 4
    // is the red background and the f the bright white text.
    EXPECT_EQ(lines[26 + 8].substr(2 * 23, 2), "4f");
    EXPECT_EQ(lines[51], "cursor 15 55 hidden");
}

TEST_F(ScriptRunner, RefusesBadInputWithAClearMessageAndStatusTwo) {
    write("bad_keys", "Ivan\n{Nope}\n");
    struct refusal {
        const char* arguments;
        const char* says;
    };
    // Each text need only occur somewhere in stderr. /dev/zero never ends, so that case returns
    // only because reading stops at the limit. The two date cases also name a bad key file, yet
    // the message must be about --today: once for a well-formed day that does not exist, once for
    // a word.
    const refusal cases[] = {
        {"--keys bad_keys", "{Nope}"},
        {"--keys missing_file", "cannot read"},
        {"--keys .", "is a directory"},
        {"--keys /dev/zero", "larger than 1048576 bytes"},
        {"--keys bad_keys --today 2026-02-30", "--today"},
        {"--keys bad_keys --today tomorrow", "--today"},
        {"--bogus", "unknown option"},
    };
    for (const auto& c : cases) {
        const run_result result = run(c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_NE(result.stderr_text.find(c.says), std::string::npos) << c.arguments << ": " << result.stderr_text;
    }
}

TEST_F(ScriptRunner, AnEndlessStandardInputIsRefusedNotGrown) {
    const run_result result = run("--keys -", "/dev/zero");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.stderr_text.find("standard input: larger than"), std::string::npos) << result.stderr_text;
}

TEST_F(ScriptRunner, ADumpThatCannotBeWrittenEndsWithStatusFour) {
    write("runs_out", "Ivan\n1/1/90\n\n1\n");  // ends in the chart: a dump and a picture
    write("leaves", "Ivan\n1/1/90\n\n9Y");
    // One script runs out of keys and the other leaves the program; a failed dump must give 4
    // after either ending. The first path lies in a directory that is not there, the second is a
    // device that reports a full disk when written to.
    for (const char* keys : {"runs_out", "leaves"})
        for (const char* path : {"/nonexistent/screen", "/dev/full"}) {
            const run_result result = run(std::string("--keys ") + keys + " --today 2026-12-22 --dump " + path);
            EXPECT_EQ(result.status, 4) << keys << " " << path;
            EXPECT_NE(result.stderr_text.find("cannot write the dump"), std::string::npos) << result.stderr_text;
        }
    // The screen and its picture are one dump: when the picture cannot be
    // put in place, neither is the screen.
    fs::create_directories(dir_ / "screen.pbm");
    // The picture's name is the dump's name with .pbm added, and a file cannot replace the
    // directory now standing there.
    const run_result picture = run("--keys runs_out --today 2026-12-22 --dump screen");
    EXPECT_EQ(picture.status, 4);
    EXPECT_NE(picture.stderr_text.find("screen.pbm"), std::string::npos) << picture.stderr_text;
    EXPECT_FALSE(fs::exists(dir_ / "screen"));
}

// Every output file is whole or not there: a disk that fills up (here a
// file size limit) in the middle of one leaves no part of it, no temporary
// beside it, and an old file of that name as it was.
TEST_F(ScriptRunner, OutputFilesAreWholeOrNotThereAndOldOnesStayAsTheyWere) {
    write("chart_keys", "Ivan\n1/1/90\n\n1\n");  // ends in the chart: a dump and its picture
    write("menu_keys", "Ivan\n1/1/90\n\n");
    struct limited_run {
        const char* what;
        int limit_blocks;  // of 512 bytes, as sh counts them
        std::string arguments;
        std::vector<std::string> outputs;
    };
    // The limits are 12288, 1024 and 512 bytes. A chart picture has 640 * 200 / 8 = 16000 bytes of
    // pixels, so the first limit falls between the screen and the picture. The limit also holds
    // for the stderr file.
    const limited_run runs[] = {
        // The screen (about 7 KB) fits, its picture (16 KB) does not.
        {"dump", 24, "--keys chart_keys --dump screen", {"screen", "screen.pbm"}},
        {"png", 2, "--keys menu_keys --png menu.png", {"menu.png"}},
        {"chart --png", 1, "chart --birth 1/1/90 --png chart.png", {"chart.png"}},
    };
    for (const limited_run& r : runs) {
        SCOPED_TRACE(r.what);
        for (const std::string& output : r.outputs) write(output, "old " + output);
        // Going over the limit normally kills the process with SIGXFSZ. An ignored signal stays
        // ignored in the program the shell starts, so the write fails with an error instead and
        // the program can report status 4. The limit ends with this shell and does not touch the
        // later run().
        const std::string command = "cd '" + dir_.string() + "' && trap '' XFSZ && ulimit -f " +
                                    std::to_string(r.limit_blocks) + " && '" + binary_ + "' " + r.arguments +
                                    " --today 2026-12-22 </dev/null >/dev/null 2>stderr";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 4) << read_file_text(dir_ / "stderr");
        for (const std::string& output : r.outputs) {
            const std::string found = read_file_text(dir_ / output);
            EXPECT_TRUE(found == "old " + output) << output << " now starts " << testing::PrintToString(found.substr(0, 20));
        }
        // A file name starting with a dot counts as a leftover temporary here.
        for (const auto& entry : fs::directory_iterator(dir_))
            EXPECT_NE(entry.path().filename().string().front(), '.') << "left behind: " << entry.path();
        // Without the limit the same run puts every file in place.
        const run_result unlimited = run(r.arguments + " --today 2026-12-22");
        // This shows that the limit caused the 4 above. The old contents are only a few bytes
        // long, so a size over 1000 means the file was really replaced.
        EXPECT_NE(unlimited.status, 4) << unlimited.stderr_text;
        for (const std::string& output : r.outputs)
            EXPECT_GT(read_file_text(dir_ / output).size(), 1000u) << output;
    }
}

TEST_F(ScriptRunner, MessagesNeverCarryControlBytes) {
    const run_result result = run("--keys $'\\033[2J\\x9b'");
    EXPECT_EQ(result.status, 2);
    // The byte is unsigned so that UTF-8 bytes from 0x80 up compare as large values and not as
    // negative ones. Newline is the only byte below 0x20 let through.
    for (unsigned char byte : result.stderr_text)
        EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte != 0x7F)) << static_cast<int>(byte);
}

TEST_F(ScriptRunner, WithoutATerminalOrKeysItSaysSo) {
    // run() gives the program /dev/null as input and output, so neither is a terminal.
    const run_result result = run("--today 2026-12-22");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.stderr_text, "");
}

TEST_F(ScriptRunner, HelpAndVersion) {
    EXPECT_EQ(run("--help").status, 0);
    EXPECT_EQ(run("--version").status, 0);
}

}  // namespace

namespace {

// --png beside --dump: the chart's picture is the dump's framebuffer bit for
// bit; a text screen is the 640x400 picture; errors as for the dump.
TEST_F(ScriptRunner, PngOfTheChartIsTheFramebufferAndOfTheMenuTheTextPicture) {
    // The last newline picks the highlighted first entry, the chart. The menu script below has one
    // newline fewer and so stops at the menu.
    write("chart_keys", "Ivan\n9/3/43\n\n\n");
    run_result result = run("--keys chart_keys --today 2026-12-22 --dump chart --png chart.png");
    EXPECT_EQ(result.status, 3) << result.stderr_text;
    const std::string pbm = read_file_text(dir_ / "chart.pbm");
    const std::string header = "P4\n640 200\n";
    ASSERT_EQ(pbm.substr(0, header.size()), header);
    const read_back chart = read_png(dir_ / "chart.png");
    ASSERT_EQ(chart.width, 640);
    ASSERT_EQ(chart.height, 200);
    EXPECT_EQ(chart.software, "zorvantic " ZORVANTIC_VERSION);
    // `lit` guards against two blank pictures agreeing with each other.
    int wrong = 0, lit = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) {
            // Rows are 80 bytes, eight pixels to a byte with the leftmost in the top bit. For x =
            // 10, y = 1 that is byte 80 + 1 after the header, shifted right by 5.
            const bool set = (static_cast<unsigned char>(pbm[header.size() + y * 80 + x / 8]) >> (7 - x % 8)) & 1;
            lit += set;
            // A set bit must be white in the PNG. Only the first of the pixel's three colour bytes
            // is compared.
            if (chart.rgb[(static_cast<std::size_t>(y) * 640 + x) * 3] != (set ? 255 : 0)) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(lit, 2000);

    write("menu_keys", "Ivan\n9/3/43\n\n");
    result = run("--keys menu_keys --today 2026-12-22 --png menu.png");
    EXPECT_EQ(result.status, 3) << result.stderr_text;
    const read_back menu = read_png(dir_ / "menu.png");
    ASSERT_EQ(menu.width, 640);
    ASSERT_EQ(menu.height, 400);
    // The highlighted first entry (row 7, from column 23) on the PC's red.
    const std::uint8_t* highlight = &menu.rgb[(static_cast<std::size_t>(7 * 16 + 1) * 640 + 23 * 8) * 3];
    EXPECT_EQ(highlight[0], 0xAA);
    EXPECT_EQ(highlight[1], 0x00);
    EXPECT_EQ(highlight[2], 0x00);
}

// The README's picture is what the program makes from the committed keys (docs/using.md says how).
TEST_F(ScriptRunner, TheCommittedChartPictureIsTheProgramsOwn) {
    const fs::path docs = fs::path(ZORVANTIC_SOURCE_DIR) / "docs";
    // The fixed date keeps the chart the same whatever day the test runs. The keys need an
    // absolute path because of the `cd`, and fresh.png lands in the scratch directory, away from
    // the committed picture.
    const run_result result =
        run("--today 2026-12-22 --keys '" + (docs / "chart.keys").string() + "' --png fresh.png --size 4:3");
    EXPECT_EQ(result.status, 3) << result.stderr_text;
    const read_back committed = read_png(docs / "chart.png");
    const read_back fresh = read_png(dir_ / "fresh.png");
    ASSERT_EQ(committed.width, 640);
    ASSERT_EQ(committed.height, 480) << "made at the monitor's 4:3";
    // Decoded pixels are compared, not file bytes, so a different compression of the same picture
    // still passes.
    EXPECT_TRUE(committed.rgb == fresh.rgb) << "docs/chart.png is stale: remake it with the command in docs/using.md";
}

TEST_F(ScriptRunner, PngNeedsKeysAndAnUnwritablePngEndsWithStatusFour) {
    write("keys", "Ivan\n");
    run_result result = run("--png x.png");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.stderr_text.find("--png works only with --keys"), std::string::npos) << result.stderr_text;
    // Unlike the .pbm picture, the PNG is separate from the dump: its failure sets the status but
    // does not hold back the screen.
    result = run("--keys keys --png no-such-dir/x.png --dump screen");
    EXPECT_EQ(result.status, 4);
    EXPECT_NE(result.stderr_text.find("cannot write the picture"), std::string::npos) << result.stderr_text;
    EXPECT_TRUE(fs::exists(dir_ / "screen")) << "the dump is still written";
    result = run("--graphics pixels");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.stderr_text.find("--graphics wants auto, kitty, sixel, braille or blocks"), std::string::npos);
}

}  // namespace
