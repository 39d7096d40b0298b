// The book on disk, through the program's people commands: writers that
// run at once, writers killed, a disk that fills, a book broken by hand,
// and the places XDG_DATA_HOME and HOME give it.
#include <grp.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "support/batch_run.h"
#include "book/book_file.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

class BookOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        data_home = scratch_directory("people");
        book = data_home + "/zorvantic/people.txt";
        setenv("XDG_DATA_HOME", data_home.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(data_home); }

    void write_book(const std::string& text) {
        fs::create_directories(data_home + "/zorvantic");
        std::ofstream(book, std::ios::binary) << text;
    }
    // Everything in the book's folder but the book and its lock: a
    // temporary left behind would be one.
    std::vector<std::string> strays() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(fs::path(book).parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name != "people.txt" && name != "people.txt.lock") found.push_back(name);
        }
        return found;
    }
    // A book of 3000 people, large enough that a writer's write takes long
    // enough to be hit, and how long one whole writer then takes here (on a
    // fast machine or under an emulator alike).
    std::chrono::microseconds write_a_large_book_and_time_a_writer() {
        std::string text;
        for (int i = 0; i < 3000; ++i) text += "1950-01-01 Person number " + std::to_string(i) + "\n";
        write_book(text);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(run_zorvantic({"people", "add", "Timed", "--birth", "1990-01-01"}).status, 0);
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    }
    std::size_t people_in_book() const {
        const book_reading reading = read_book(book);
        EXPECT_EQ(reading.error, "");
        return people_of(reading.book).size();
    }

    std::string data_home;
    std::string book;
};

std::string program() { return std::getenv("ZORVANTIC_BIN"); }

}  // namespace

TEST_F(BookOnDisk, FortyWritersAtOnceKeepAllForty) {
    ASSERT_EQ(run_zorvantic({"people", "add", "First", "--birth", "1943-03-09"}).status, 0);
    const std::string command = "for i in $(seq 1 40); do '" + program() +
                                "' people add \"Child $i\" --birth 2000-01-01 & done; wait";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(people_in_book(), 41u);
    const auto people = people_of(read_book(book).book);
    for (int i = 1; i <= 40; ++i) {
        const std::string name = "Child " + std::to_string(i);
        EXPECT_TRUE(std::any_of(people.begin(), people.end(), [&](const book_person& p) { return p.name == name; }))
            << name;
    }
    EXPECT_TRUE(strays().empty());
}

