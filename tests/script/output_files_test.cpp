// --png and --dump write where the user pointed, as the shell's `>` would,
// on a real filesystem: through links, into FIFOs and pipes, over files of
// other owners, in directories the writer cannot write, over mounts. Each
// case ends with the picture where it was pointed, or the old content
// intact and one clear line, and never a temporary left in the directory.
// The cases that need another user drop to nobody in the child; those that
// mount do it in a private mount namespace.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t NOBODY = 65534;
constexpr gid_t NOGROUP = 65534;
// Ends on the chart: a dump has its picture, PATH.pbm, beside it.
constexpr char CHART_KEYS[] = "Ivan\n1/1/90\n\n1\n";
constexpr char RUN[] = "\"$Z\" --today 2026-12-22 --keys \"$K\"";
constexpr char OLD[] = "old content\n";

// What starts the copy of the program at `copy`: the copy itself, or the
// emulator script copy_program wrote beside it in a cross build.
fs::path program_to_run(const fs::path& copy) {
    fs::path runner = copy;
    runner += ".run";
    return fs::exists(runner) ? runner : copy;
}

struct shell_result {
    int status = -1;
    std::string out;
    std::string err;
};

void write_text(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// `command` run by sh in `dir`, with $Z the program and $K the chart's key
// file, as the test's own user or as nobody; its standard output and error
// kept beside the directory, never in it.
shell_result run_shell(const fs::path& dir, const std::string& command, bool as_nobody = false) {
    const fs::path program = dir.parent_path() / "bin" / "zorvantic";
    const fs::path logs = dir.parent_path() / "logs";
    fs::create_directories(logs);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        const int out = open((logs / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open((logs / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (as_nobody && geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(NOGROUP) != 0 || setuid(NOBODY) != 0))
            _exit(125);
        // The copy under the scratch root, which nobody can reach even where
        // the build tree lies in a home of mode 0700.
        setenv("Z", program_to_run(program).c_str(), 1);
        setenv("K", (dir.parent_path() / "keys").c_str(), 1);
        // Where no people book is, for nobody as for anyone.
        setenv("XDG_DATA_HOME", (dir.parent_path() / "no-people-book").c_str(), 1);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw), read_file_text(logs / "out"),
            read_file_text(logs / "err")};
}

// Whatever a write left behind: any hidden name under the directory.
std::vector<std::string> left_behind(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.path().filename().string().front() == '.') found.push_back(entry.path().string());
    return found;
}

struct stat status_of(const fs::path& path) {
    struct stat found {};
    lstat(path.c_str(), &found);
    return found;
}

class OutputFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("ZORVANTIC_BIN"), nullptr);
        root_ = scratch_directory(std::string("output-files-") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Every case's user must reach the key file and the case directories.
        fs::permissions(root_, fs::perms::all & ~(fs::perms::group_write | fs::perms::others_write));
        write_text(root_ / "keys", CHART_KEYS);
        // The program copied where every case's user can run it.
        fs::create_directories(root_ / "bin");
        copy_program(std::getenv("ZORVANTIC_BIN"), root_ / "bin" / "zorvantic");
        // The bytes every case must end with, made the plain way.
        fs::create_directories(root_ / "plain");
        const shell_result plain = run_shell(root_ / "plain", std::string(RUN) + " --png p.png --dump d");
        ASSERT_EQ(plain.status, 3) << plain.err;
        picture_ = read_file_text(root_ / "plain/p.png");
        dump_ = read_file_text(root_ / "plain/d");
        dump_picture_ = read_file_text(root_ / "plain/d.pbm");
        ASSERT_GT(picture_.size(), 1000u);
        ASSERT_GT(dump_picture_.size(), 16000u);
    }
    void TearDown() override { fs::remove_all(root_); }

    // A fresh directory for one case, the test's user's, mode 0755.
    fs::path case_directory(const std::string& name) {
        const fs::path dir = root_ / name;
        fs::create_directories(dir);
        return dir;
    }

    fs::path root_;
    std::string picture_;
    std::string dump_;
    std::string dump_picture_;
};

bool running_as_root() { return geteuid() == 0; }

// How a case ends: the picture in a file, or every regular file of the
// directory with its old content, or a file cut short that says so.
enum class ending { picture_at, old_content, cut_short };

// Who runs the case: the test's own user; nobody, in a directory of
// root's or its own; or root alone (it hands files to another owner).
enum class runner { test_user, nobody, root };

