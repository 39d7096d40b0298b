// remind install, list and uninstall in a scratch configuration folder:
// the units systemd-analyze accepts, the service's command run as written
// telling the right days, the crontab line where no user manager answers,
// the user manager told through a stand-in systemctl, and uninstall
// leaving the folder as it found it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/batch_run.h"
#include "support/scoped_environment.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

// Wraps the text in single quotes, where the shell takes every character as it stands except the
// quote itself. That one closes the string, adds an escaped quote and opens the string again, so
// it's becomes 'it'\''s'. Empty text gives '' and still counts as a word.
std::string sh_quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? "'\\''" : std::string(1, c);
    return out + "'";
}

// A command line as systemd splits it: words apart at blanks, a word in
// double quotes may hold blanks, \\ and \" stand for themselves, %% for %
// and $$ for $.
std::vector<std::string> systemd_words(const std::string& line) {
    // The words come back undone, ready to be compared or quoted again for a shell. Quotes count
    // only where a word begins: "a b" c gives the two words a b and c, while a quote inside an
    // unquoted word is an ordinary character.
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::string word;
        const bool quoted = line[i] == '"';
        if (quoted) ++i;
        for (; i < line.size() && (quoted ? line[i] != '"' : line[i] != ' '); ++i) {
            // Skipping one character makes the next be taken literally, even a quote that would
            // otherwise end the word. So ri%%a gives ri%a, and a % or $ that is not doubled is
            // kept as it is.
            if (line[i] == '\\' || ((line[i] == '%' || line[i] == '$') && i + 1 < line.size() && line[i + 1] == line[i]))
                ++i;
            word += line[i];
        }
        if (quoted) ++i;
        words.push_back(word);
    }
    return words;
}

// Gives the rest of the first line that begins with the key. The key carries its own equals sign,
// so "OnCalendar=" cannot match a longer name. A key with nothing after it gives an empty string,
// a missing key gives nullopt.
std::optional<std::string> value_after(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key, 0) == 0) return line.substr(key.size());
    return std::nullopt;
}

// Paths of files and folders alike, without their contents. Being a set, two of them compare equal
// whatever order the folder was walked in.
std::set<std::string> tree(const fs::path& root) {
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) entries.insert(entry.path().string());
    return entries;
}

// systemd-analyze --user verify: true when it takes the unit with nothing
// to say. A scratch runtime folder stands in for a session's.
bool systemd_accepts(const fs::path& unit, const fs::path& scratch, std::string& said) {
    // Output and errors go to one report, because a unit can draw a warning while the exit status
    // stays 0. Both the status and an empty report are asked for, and the caller gets the text to
    // show on failure.
    fs::create_directories(scratch / "runtime");
    fs::permissions(scratch / "runtime", fs::perms::owner_all);
    const std::string report = (scratch / "verify-report").string();
    const std::string command = "XDG_RUNTIME_DIR=" + sh_quoted((scratch / "runtime").string()) +
                                " systemd-analyze --user verify --man=no " + sh_quoted(unit.string()) + " >" +
                                sh_quoted(report) + " 2>&1";
    const int status = std::system(command.c_str());
    said = read_file_text(report);
    return status == 0 && said.empty();
}

// The program a unit names, as this machine runs it: a cross build's
// program goes through the script that starts it under the emulator.
std::string runnable_program(const std::string& named) {
    // The named program is replaced only when the variable is set and points at an emulator
    // script; on a native build the unit's own path is run, so a wrong path there fails the test.
    const char* program = std::getenv("ZORVANTIC_BIN");
    if (program != nullptr && program_is_an_emulator_script(program)) return program;
    return named;
}

// Members are initialised in the order they are declared, so root must stay first and config must
// come before units. The constructor leaves units uncreated: tests that look for leftovers rely on
// the systemd folder appearing only through an install. Declare it before the variable overrides,
// so that it is destroyed after them.
struct scratch_home {
    std::string root = scratch_directory("remind-install");
    std::string config = root + "/config";
    std::string data = root + "/data";
    std::string bin = root + "/bin";
    std::string units = config + "/systemd/user";
    scratch_home() {
        fs::create_directories(config);
        fs::create_directories(data);
        fs::create_directories(bin);
    }
    ~scratch_home() { fs::remove_all(root); }
};

