// Where the help file is found: the help directories' lookup order (current
// directory by the exact name, then by any case, then the data directories),
// what it passes over, and the real program finding its help from anywhere.
#include "os/help_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "help/help_viewer.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

class HelpLookup : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("zorvantic-help-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path dir(const std::string& name) {
        const fs::path path = root_ / name;
        fs::create_directories(path);
        return path;
    }

    static void write(const fs::path& path, const std::string& content) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    static std::string read(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }

    // What the host gives for the help file's name: its bytes, or "missing".
    static std::string found_by(std::vector<fs::path> directories, const char* name = HELP_FILE_NAME) {
        help_directories host(std::move(directories));
        if (!host.open_read(name)) return "missing";
        std::string bytes;
        for (int byte = host.read_byte(); byte >= 0; byte = host.read_byte()) bytes += static_cast<char>(byte);
        EXPECT_EQ(host.read_byte(), FILE_END);
        return bytes;
    }

    fs::path root_;
};

TEST_F(HelpLookup, TakesTheExactNameThenAnyCaseThenTheNextDirectory) {
    const fs::path here = dir("here");
    const fs::path data = dir("data");
    write(data / "ZORHELP.HLP", "installed");
    EXPECT_EQ(found_by({here, data}), "installed");

    write(here / "zorhelp.Hlp", "any case");
    EXPECT_EQ(found_by({here, data}), "any case");

    write(here / "ZORHELP.HLP", "exact");
    EXPECT_EQ(found_by({here, data}), "exact");
}

TEST_F(HelpLookup, SeveralSpellingsAreTakenInAFixedOrder) {
    const fs::path here = dir("here");
    write(here / "zorhelp.hlp", "lower");
    write(here / "ZorHelp.Hlp", "mixed");
    EXPECT_EQ(found_by({here}), "mixed");  // "Z" sorts before "z"
}

TEST_F(HelpLookup, PassesOverDirectoriesMissingPlacesAndNamesWithAPath) {
    const fs::path here = dir("here");
    const fs::path data = dir("data");
    fs::create_directories(here / "ZORHELP.HLP");
    fs::create_directories(here / "zorhelp.hlp");
    EXPECT_EQ(found_by({here}), "missing");
    EXPECT_EQ(found_by({root_ / "no such directory", here}), "missing");
    write(data / "ZORHELP.HLP", "installed");
    EXPECT_EQ(found_by({root_ / "no such directory", here, data}), "installed");
    EXPECT_EQ(found_by({}), "missing");

    write(root_ / "outside", "not help");
    EXPECT_EQ(found_by({data}, "../outside"), "missing");
    EXPECT_EQ(found_by({data}, ""), "missing");
}

// Opening a FIFO for reading waits for a writer; the lookup must not. Run
// in a child with an alarm so a regression fails instead of hanging.
TEST_F(HelpLookup, PassesOverAFifoOrADeviceWithoutWaiting) {
    const fs::path here = dir("here");
    const fs::path data = dir("data");
    ASSERT_EQ(::mkfifo((here / "ZORHELP.HLP").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", (here / "zorhelp.hlp").c_str()), 0);
    write(data / "ZORHELP.HLP", "installed");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(10);
        const bool right = found_by({here}) == "missing" && found_by({here, data}) == "installed";
        ::_exit(right ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "hung or took the FIFO (status " << status << ")";
}

// Root reads any file whatever its mode, and the tests run as root in CI:
// the lookup runs in a child that has become nobody, for whom the mode
// holds. The child's answer is its exit status.
TEST_F(HelpLookup, PassesOverAnUnreadableFile) {
    const fs::path here = dir("here");
    const fs::path data = dir("data");
    write(here / "ZORHELP.HLP", "locked");
    fs::permissions(here / "ZORHELP.HLP", fs::perms::none);
    write(data / "ZORHELP.HLP", "installed");
    // Whatever the umask, the other user may walk to both files and read the second.
    const fs::perms walk = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec;
    for (const fs::path& directory : {root_, here, data}) fs::permissions(directory, walk);
    fs::permissions(data / "ZORHELP.HLP", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    enum child_answer { passed_over = 0, took_it = 1, no_other_user = 2, still_readable = 3 };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t NOBODY = 65534;
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0))
            ::_exit(no_other_user);
        // The case holds only if the file really cannot be read.
        if (::access((here / "ZORHELP.HLP").c_str(), R_OK) == 0) ::_exit(still_readable);
        const bool right = found_by({here}) == "missing" && found_by({here, data}) == "installed";
        ::_exit(right ? passed_over : took_it);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), passed_over) << "1: the unreadable file was taken; 2: could not become nobody; "
                                                   "3: the file was still readable";
}