struct output_case {
    const char* what;
    std::function<void(const fs::path& dir)> set_up;  // as the test's user
    std::string command;                              // after $Z and the keys
    runner who;
    bool size_limited;  // the program run under prlimit --fsize=1000
    int status;
    ending ends;
    std::string written;  // the file that holds the picture (picture_at)
    const char* says;     // in the error output, or "" for none
    std::function<void(const fs::path& dir, const shell_result& result)> also;
};

TEST_F(OutputFiles, EachLandsWhereItWasPointedOrLeavesTheOldFileAndSaysWhy) {
    const std::string picture = picture_;
    const std::vector<output_case> cases = {
        {"a symbolic link: its target is written, the link stays a link",
         [](const fs::path& dir) {
             write_text(dir / "real.png", OLD);
             fs::create_symlink("real.png", dir / "link.png");
         },
         "--png link.png", runner::test_user, false, 3, ending::picture_at, "real.png", "",
         [](const fs::path& dir, const shell_result&) { EXPECT_TRUE(fs::is_symlink(dir / "link.png")); }},
        {"a chain of links to a new file in another directory, made beside its target",
         [](const fs::path& dir) {
             fs::create_directories(dir / "sub");
             fs::create_symlink("sub/second", dir / "first");
             fs::create_symlink("new.png", dir / "sub/second");
         },
         "--png first", runner::test_user, false, 3, ending::picture_at, "sub/new.png", "",
         [](const fs::path& dir, const shell_result&) {
             EXPECT_TRUE(fs::is_symlink(dir / "first"));
             EXPECT_TRUE(fs::is_symlink(dir / "sub/second"));
         }},
        {"a hard link: every name of the file gets it, as with >",
         [](const fs::path& dir) {
             write_text(dir / "one.png", OLD);
             fs::create_hard_link(dir / "one.png", dir / "two.png");
         },
         "--png one.png", runner::test_user, false, 3, ending::picture_at, "two.png", "", nullptr},
        {"a FIFO: opened and written, never replaced",
         [](const fs::path& dir) { ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0); },
         "--png fifo & cat fifo >got.png; wait $!", runner::test_user, false, 3, ending::picture_at, "got.png", "",
         [](const fs::path& dir, const shell_result&) { EXPECT_TRUE(fs::is_fifo(dir / "fifo")); }},
        {"/proc/self/fd/1 on a file: that file is written", nullptr, "--png /proc/self/fd/1 >redirected.png",
         runner::test_user, false, 3, ending::picture_at, "redirected.png", "", nullptr},
        {"a 250-byte name: the temporary's name is cut to fit, the file replaced whole",
         [](const fs::path& dir) { write_text(dir / std::string(250, 'n'), OLD); }, "--png " + std::string(250, 'n'),
         runner::test_user, false, 3, ending::picture_at, std::string(250, 'n'), "", nullptr},
        {"a file size limit: EFBIG, status 4, the old file kept",
         [](const fs::path& dir) { write_text(dir / "limited.png", OLD); }, "--png limited.png", runner::test_user, true,
         4, ending::old_content, "", "File too large", nullptr},
        {"a dump whose picture cannot be written: the dump keeps its old content",
         [](const fs::path& dir) {
             write_text(dir / "screen", OLD);
             fs::create_symlink("/dev/full", dir / "screen.pbm");
         },
         "--dump screen", runner::test_user, false, 4, ending::old_content, "", "screen.pbm", nullptr},
        {"a dump's picture that is a directory: nothing is written",
         [](const fs::path& dir) {
             write_text(dir / "screen", OLD);
             fs::create_directories(dir / "screen.pbm");
         },
         "--dump screen", runner::test_user, false, 4, ending::old_content, "", "Is a directory", nullptr},
        {"--keys - reading the file --dump names: refused before anything runs",
         [](const fs::path& dir) { write_text(dir / "screen", OLD); }, "--keys - --dump screen <screen",
         runner::test_user, false, 2, ending::old_content, "", "--keys - (standard input) and --dump name the same file",
         nullptr},
        {"--dump -: refused, and no file named - made", nullptr, "--dump -", runner::test_user, false, 2,
         ending::old_content, "", "--dump wants a file's path",
         [](const fs::path& dir, const shell_result&) { EXPECT_FALSE(fs::exists(dir / "-")); }},
        {"a new file in a directory nobody may write: refused as > would be", nullptr, "--png new.png", runner::nobody,
         false, 4, ending::old_content, "", "Permission denied",
         [](const fs::path& dir, const shell_result&) { EXPECT_FALSE(fs::exists(dir / "new.png")); }},
        {"nobody's file in a directory nobody may write: written in place",
         [](const fs::path& dir) {
             write_text(dir / "theirs.png", OLD);
             ASSERT_EQ(chown((dir / "theirs.png").c_str(), NOBODY, NOGROUP), 0);
         },
         "--png theirs.png", runner::nobody, false, 3, ending::picture_at, "theirs.png", "",
         [](const fs::path& dir, const shell_result&) { EXPECT_EQ(status_of(dir / "theirs.png").st_uid, NOBODY); }},
        {"written in place and cut short by a size limit: the line says the old content is lost",
         [](const fs::path& dir) {
             write_text(dir / "theirs.png", OLD);
             ASSERT_EQ(chown((dir / "theirs.png").c_str(), NOBODY, NOGROUP), 0);
         },
         "--png theirs.png", runner::nobody, true, 4, ending::cut_short, "", "1000 of 1645 bytes written, the old content is lost",
         nullptr},
        {"another user's 0666 file in a sticky directory: written in place, the owner kept",
         [](const fs::path& dir) {
             fs::permissions(dir, fs::perms::all | fs::perms::sticky_bit);
             write_text(dir / "shared.png", OLD);
             fs::permissions(dir / "shared.png", static_cast<fs::perms>(0666));
         },
         "--png shared.png", runner::nobody, false, 3, ending::picture_at, "shared.png", "",
         [](const fs::path& dir, const shell_result&) { EXPECT_EQ(status_of(dir / "shared.png").st_uid, geteuid()); }},
        {"another owner's set-uid file replaced by one who may keep the owner: owner, group and mode kept",
         [](const fs::path& dir) {
             write_text(dir / "setid.png", OLD);
             ASSERT_EQ(chown((dir / "setid.png").c_str(), NOBODY, NOGROUP), 0);
             ASSERT_EQ(chmod((dir / "setid.png").c_str(), 06755), 0);
         },
         "--png setid.png", runner::root, false, 3, ending::picture_at, "setid.png", "",
         [](const fs::path& dir, const shell_result&) {
             const struct stat found = status_of(dir / "setid.png");
             EXPECT_EQ(found.st_uid, NOBODY);
             EXPECT_EQ(found.st_gid, NOGROUP);
             EXPECT_EQ(found.st_mode & 07777, 06755u);
         }},
        {"another owner's set-uid file replaced by one who may not keep the owner: the set-id bits dropped",
         [](const fs::path& dir) {
             ASSERT_EQ(chown(dir.c_str(), NOBODY, NOGROUP), 0);
             write_text(dir / "setid.png", OLD);
             ASSERT_EQ(chmod((dir / "setid.png").c_str(), 06755), 0);
         },
         "--png setid.png", runner::nobody, false, 3, ending::picture_at, "setid.png", "",
         [](const fs::path& dir, const shell_result&) {
             const struct stat found = status_of(dir / "setid.png");
             EXPECT_EQ(found.st_uid, NOBODY);
             EXPECT_EQ(found.st_mode & 07777, 0755u);
         }},
    };
    int index = 0;
    for (const output_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files of another owner are made by root alone. A run as root (as
        // in CI) runs every case.
        if (c.who != runner::test_user && !running_as_root()) {
            std::cout << "not run without root: " << c.what << '\n';
            continue;
        }
        const fs::path dir = case_directory("case" + std::to_string(index++));
        if (c.set_up) c.set_up(dir);
        if (testing::Test::HasFatalFailure()) return;
        const std::string command = (c.size_limited ? "prlimit --fsize=1000 " : "") + std::string(RUN) + " " + c.command;
        const shell_result result = run_shell(dir, command, c.who == runner::nobody);
        EXPECT_EQ(result.status, c.status) << result.err;
        if (c.ends == ending::picture_at) {
            EXPECT_TRUE(read_file_text(dir / c.written) == picture) << c.written.substr(0, 20) << " is not the picture";
        }
        for (const auto& entry : fs::directory_iterator(dir)) {
            // A link's target is looked at under its own name.
            if (!entry.is_regular_file() || entry.is_symlink() || entry.path().filename() == c.written) continue;
            const std::string content = read_file_text(entry.path());
            if (c.ends == ending::cut_short) {
                EXPECT_TRUE(content == picture.substr(0, 1000)) << entry.path() << " is not the picture's first 1000 bytes";
            } else if (entry.path().filename() != "got.png" && fs::hard_link_count(entry.path()) == 1) {
                EXPECT_TRUE(content == OLD) << entry.path() << " lost its old content";
            }
        }
        if (*c.says == '\0') {
            EXPECT_EQ(result.err, "");
        } else {
            EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
            // One line, whatever went wrong.
            EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
        }
        EXPECT_EQ(left_behind(dir), std::vector<std::string>{});
        if (c.also) c.also(dir, result);
    }
}