TEST_F(BookOnDisk, AWriterKilledAtAnyMomentLeavesABookThatReadsWhole) {
    // The kills fall anywhere in a whole writer's time.
    const auto whole = write_a_large_book_and_time_a_writer();
    std::mt19937 random(26);
    std::size_t before = 3001;
    int finished = 0;
    for (int round = 0; round < 40; ++round) {
        const std::string name = "Killed " + std::to_string(round);
        const pid_t child = fork();
        if (child == 0) {
            execl(program().c_str(), program().c_str(), "people", "add", name.c_str(), "--birth", "1990-01-01",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (whole.count() + 1)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const book_reading reading = read_book(book);
        ASSERT_EQ(reading.error, "") << "round " << round;
        const std::size_t now = people_of(reading.book).size();
        // The old book or the new one: this writer's person is there or not,
        // every earlier one is.
        EXPECT_TRUE(now == before || now == before + 1) << now << " after " << before;
        finished += now == before + 1;
        before = now;
    }
    std::printf("%d of 40 killed writers had put their book in place (a whole writer takes %lld us)\n", finished,
                static_cast<long long>(whole.count()));
    // The next writer clears what the killed ones left beside the book.
    ASSERT_EQ(run_zorvantic({"people", "add", "After", "--birth", "1990-01-01"}).status, 0);
    EXPECT_TRUE(strays().empty());
}

TEST_F(BookOnDisk, AFileSizeLimitGivesStatusFourAndTheOldBook) {
    write_book("1943-03-09 Ivan\n");
    // Its messages go through a pipe: a file would be held to the limit too.
    const std::string command = "(prlimit --fsize=20 '" + program() +
                                "' people add Olga --birth 1950-01-01 2>&1; echo \"status $?\") | cat >'" + data_home +
                                "/said'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string said = read_file_text(data_home + "/said");
    // Not 153: the size limit's signal does not end the writer.
    EXPECT_NE(said.find("people.txt: cannot write the book: File too large (the book is as it was)\nstatus 4\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(read_file_text(book), "1943-03-09 Ivan\n");
    EXPECT_TRUE(strays().empty());
}

TEST_F(BookOnDisk, AFullDiskGivesStatusFourAndTheOldBook) {
    const std::string disk = data_home + "/zorvantic";
    fs::create_directories(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a small tmpfs here";
    write_book("1943-03-09 Ivan\n");
    // Fill what is left, so the new book has no room.
    {
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    const command_result added = run_zorvantic({"people", "add", "Olga", "--birth", "1950-01-01"});
    fs::remove(disk + "/filler");
    const std::string left = read_file_text(book);
    const bool stray = fs::exists(disk) && [&] {
        for (const auto& entry : fs::directory_iterator(disk))
            if (entry.path().filename().string().find(".new-") != std::string::npos) return true;
        return false;
    }();
    umount(disk.c_str());
    EXPECT_EQ(added.status, 4) << added.err;
    EXPECT_NE(added.err.find("No space left on device"), std::string::npos) << added.err;
    EXPECT_EQ(left, "1943-03-09 Ivan\n");
    EXPECT_FALSE(stray);
}

TEST_F(BookOnDisk, ABookBrokenByHandIsNamedWithFileAndLineAndNeverWrittenOver) {
    struct broken_case {
        const char* text;
        const char* says;
    };
    const broken_case cases[] = {
        {"1943-03-09 Ivan\nIvan was born in 1943\n", ":2: not a line of the book"},
        {"# ok\n\n1943-02-30 Ivan\n", ":3: the date '1943-02-30' is no day"},
        {"1943-03-09 Ivan\n1950-01-01 Ivan\n", ":2: 'Ivan' is in the book twice (first on line 1)"},
    };
    for (const broken_case& c : cases) {
        write_book(c.text);
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"people", "list"}, {"people", "add", "Olga", "--birth", "1950-01-01"},
              {"people", "remove", "Ivan"}, {"people", "default", "--none"},
              {"triple", "--person", "Ivan"}, {"--person", "Ivan", "--keys", "/dev/null"}}) {
            const command_result run = run_zorvantic(arguments);
            EXPECT_EQ(run.status, 2) << arguments[1] << " on " << c.text;
            EXPECT_EQ(run.err.find("zorvantic: " + book + c.says), 0u) << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(read_file_text(book), c.text) << "written over";
        }
    }
    // The program without a person option reads the book for its default,
    // so it refuses a broken one too.
    EXPECT_EQ(run_zorvantic({"--keys", "/dev/null"}).status, 2);
}

TEST_F(BookOnDisk, ABookThatCannotBeReadWholeIsRefused) {
    fs::create_directories(book);  // a folder where the book belongs
    command_result run = run_zorvantic({"people", "add", "Olga", "--birth", "1950-01-01"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
    fs::remove(book);

    ASSERT_EQ(mkfifo(book.c_str(), 0600), 0);
    run = run_zorvantic({"people", "list"});  // must not wait on the pipe
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
    fs::remove(book);

    std::string large;
    while (large.size() <= BOOK_MAX_BYTES) large += "# a long comment, over and over, to make the book large\n";
    write_book(large);
    run = run_zorvantic({"people", "add", "Olga", "--birth", "1950-01-01"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("larger than 1 MiB"), std::string::npos) << run.err;
    EXPECT_EQ(read_file_text(book), large);
    // Exactly 1 MiB is a book still.
    large.resize(BOOK_MAX_BYTES);
    large.back() = '\n';
    write_book(large);
    EXPECT_EQ(run_zorvantic({"people", "list"}).status, 0);
}

TEST_F(BookOnDisk, ABookThatIsALinkIsFollowedAndKeepsItsMode) {
    const std::string elsewhere = data_home + "/shared/family.txt";
    fs::create_directories(data_home + "/shared");
    fs::create_directories(data_home + "/zorvantic");
    std::ofstream(elsewhere) << "# the family\n1943-03-09 Ivan\n";
    ASSERT_EQ(chmod(elsewhere.c_str(), 0640), 0);
    fs::create_symlink("../shared/family.txt", book);

    ASSERT_EQ(run_zorvantic({"people", "add", "Olga", "--birth", "1950-01-01"}).status, 0);
    EXPECT_TRUE(fs::is_symlink(book)) << "the link was replaced by a file";
    EXPECT_EQ(read_file_text(elsewhere), "# the family\n1943-03-09 Ivan\n1950-01-01 Olga\n");
    struct stat status = {};
    ASSERT_EQ(stat(elsewhere.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(run_zorvantic({"compat", "--person", "Ivan", "--with-person", "Olga"}).status, 0);
}

TEST_F(BookOnDisk, ItsPlaceComesFromTheEnvironment) {
    const std::string home = data_home + "/home";
    fs::create_directories(home);
    const std::string home_book = home + "/.local/share/zorvantic/people.txt";
    const auto run_with = [&](const std::string& environment, const std::string& arguments) {
        const std::string command = "env -u XDG_DATA_HOME " + environment + " '" + program() + "' " + arguments +
                                    " >'" + data_home + "/out' 2>'" + data_home + "/err'";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    // Unset: under HOME.
    EXPECT_EQ(run_with("HOME=" + home, "people add Ivan --birth 1943-03-09"), 0);
    EXPECT_EQ(read_file_text(home_book).substr(read_file_text(home_book).size() - 16), "1943-03-09 Ivan\n");
    // Relative: ignored, and said so, for the people commands.
    EXPECT_EQ(run_with("HOME=" + home + " XDG_DATA_HOME=rel/data", "people list"), 0);
    EXPECT_EQ(read_file_text(data_home + "/out"), "  1943-03-09 Ivan\n");
    EXPECT_NE(read_file_text(data_home + "/err").find("XDG_DATA_HOME is not an absolute path ('rel/data'), so it is ignored"),
              std::string::npos);
    EXPECT_FALSE(fs::exists("rel"));
    // Unwritable: a file stands where the folder would be made.
    std::ofstream(data_home + "/a-file") << "x";
    EXPECT_EQ(run_with("HOME=" + home + " XDG_DATA_HOME=" + data_home + "/a-file", "people add Olga --birth 1950-01-01"), 4);
    const std::string said = read_file_text(data_home + "/err");
    EXPECT_NE(said.find(data_home + "/a-file: not a folder"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // No place at all: one line, status 2; the program without a person
    // option is not held up by it.
    EXPECT_EQ(run_with("-u HOME", "people list"), 2);
    EXPECT_NE(read_file_text(data_home + "/err").find("the people book has no place"), std::string::npos);
    EXPECT_EQ(run_with("-u HOME", "--keys /dev/null"), 3);
}

TEST_F(BookOnDisk, ARefusedAddWritesNothing) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"people", "add", "Kid", "--birth", "2030-01-01", "--today", "2026-12-22"}, "--birth must not be after today"},
        {{"people", "add", " Pad", "--birth", "1/1/90"}, "a name must not start or end with a blank"},
        {{"people", "add", "Kid", "--birth", "31/2/90"}, "--birth wants a day that exists: 31 February 1990"},
        {{"people", "add", "Kid", "--birth", "1/1/90", "--today", "tomorrow"}, "--today wants a date as YYYY-MM-DD"},
        {{"--today", "2026-12-22", "people", "add", "Kid", "--birth", "2030-01-01"}, "--birth must not be after today"},
        {{"people", "add", "Tab\there", "--birth", "1/1/90"}, "a name must not hold control characters"},
        {{"people", "add", std::string(201, 'x'), "--birth", "1/1/90"}, "a name takes at most 200 bytes"},
    };
    for (const auto& [arguments, says] : cases) {
        const command_result run = run_zorvantic(arguments);
        EXPECT_EQ(run.status, 2) << says;
        EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("(see zorvantic people add --help)\n"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(data_home + "/zorvantic")) << "a refused add made the book's folder";
    // A name of 200 bytes, in letters of two bytes each, is taken.
    std::string long_name;
    for (int i = 0; i < 100; ++i) long_name += "Я";
    EXPECT_EQ(run_zorvantic({"people", "add", long_name, "--birth", "1/1/90"}).status, 0);
}

// A book linked to a file that is no book, or to a device, is refused
// before anything is made beside what it links to.
TEST_F(BookOnDisk, ALinkToAFileThatIsNoBookMakesNothingBesideIt) {
    const std::string elsewhere = data_home + "/elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(data_home + "/zorvantic");
    std::ofstream(elsewhere + "/passwd") << "root:x:0:0:root:/root:/bin/bash\n";
    for (const std::string& target : {elsewhere + "/passwd", std::string("/dev/null")}) {
        SCOPED_TRACE(target);
        fs::remove(book);
        fs::create_symlink(target, book);
        // One an older program made is no proof against this one.
        const bool there_before = fs::exists(target + ".lock");
        const command_result run = run_zorvantic({"people", "add", "Olga", "--birth", "1950-01-01"});
        EXPECT_EQ(run.status, 2) << run.err;
        if (!there_before) {
            EXPECT_FALSE(fs::exists(target + ".lock")) << "a lock was made beside " << target;
        }
    }
    EXPECT_EQ(read_file_text(elsewhere + "/passwd"), "root:x:0:0:root:/root:/bin/bash\n");
    EXPECT_EQ(std::vector<std::string>{"passwd"}, [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(elsewhere)) names.push_back(entry.path().filename().string());
        return names;
    }());
}

// A writer ended by a signal that can be caught leaves no temporary: the
// signal removes it, as it does an output file's.
TEST_F(BookOnDisk, AWriterEndedBySignalLeavesNoTemporary) {
    // The signals fall in the later part of a whole writer's time, where
    // the new book is written and flushed.
    const auto whole = write_a_large_book_and_time_a_writer();
    std::mt19937 random(31);
    int ended_by_it = 0;
    for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        for (int round = 0; round < 20; ++round) {
            const pid_t child = fork();
            if (child == 0) {
                execl(program().c_str(), program().c_str(), "people", "add", "Ended", "--birth", "1990-01-01",
                      "--replace", static_cast<char*>(nullptr));
                _exit(127);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(whole.count() / 2 + random() % (whole.count() / 2 + 1)));
            kill(child, signal_number);
            int status = 0;
            waitpid(child, &status, 0);
            ended_by_it += WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal_number);
            EXPECT_TRUE(strays().empty()) << "signal " << signal_number << ", round " << round << ": "
                                          << (strays().empty() ? "" : strays().front());
            for (const std::string& stray : strays()) fs::remove(fs::path(book).parent_path() / stray);
            EXPECT_EQ(read_book(book).error, "");
        }
    }
    std::printf("%d of 60 writers were ended by the signal (a whole writer takes %lld us)\n", ended_by_it,
                static_cast<long long>(whole.count()));
}

// Root's change of a user's book leaves the book the user's, and its lock
// one the user can take; where the owner cannot be kept, the book is not
// replaced at all.
TEST_F(BookOnDisk, AnotherUsersChangeLeavesTheBookItsOwners) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a book another user's";
    constexpr uid_t NOBODY = 65534;
    constexpr gid_t NOGROUP = 65534;
    write_book("1943-03-09 Ivan\n");
    ASSERT_EQ(chmod(data_home.c_str(), 0755), 0);
    ASSERT_EQ(chown((data_home + "/zorvantic").c_str(), NOBODY, NOGROUP), 0);
    ASSERT_EQ(chown(book.c_str(), NOBODY, NOGROUP), 0);
    ASSERT_EQ(chmod(book.c_str(), 0600), 0);
    ASSERT_EQ(run_zorvantic({"people", "add", "Olga", "--birth", "1950-01-01"}).status, 0);
    struct stat status = {};
    ASSERT_EQ(stat(book.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, NOBODY);
    EXPECT_EQ(status.st_gid, NOGROUP);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    ASSERT_EQ(stat((book + ".lock").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, NOBODY) << "the owner could not take the lock";
    // The owner changes it again, as nobody, with a copy of the program
    // nobody can reach wherever the build tree is (a home of mode 0700).
    fs::create_directories(data_home + "/bin");
    const std::string copy = copy_program(program(), data_home + "/bin/zorvantic").string();
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(NOGROUP) != 0 || setuid(NOBODY) != 0) _exit(125);
        execl(copy.c_str(), copy.c_str(), "people", "add", "Kid", "--birth", "2000-01-01", static_cast<char*>(nullptr));
        _exit(127);
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;
    EXPECT_EQ(people_in_book(), 3u);
}
