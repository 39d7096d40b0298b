// remind's lines held to the critical command's own days: the same days,
// named from today, for one person and for a book of three; and --notify
// through a stand-in notify-send that records what it is given, and with
// none at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/batch_run.h"
#include "support/scoped_environment.h"
#include "support/test_files.h"

namespace {

const char* const MONTHS[] = {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// What remind must say of the days critical lists from today over days + 1
// days, built from critical's JSON by the rule of the lines.
std::vector<std::string> expected_lines(const std::string& birth, const std::string& today, int days, int min,
                                        const std::string& name) {
    const command_result json = run_zorvantic({"critical", "--birth", birth, "--start", today, "--today", today,
                                               "--days", std::to_string(days + 1), "--min", std::to_string(min),
                                               "--format", "json"});
    EXPECT_EQ(json.status, 0) << json.err;
    std::vector<std::string> lines;
    for (const auto& day : nlohmann::json::parse(json.out)) {
        const int after = day["days_from_start"].get<int>();
        const std::string date = day["date"].get<std::string>();
        std::string line = after == 0 ? "Today" : after == 1 ? "Tomorrow" : "In " + std::to_string(after) + " days";
        line += ", " + day["weekday"].get<std::string>() + " " + std::to_string(std::stoi(date.substr(8, 2))) + " " +
                MONTHS[std::stoi(date.substr(5, 2))] + " " + date.substr(0, 4) + ": ";
        std::vector<std::string> names = day["critical"].get<std::vector<std::string>>();
        for (std::size_t i = 0; i < names.size(); ++i)
            line += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
        line += names.size() == 1 ? " cycle critical" : " cycles critical";
        if (!name.empty()) line += " (" + name + ")";
        lines.push_back(line);
    }
    return lines;
}


}  // namespace

TEST(Remind, TellsTheDaysCriticalListsFromToday) {
    struct span {
        const char* birth;
        const char* today;
        int days;
        int min;
    };
    // Month and year ends, a leap day, a birth today, a triple day and no
    // critical day at all among them.
    const span spans[] = {
        {"1943-03-09", "2027-01-02", 40, 1}, {"1943-03-09", "2027-01-04", 1, 1}, {"1990-01-01", "2027-12-20", 30, 1},
        {"2000-02-29", "2028-02-20", 20, 1}, {"2027-01-02", "2027-01-02", 60, 1}, {"1943-03-09", "1972-07-11", 2000, 2},
        {"1943-03-09", "1972-07-11", 7300, 3}, {"1943-03-09", "2027-01-06", 2, 1},
    };
    for (const span& s : spans) {
        SCOPED_TRACE(std::string(s.birth) + " " + s.today);
        const command_result told = run_zorvantic({"remind", "--birth", s.birth, "--name", "Ivan", "--today", s.today,
                                                   "--days", std::to_string(s.days), "--min", std::to_string(s.min),
                                                   "--language", "en"});
        ASSERT_EQ(told.status, 0) << told.err;
        EXPECT_TRUE(told.err.empty()) << told.err;
        EXPECT_EQ(lines_of(told.out), expected_lines(s.birth, s.today, s.days, s.min, "Ivan"));
    }
    // The default is today and tomorrow; nothing critical is nothing said.
    const command_result tomorrow = run_zorvantic({"remind", "--birth", "1980-05-07", "--today", "2027-01-04",
                                                   "--language", "en"});
    EXPECT_EQ(tomorrow.out,
              "Today, Mon 4 Jan 2027: physical cycle critical\n"
              "Tomorrow, Tue 5 Jan 2027: intellectual cycle critical\n");
    const command_result none = run_zorvantic({"remind", "--birth", "1943-03-09", "--today", "2027-01-06"});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");
}

TEST(Remind, SpeaksRussianByDefault) {
    const command_result told = run_zorvantic({"remind", "--birth", "1943-03-09", "--name", "Иван", "--today",
                                               "2027-01-02", "--days", "9"});
    ASSERT_EQ(told.status, 0) << told.err;
    EXPECT_EQ(told.out,
              "Через 3 дн., Втр 5 Jan 2027: критический день эмоционального цикла (Иван)\n"
              "Через 9 дн., Пнд 11 Jan 2027: критический день физического и интеллектуального циклов (Иван)\n");
}

// Without --person or --birth, everyone in the book: each day's lines in
// the book's order, the days in order, each person's lines theirs alone.
TEST(Remind, TellsOfEveryoneInTheBook) {
    const std::string dir = scratch_directory("remind-book");
    const variable_override data_home("XDG_DATA_HOME", dir);
    const std::vector<std::pair<std::string, std::string>> people = {
        {"Ivan", "1943-03-09"}, {"Мария Петрова", "1950-01-01"}, {"Olga", "1990-01-01"}};
    const command_result empty = run_zorvantic({"remind", "--today", "2027-01-02"});
    EXPECT_EQ(empty.status, 2);
    EXPECT_NE(empty.err.find("nobody to tell of"), std::string::npos) << empty.err;
    for (const auto& [name, birth] : people)
        ASSERT_EQ(run_zorvantic({"people", "add", name, "--birth", birth}).status, 0);

    const command_result all = run_zorvantic({"remind", "--today", "2027-01-02", "--days", "30", "--language", "en"});
    ASSERT_EQ(all.status, 0) << all.err;
    std::vector<std::string> merged;
    std::vector<std::vector<std::string>> each;
    for (const auto& [name, birth] : people) {
        each.push_back(expected_lines(birth, "2027-01-02", 30, 1, name));
        const command_result one =
            run_zorvantic({"remind", "--person", name, "--today", "2027-01-02", "--days", "30", "--language", "en"});
        EXPECT_EQ(lines_of(one.out), each.back());
    }
    // Merged by the day named at the front of each line.
    const auto day_of = [](const std::string& line) { return line.substr(0, line.find(':')); };
    std::vector<std::size_t> next(each.size(), 0);
    std::vector<std::string> expected;
    for (;;) {
        std::size_t best = each.size();
        for (std::size_t i = 0; i < each.size(); ++i) {
            if (next[i] == each[i].size()) continue;
            const auto key = [&](std::size_t k) {
                const std::string word = day_of(each[k][next[k]]);
                const bool in_days = word.rfind("In ", 0) == 0;
                return in_days ? std::stoi(word.substr(3)) : word.rfind("Today", 0) == 0 ? 0 : 1;
            };
            if (best == each.size() || key(i) < key(best)) best = i;
        }
        if (best == each.size()) break;
        expected.push_back(each[best][next[best]++]);
    }
    EXPECT_EQ(lines_of(all.out), expected);
    EXPECT_GT(expected.size(), 10u);
    std::filesystem::remove_all(dir);
}

TEST(Remind, NotifySendsTheLinesOrSaysWhyNot) {
    const std::string dir = scratch_directory("remind-notify");
    const std::vector<std::string> arguments = {"remind", "--birth", "1980-05-07", "--name", "A&B <x>", "--today",
                                                "2027-01-04", "--language", "en", "--notify"};
    const std::string lines =
        "Today, Mon 4 Jan 2027: physical cycle critical (A&B <x>)\n"
        "Tomorrow, Tue 5 Jan 2027: intellectual cycle critical (A&B <x>)\n";
    // A stand-in that records each argument on a line of its own.
    std::filesystem::create_directory(dir + "/bin");
    write_executable(dir + "/bin/notify-send",
                     "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >>'" + dir + "/log'\n");
    {
        const variable_override path("PATH", dir + "/bin:/usr/bin:/bin");
        const command_result sent = run_zorvantic(arguments);
        EXPECT_EQ(sent.status, 0) << sent.err;
        EXPECT_EQ(sent.out, lines);
        EXPECT_EQ(read_file_text(dir + "/log"),
                  "[--app-name=Zorvantic]\n[Zorvantic]\n"
                  "[Today, Mon 4 Jan 2027: physical cycle critical (A&amp;B &lt;x&gt;)\n"
                  "Tomorrow, Tue 5 Jan 2027: intellectual cycle critical (A&amp;B &lt;x&gt;)]\n");
        // Nothing to tell sends nothing.
        std::filesystem::remove(dir + "/log");
        const command_result quiet = run_zorvantic({"remind", "--birth", "1943-03-09", "--today", "2027-01-06",
                                                    "--notify"});
        EXPECT_EQ(quiet.status, 0);
        EXPECT_FALSE(std::filesystem::exists(dir + "/log"));
    }
    // A service that does not answer, and no notify-send at all: the lines
    // are still told, the failure is one line and status 4.
    write_executable(dir + "/bin/notify-send", "#!/bin/sh\necho 'Cannot autolaunch D-Bus' >&2\nexit 1\n");
    for (const std::string& path : {dir + "/bin", dir + "/nothing"}) {
        SCOPED_TRACE(path);
        const variable_override no_service("PATH", path);
        const command_result failed = run_zorvantic(arguments);
        EXPECT_EQ(failed.status, 4);
        EXPECT_EQ(failed.out, lines);
        EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1) << failed.err;
        EXPECT_NE(failed.err.find("cannot send the notification"), std::string::npos) << failed.err;
    }
    std::filesystem::remove_all(dir);
}