// As root, a private /dev in a private mount namespace: /dev/stdout there
// is a link to /proc/self/fd/1, as in the real one, and stays one.
TEST_F(OutputFiles, DevStdoutIsWrittenThroughNeverReplaced) {
    const fs::path dir = case_directory("dev");
    const std::string command =
        running_as_root()
            ? "unshare --mount sh -c 'mount -t tmpfs private /dev && ln -s /proc/self/fd/1 /dev/stdout && " +
                  std::string(RUN) + " --png /dev/stdout >to-file.png; " + RUN +
                  " --png /dev/stdout | cat >to-pipe.png; test -L /dev/stdout && test $(ls -A /dev | wc -l) = 1'"
            : std::string(RUN) + " --png /dev/stdout >to-file.png; " + RUN + " --png /dev/stdout | cat >to-pipe.png";
    const shell_result result = run_shell(dir, command);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(read_file_text(dir / "to-file.png") == picture_);
    EXPECT_TRUE(read_file_text(dir / "to-pipe.png") == picture_);
    EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
}

// A file that is a mount point of its own (how a container is handed one
// file) cannot be renamed over: it is written in place, and the file it
// shows, elsewhere, gets the picture. Root mounts in a private namespace;
// anyone else where a user namespace may be made.
TEST_F(OutputFiles, ABindMountedFileIsWrittenInPlace) {
    const fs::path dir = case_directory("mounted");
    const fs::path elsewhere = case_directory("elsewhere");
    write_text(elsewhere / "real.png", OLD);
    write_text(dir / "mounted.png", "the mount point's own\n");
    const std::string namespace_flags = running_as_root() ? "--mount" : "--user --map-root-user --mount";
    const shell_result result = run_shell(dir, "unshare " + namespace_flags + " sh -c 'mount --bind " +
                                                   (elsewhere / "real.png").string() + " mounted.png && " + RUN +
                                                   " --png mounted.png'");
    if (!running_as_root() && result.status != 3 && result.err.find("unshare") != std::string::npos) {
        GTEST_SKIP() << "no namespace may be made here: " << result.err;
    }
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_TRUE(read_file_text(elsewhere / "real.png") == picture_);
    EXPECT_EQ(read_file_text(dir / "mounted.png"), "the mount point's own\n");
    EXPECT_EQ(left_behind(dir), std::vector<std::string>{});
    EXPECT_EQ(left_behind(elsewhere), std::vector<std::string>{});
}