// Between them the names hold a double quote, a percent sign, a dollar, a backslash, apostrophes,
// blanks and letters outside ASCII, each special to systemd, cron or the shell, or a test of how
// names become unit names.
const std::vector<std::string> PEOPLE = {"Ivan", "Ma\"ri%a $x\\ 'q'", "Мария Петрова"};

}  // namespace

// Goes through one install for everyone and one for each person. Each time the written service and
// the printed crontab line are both run, and both must print exactly what a plain remind prints
// for the same day. Only after all four are in place are they listed and removed.
TEST(RemindInstall, UnitsSystemdTakesRunWhatTheyShould) {
    if (std::system("command -v systemd-analyze >/dev/null 2>&1") != 0) GTEST_SKIP() << "no systemd-analyze";
    scratch_home home;
    const variable_override config("XDG_CONFIG_HOME", home.config);
    const variable_override data("XDG_DATA_HOME", home.data);
    // No user manager: a systemctl that cannot reach one.
    write_executable(home.bin + "/systemctl", "#!/bin/sh\necho 'Failed to connect to bus' >&2\nexit 1\n");
    // Each argument goes on a line of its own in brackets, so a check can tell a whole argument
    // from a part of one. The file is appended to, never emptied here.
    write_executable(home.bin + "/notify-send",
                     "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >>'" + home.root + "/notified'\n");
    const variable_override path("PATH", home.bin + ":/usr/bin:/bin");
    for (std::size_t i = 0; i < PEOPLE.size(); ++i)
        ASSERT_EQ(run_zorvantic({"people", "add", PEOPLE[i], "--birth", i == 0 ? "1943-03-09" : "1980-05-07"}).status, 0);
    // Taken after the people are added and before the first install, so that only what installing
    // leaves behind can make a difference at the end.
    const std::set<std::string> before = tree(home.config);

    // nullopt stands for an install without --person, which covers the whole book.
    std::vector<std::optional<std::string>> whom = {std::nullopt};
    for (const std::string& person : PEOPLE) whom.emplace_back(person);
    for (const std::optional<std::string>& person : whom) {
        SCOPED_TRACE(person.value_or("everyone"));
        // The hour has one digit on purpose: the timer must show it as 07:30:00 and the crontab
        // line as 30 7. The time must stay at index 3, where the second install replaces it.
        std::vector<std::string> install = {"remind", "install", "--at", "7:30", "--language", "en", "--days", "2"};
        if (person) install.insert(install.end(), {"--person", *person});
        const command_result installed = run_zorvantic(install);
        ASSERT_EQ(installed.status, 0) << installed.err;
        EXPECT_NE(installed.err.find("no systemd user manager answered"), std::string::npos) << installed.err;

        // The one timer and service of this person, taken by systemd.
        const std::string timer_name = installed.out.substr(installed.out.find(home.units) + home.units.size() + 1,
                                                            installed.out.find(".timer") - installed.out.find(home.units) -
                                                                home.units.size() - 1);
        // The name was cut out of the printed path, between the units folder with its slash and
        // ".timer". The service must share it, since a timer starts the service of the same name.
        const fs::path timer = fs::path(home.units) / (timer_name + ".timer");
        const fs::path service = fs::path(home.units) / (timer_name + ".service");
        ASSERT_TRUE(fs::exists(timer)) << installed.out;
        ASSERT_TRUE(fs::exists(service));
        for (const fs::path& unit : {timer, service}) {
            std::string said;
            EXPECT_TRUE(systemd_accepts(unit, home.root, said)) << unit << ": " << said;
        }
        const std::string timer_text = read_file_text(timer);
        EXPECT_EQ(value_after(timer_text, "OnCalendar="), "*-*-* 07:30:00");
        EXPECT_EQ(value_after(timer_text, "Persistent="), "true");
        EXPECT_EQ(value_after(timer_text, "WantedBy="), "timers.target");

        // The service's command, run as systemd would split it (with today
        // fixed), tells what remind tells for that person.
        const std::string service_text = read_file_text(service);
        const std::vector<std::string> words = systemd_words(value_after(service_text, "ExecStart=").value_or(""));
        ASSERT_GE(words.size(), 2u);
        EXPECT_TRUE(fs::path(words[0]).is_absolute()) << words[0];
        EXPECT_EQ(words.back(), "--notify");
        EXPECT_EQ(systemd_words(value_after(service_text, "Environment=").value_or("")),
                  std::vector<std::string>{"XDG_DATA_HOME=" + home.data});
        // Every word is quoted afresh for the shell, so a name with blanks or quotes reaches the
        // program as the single argument systemd would pass.
        std::string command = sh_quoted(runnable_program(words[0])) + " ";
        for (std::size_t i = 1; i < words.size(); ++i) command += sh_quoted(words[i]) + " ";
        command += "--today 2027-01-04 >" + sh_quoted(home.root + "/told");
        fs::remove(home.root + "/notified");
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::vector<std::string> asked = {"remind", "--today", "2027-01-04", "--days", "2", "--language", "en"};
        if (person) asked.insert(asked.end(), {"--person", *person});
        const command_result expected = run_zorvantic(asked);
        ASSERT_FALSE(expected.out.empty());
        EXPECT_EQ(read_file_text(home.root + "/told"), expected.out);
        EXPECT_NE(read_file_text(home.root + "/notified").find("[Zorvantic]"), std::string::npos);

        // The crontab line, as cron would run it (a \% is a %), does the same.
        const std::string cron = installed.out.substr(installed.out.find('\n') + 1);
        ASSERT_EQ(cron.rfind("30 7 * * * ", 0), 0u) << installed.out;
        std::string cron_command;
        for (std::size_t i = std::string("30 7 * * * ").size(); i < cron.size() && cron[i] != '\n'; ++i) {
            // Drops only the backslash; the % after it is copied on the next turn.
            if (cron[i] == '\\' && i + 1 < cron.size() && cron[i + 1] == '%') continue;
            cron_command += cron[i];
        }
        const std::string named = sh_quoted(words[0]);
        // The crontab line must quote the very path ExecStart names: if it is not found, replace
        // throws and the test fails.
        cron_command.replace(cron_command.find(named), named.size(), sh_quoted(runnable_program(words[0])));
        cron_command += " --today 2027-01-04 >" + sh_quoted(home.root + "/cron-told");
        ASSERT_EQ(std::system(cron_command.c_str()), 0) << cron_command;
        EXPECT_EQ(read_file_text(home.root + "/cron-told"), expected.out);

        // Installing again replaces: still one timer, at the new time.
        std::vector<std::string> again = install;
        again[3] = "20:05";
        ASSERT_EQ(run_zorvantic(again).status, 0);
        EXPECT_EQ(value_after(read_file_text(timer), "OnCalendar="), "*-*-* 20:05:00");
    }
    const command_result listed = run_zorvantic({"remind", "list"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    // One line for each install, four in all, although each was installed twice.
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), static_cast<long>(whom.size())) << listed.out;
    for (const std::string& person : PEOPLE) EXPECT_NE(listed.out.find(person + "\n"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("20:05  zorvantic-remind.timer  every person of the people book\n"), std::string::npos);

    for (const std::optional<std::string>& person : whom) {
        std::vector<std::string> uninstall = {"remind", "uninstall"};
        if (person) uninstall.insert(uninstall.end(), {"--person", *person});
        const command_result removed = run_zorvantic(uninstall);
        EXPECT_EQ(removed.status, 0) << removed.err;
        // The second removal must fail, which shows that the first took this person's units and
        // that no other unit is mistaken for them.
        const command_result twice = run_zorvantic(uninstall);
        EXPECT_EQ(twice.status, 2);
        EXPECT_NE(twice.err.find("no reminder is installed"), std::string::npos) << twice.err;
    }
    // Folders count too, so the systemd/user folders made by the installs must be gone as well.
    EXPECT_EQ(tree(home.config), before);
    EXPECT_EQ(run_zorvantic({"remind", "list"}).out, "");
}

// Where a user manager answers, install reloads it and enables the timer,
// uninstall disables it; a stand-in systemctl records what it was asked.
TEST(RemindInstall, AUserManagerIsToldOfTheTimer) {
    scratch_home home;
    const variable_override config("XDG_CONFIG_HOME", home.config);
    const variable_override data("XDG_DATA_HOME", home.data);
    // Succeeds silently and writes each call as one line, its arguments joined by blanks.
    write_executable(home.bin + "/systemctl", "#!/bin/sh\necho \"$*\" >>'" + home.root + "/asked'\n");
    const variable_override path("PATH", home.bin + ":/usr/bin:/bin");
    ASSERT_EQ(run_zorvantic({"people", "add", "Ivan", "--birth", "1943-03-09"}).status, 0);
    const command_result installed = run_zorvantic({"remind", "install", "--person", "Ivan", "--at", "08:00"});
    ASSERT_EQ(installed.status, 0) << installed.err;
    EXPECT_TRUE(installed.err.empty()) << installed.err;
    // With a manager answering, no crontab line is offered; its "* * *" would give it away.
    EXPECT_EQ(installed.out.find("* * *"), std::string::npos) << installed.out;
    const command_result listed = run_zorvantic({"remind", "list"});
    // A listed line starts with the time and two blanks, as in "08:00  ", so the unit's name
    // begins at index 7.
    const std::string unit = listed.out.substr(7, listed.out.find(".timer") - 7);
    ASSERT_EQ(unit.rfind("zorvantic-remind-ivan-", 0), 0u) << listed.out;
    ASSERT_EQ(run_zorvantic({"remind", "uninstall", "--person", "Ivan"}).status, 0);
    // The whole record is compared, so order matters: reload before enabling, disable before the
    // last reload. It also shows that list asked systemctl nothing.
    EXPECT_EQ(read_file_text(home.root + "/asked"), "--user daemon-reload\n--user enable --now " + unit +
                                                        ".timer\n--user disable --now " + unit +
                                                        ".timer\n--user daemon-reload\n");
}

TEST(RemindInstall, RefusalsWriteNothing) {
    scratch_home home;
    const variable_override config("XDG_CONFIG_HOME", home.config);
    const variable_override data("XDG_DATA_HOME", home.data);
    ASSERT_EQ(run_zorvantic({"people", "add", "Ivan", "--birth", "1943-03-09"}).status, 0);
    // A misspelt person, a missing time, an hour past 23, options that do not go with the command
    // or with each other, and an unknown word.
    const std::vector<std::vector<std::string>> refused = {
        {"remind", "install", "--person", "Ivn", "--at", "08:00"},
        {"remind", "install"},
        {"remind", "install", "--at", "24:00"},
        {"remind", "install", "--at", "08:00", "--notify"},
        {"remind", "install", "--at", "08:00", "--birth", "1943-03-09"},
        {"remind", "uninstall", "--at", "08:00"},
        {"remind", "list", "--person", "Ivan"},
        {"remind", "--person", "Ivan", "--birth", "1943-03-09"},
        {"remind", "--name", "Ivan"},
        {"remind", "again"},
    };
    for (const std::vector<std::string>& arguments : refused) {
        SCOPED_TRACE(arguments.back());
        const command_result result = run_zorvantic(arguments);
        EXPECT_EQ(result.status, 2);
        // Exactly one newline: a refusal is a single line on standard error.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
    // Checked once after all the refusals, as any of them creating the folder would leave it
    // there.
    EXPECT_FALSE(fs::exists(home.config + "/systemd"));
}

// What else stands in the folder under a unit's name is not read: a FIFO
// there would hold list up for good.
TEST(RemindInstall, ListReadsOnlyTheUnitsItWrote) {
    scratch_home home;
    const variable_override config("XDG_CONFIG_HOME", home.config);
    fs::create_directories(home.units);
    // Opening a FIFO for reading waits for a writer, and none ever comes. The y pair are plain
    // files with a valid time, but its service holds no command, so it must be left out of the
    // list too.
    ASSERT_EQ(mkfifo((home.units + "/zorvantic-remind-x.timer").c_str(), 0600), 0);
    std::ofstream(home.units + "/zorvantic-remind-x.service") << "[Service]\n";
    std::ofstream(home.units + "/zorvantic-remind-y.timer") << "[Timer]\nOnCalendar=*-*-* 08:00:00\n";
    std::ofstream(home.units + "/zorvantic-remind-y.service") << "[Service]\n";
    const command_result listed = run_zorvantic({"remind", "list"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, "");
}