TEST_F(HelpLookup, OpeningAgainStartsFromTheFirstByte) {
    const fs::path here = dir("here");
    write(here / "ZORHELP.HLP", "ab");
    help_directories host({here});
    ASSERT_TRUE(host.open_read(HELP_FILE_NAME));
    EXPECT_EQ(host.read_byte(), 'a');
    ASSERT_TRUE(host.open_read(HELP_FILE_NAME));
    EXPECT_EQ(host.read_byte(), 'a');
    host.close();
    EXPECT_EQ(host.read_byte(), FILE_END);
}

// The current directory as "." (so a later change of directory is
// followed), then only the data directories, each an absolute path that is
// not the current directory: a file here is found before any other.
TEST_F(HelpLookup, TheProgramLooksInTheCurrentDirectoryFirst) {
    const fs::path here = dir("here");
    const std::vector<fs::path> directories = default_help_directories();
    ASSERT_GE(directories.size(), 2u) << "the current directory and at least one data directory";
    EXPECT_EQ(directories.front(), fs::path("."));
    for (std::size_t i = 1; i < directories.size(); ++i) {
        EXPECT_TRUE(directories[i].is_absolute()) << directories[i];
        std::error_code error;
        EXPECT_FALSE(fs::equivalent(directories[i], here, error)) << directories[i];
    }
    write(here / "ZorHelp.hlp", "from here");
    const fs::path was = fs::current_path();
    fs::current_path(here);
    help_directories files(default_help_directories());
    const bool opened = files.open_read(HELP_FILE_NAME);
    std::string bytes;
    for (int byte = files.read_byte(); byte >= 0; byte = files.read_byte()) bytes += static_cast<char>(byte);
    files.close();
    fs::current_path(was);
    EXPECT_TRUE(opened);
    EXPECT_EQ(bytes, "from here");
}

// The real program, run with a key file from a directory of the test's
// choosing; returns row 2 of the screen when the help waits for a key.
class HelpFromAnywhere : public HelpLookup {
  protected:
    void SetUp() override {
        HelpLookup::SetUp();
        const char* bin = std::getenv("ZORVANTIC_BIN");
        ASSERT_NE(bin, nullptr) << "ZORVANTIC_BIN must name the program";
        binary_ = bin;
    }

    std::vector<std::string> help_screen(const fs::path& program, const fs::path& from) {
        write(from / "keys", "Ivan\n1/1/90\n\n8\n");
        // The time limit turns a help lookup that hangs into a failure.
        const std::string command = "cd '" + from.string() + "' && timeout 30 '" + program.string() +
                                    "' --keys keys --today 2026-12-22 --dump screen >/dev/null 2>&1";
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 3) << "keys should run out in the help";
        std::vector<std::string> lines;
        std::istringstream in(read(from / "screen"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        EXPECT_GE(lines.size(), 26u);
        return lines;
    }

    fs::path binary_;
};

constexpr const char* SHIPPED_TITLE = "Zorvantic - биоритмы: краткая справка";
// Screen row r is line r + 1 of the dump, after the mode line.
constexpr int DUMP_ROW_2 = 3;

TEST_F(HelpFromAnywhere, TheBuildTreeProgramFindsItsCopyFromAnyDirectory) {
    const std::vector<std::string> screen = help_screen(binary_, dir("elsewhere"));
    ASSERT_GT(screen.size(), 3u);
    EXPECT_NE(screen[DUMP_ROW_2].find(SHIPPED_TITLE), std::string::npos) << screen[DUMP_ROW_2];
}

TEST_F(HelpFromAnywhere, AFileInTheCurrentDirectoryComesFirst) {
    const fs::path here = dir("here");
    write(here / "zorhelp.hlp", "own help\r\n");
    const std::vector<std::string> screen = help_screen(binary_, here);
    ASSERT_GT(screen.size(), 3u);
    EXPECT_EQ(screen[DUMP_ROW_2].substr(0, 8), "own help");
}

TEST_F(HelpFromAnywhere, AFifoInTheCurrentDirectoryIsPassedOver) {
    const fs::path here = dir("here");
    ASSERT_EQ(::mkfifo((here / "ZORHELP.HLP").c_str(), 0600), 0);
    const std::vector<std::string> screen = help_screen(binary_, here);
    ASSERT_GT(screen.size(), 3u);
    EXPECT_NE(screen[DUMP_ROW_2].find(SHIPPED_TITLE), std::string::npos) << screen[DUMP_ROW_2];
}

TEST_F(HelpFromAnywhere, AnInstallTreeFindsItsDataWhereverItIsPut) {
    // bin/ and share/zorvantic/ as an install lays them out, in a place the
    // build never configured.
    const fs::path tree = dir("tree");
    fs::create_directories(tree / "bin");
    const fs::path copy = copy_program(binary_, tree / "bin" / "zorvantic");
    write(tree / "share" / "zorvantic" / "ZORHELP.HLP", "installed help\r\n");
    const std::vector<std::string> screen = help_screen(copy, dir("elsewhere"));
    ASSERT_GT(screen.size(), 3u);
    EXPECT_EQ(screen[DUMP_ROW_2].substr(0, 14), "installed help");
}

}  // namespace