// A dump and its picture replace their old files together or not at all,
// and a signal in the middle of the write leaves no temporary: SIGTERM
// sent again and again from a random moment of the run.
TEST_F(OutputFiles, ASigtermStormLeavesEitherTheOldFilesOrTheNewOnesAndNoTemporary) {
    const fs::path dir = case_directory("storm");
    const char* program = std::getenv("ZORVANTIC_BIN");
    const std::string keys = (root_ / "keys").string();
    const auto start_run = [&] {
        const pid_t child = fork();
        if (child == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            execl(program, "zorvantic", "--today", "2026-12-22", "--keys", keys.c_str(), "--dump", "screen", "--png",
                  "big.png", "--size", "8192x8192", static_cast<char*>(nullptr));
            _exit(127);
        }
        return child;
    };
    // One run left alone: the new files, and how long a run takes.
    const auto before = std::chrono::steady_clock::now();
    int raw = 0;
    waitpid(start_run(), &raw, 0);
    const auto run_time = std::chrono::steady_clock::now() - before;
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 3);
    const std::string big = read_file_text(dir / "big.png");
    ASSERT_GT(big.size(), 10000u);

    std::mt19937 random(20261225);
    const long longest_delay_us = std::chrono::duration_cast<std::chrono::microseconds>(run_time).count() * 5 / 4;
    int killed = 0;
    int finished = 0;
    // Fewer under an emulator, where each run takes ten times as long.
    const int attempts = program_is_an_emulator_script(program) ? 40 : 120;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        for (const char* name : {"screen", "screen.pbm", "big.png"}) write_text(dir / name, OLD);
        const pid_t child = start_run();
        // The storm starts anywhere in the run, or just after it.
        const long delay_us = std::uniform_int_distribution<long>(0, longest_delay_us)(random);
        const timespec first = {delay_us / 1'000'000, delay_us % 1'000'000 * 1000};
        nanosleep(&first, nullptr);
        while (waitpid(child, &raw, WNOHANG) == 0) {
            kill(child, SIGTERM);
            const timespec pause = {0, 200'000};
            nanosleep(&pause, nullptr);
        }
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        ASSERT_EQ(left_behind(dir), std::vector<std::string>{});
        const std::string screen = read_file_text(dir / "screen");
        const std::string pbm = read_file_text(dir / "screen.pbm");
        EXPECT_TRUE((screen == OLD && pbm == OLD) || (screen == dump_ && pbm == dump_picture_))
            << "the dump and its picture are not of one run";
        const std::string shot = read_file_text(dir / "big.png");
        EXPECT_TRUE(shot == OLD || shot == big) << "the picture is neither old nor whole";
        if (WIFSIGNALED(raw)) {
            EXPECT_EQ(WTERMSIG(raw), SIGTERM);
            ++killed;
        } else {
            EXPECT_EQ(WEXITSTATUS(raw), 3);
            ++finished;
        }
    }
    // The storm hit before the writes and missed the end of some runs.
    EXPECT_GT(killed, 0);
    EXPECT_GT(finished, 0);
}

}  // namespace

// Another user's link in a sticky directory that anyone may write is
// followed only where the kernel follows it for the shell's >: with
// fs.protected_symlinks set (Debian's default) the picture is refused with
// the kernel's reason, status 4, and nothing changes; with it clear, the
// link is followed. Run with the setting as found and, where root may set
// it, with the other value too, then put back.
TEST_F(OutputFiles, AnotherUsersLinkInAStickyDirectoryIsFollowedOnlyAsTheKernelAllows) {
    if (!running_as_root()) GTEST_SKIP() << "the link must be another user's, made as nobody";
    const char* setting_file = "/proc/sys/fs/protected_symlinks";
    const std::string found = read_file_text(setting_file).substr(0, 1);
    if (found != "0" && found != "1") GTEST_SKIP() << "no fs.protected_symlinks to read";
    const fs::path sticky = case_directory("sticky");
    fs::permissions(sticky, fs::perms::all | fs::perms::sticky_bit);
    const fs::path private_dir = case_directory("root-only");
    fs::permissions(private_dir, fs::perms::owner_all);
    const fs::path secret = private_dir / "secret.png";
    // nobody's links: to root's file, and to a file of root's not made yet.
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(NOGROUP) != 0 || setuid(NOBODY) != 0) _exit(125);
        const bool made = symlink(secret.c_str(), (sticky / "x.png").c_str()) == 0 &&
                          symlink((private_dir / "new.png").c_str(), (sticky / "y.png").c_str()) == 0;
        _exit(made ? 0 : 1);
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "nobody could not make the links";

    std::vector<std::string> settings = {found};
    const std::string other = found == "1" ? "0" : "1";
    if (std::ofstream(setting_file) << other) settings.push_back(other);
    for (const std::string& setting : settings) {
        SCOPED_TRACE("fs.protected_symlinks = " + setting);
        std::ofstream(setting_file) << setting;
        write_text(secret, OLD);
        fs::remove(private_dir / "new.png");
        const shell_result existing = run_shell(sticky, std::string(RUN) + " --png x.png");
        const shell_result dangling = run_shell(sticky, std::string(RUN) + " --png y.png");
        if (setting == "1") {
            for (const shell_result* result : {&existing, &dangling}) {
                EXPECT_EQ(result->status, 4) << result->err;
                EXPECT_NE(result->err.find("Permission denied"), std::string::npos) << result->err;
                EXPECT_EQ(std::count(result->err.begin(), result->err.end(), '\n'), 1) << result->err;
            }
            EXPECT_EQ(read_file_text(secret), OLD);
            EXPECT_FALSE(fs::exists(private_dir / "new.png"));
        } else {
            EXPECT_EQ(existing.status, 3) << existing.err;
            EXPECT_EQ(dangling.status, 3) << dangling.err;
            EXPECT_TRUE(read_file_text(secret) == picture_);
            EXPECT_TRUE(read_file_text(private_dir / "new.png") == picture_);
        }
        EXPECT_TRUE(fs::is_symlink(sticky / "x.png"));
        EXPECT_EQ(left_behind(sticky), std::vector<std::string>{});
        EXPECT_EQ(left_behind(private_dir), std::vector<std::string>{});
    }
    std::ofstream(setting_file) << found;
}
