// --person, --with-person and the default person stand for the dates of
// the people book: the same bytes as those dates typed, for the program
// and for every command and format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <variant>

#include "support/batch_run.h"
#include "cli/book_people.h"
#include "cli/person_arguments.h"
#include "cli/run_request.h"
#include "book/book_place.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a book of its own in a scratch directory. The program's runs find it through
// XDG_DATA_HOME, and the tests that call the judging functions directly pass data_home to
// find_book_place, so both read the same people.txt.
class PersonOption : public ::testing::Test {
  protected:
    void SetUp() override {
        data_home = scratch_directory("person-option");
        // The last argument overwrites the value an earlier test has set; without it later tests
        // would look for a book in a removed directory.
        setenv("XDG_DATA_HOME", data_home.c_str(), 1);
        fs::create_directories(data_home + "/zorvantic");
        // The messages tested below count these five people and name the nearest of them, so
        // adding or renaming one changes what is expected. Late's year lies far after the today
        // most tests use, Мария can be written in code page 866 and 王芳 cannot. There is no default
        // line; tests that want one append it. The stream is a temporary, closed at the end of the
        // statement, so the book is complete before a run reads it.
        std::ofstream(data_home + "/zorvantic/people.txt")
            << "# hand-written\n1943-03-09 Ivan\n1950-01-01 Olga Petrova\n32767-01-05 Late\n"
               "1980-05-01 Мария\n1990-02-03 王芳\n";
    }
    void TearDown() override { fs::remove_all(data_home); }

    // The program's screen once `keys` are typed, as --dump and --png write it.
    std::string screens(std::vector<std::string> arguments, const std::string& keys) {
        // The temporary stream is closed, and the keys are on disk, before the program starts.
        std::ofstream(data_home + "/keys") << keys;
        // A test calls this several times in one directory, so the dump files of the previous call
        // are removed first: the text and picture read below must come from this run.
        fs::remove(data_home + "/dump");
        fs::remove(data_home + "/dump.pbm");
        // Words that begin with a slash are file names and get data_home in front, the options go
        // in as they are: --keys DIR/keys --dump DIR/dump --png DIR/png, after the caller's own
        // arguments.
        for (const char* option : {"--keys", "/keys", "--dump", "/dump", "--png", "/png"})
            arguments.push_back(option[0] == '/' ? data_home + option : option);
        const command_result run = run_zorvantic(arguments);
        // A key-file run that opens the screens is expected to end with 3 throughout these tests,
        // even when the file is empty; 2 is a refusal.
        EXPECT_EQ(run.status, 3) << run.err;
        // Text, the dump's picture and the PNG are joined into one string, so a single comparison
        // covers all three.
        return read_file_text(data_home + "/dump") + read_file_text(data_home + "/dump.pbm") +
               read_file_text(data_home + "/png");
    }

    // Also part of expected messages, which give the book's full path.
    std::string data_home;
};

// Two command lines that must print the same bytes. The test puts --today before both and reads
// the first three words of from_book for its trace, so that list needs at least three.
struct same_bytes_case {
    std::vector<std::string> from_book;
    std::vector<std::string> typed;
};

// The typed side gives --name where the output carries the name, as the calendar and the chart do;
// csv and json of critical are matched without one. Dates are spelled both ways, 9/3/43 being 9
// March 1943, day first. Late's 100 days from 1 December would run past the end of the year 32767,
// and both sides must treat that end alike.
const std::vector<same_bytes_case> COMMAND_CASES = {
    {{"critical", "--person", "Ivan"}, {"critical", "--name", "Ivan", "--birth", "1943-03-09"}},
    {{"critical", "--person", "Ivan", "--format", "csv", "--days", "400", "--min", "2"},
     {"critical", "--birth", "9/3/43", "--format", "csv", "--days", "400", "--min", "2"}},
    {{"critical", "--person", "Ivan", "--format", "json", "--start", "2030-01-01"},
     {"critical", "--birth", "1943-03-09", "--format", "json", "--start", "2030-01-01"}},
    {{"critical", "--person", "Ivan", "--format", "ics", "--days", "60"},
     {"critical", "--name", "Ivan", "--birth", "1943-03-09", "--format", "ics", "--days", "60"}},
    {{"critical", "--person", "Olga Petrova", "--format", "ics", "--language", "en"},
     {"critical", "--name", "Olga Petrova", "--birth", "1950-01-01", "--format", "ics", "--language", "en"}},
    {{"critical", "--person", "Late", "--today", "32767-12-31", "--start", "32767-12-01", "--days", "100"},
     {"critical", "--birth", "32767-01-05", "--today", "32767-12-31", "--start", "32767-12-01", "--days", "100"}},
    {{"triple", "--person", "Ivan"}, {"triple", "--birth", "1943-03-09"}},
    {{"triple", "--person", "Olga Petrova", "--format", "json"}, {"triple", "--birth", "1950-01-01", "--format", "json"}},
    {{"values", "--person", "Ivan"}, {"values", "--birth", "1943-03-09"}},
    {{"values", "--person", "Ivan", "--format", "csv", "--days", "90"},
     {"values", "--birth", "1943-03-09", "--format", "csv", "--days", "90"}},
    {{"values", "--person", "Ivan", "--format", "json", "--language", "en"},
     {"values", "--birth", "1943-03-09", "--format", "json", "--language", "en"}},
    {{"compat", "--person", "Ivan", "--with-person", "Olga Petrova"},
     {"compat", "--birth", "1943-03-09", "--with", "1950-01-01"}},
    {{"compat", "--person", "Ivan", "--with", "1/1/50", "--format", "json"},
     {"compat", "--birth", "1943-03-09", "--with", "1950-01-01", "--format", "json"}},
    {{"compat", "--birth", "9/3/43", "--with-person", "Olga Petrova", "--format", "json"},
     {"compat", "--birth", "1943-03-09", "--with", "1950-01-01", "--format", "json"}},
    {{"chart", "--person", "Ivan", "--png", "-"}, {"chart", "--birth", "1943-03-09", "--png", "-"}},
    {{"chart", "--person", "Ivan", "--with-person", "Olga Petrova", "--png", "-", "--size", "4:3"},
     {"chart", "--name", "Ivan", "--birth", "1943-03-09", "--with", "1950-01-01", "--with-name", "Olga Petrova",
      "--png", "-", "--size", "4:3"}},
};

}  // namespace

TEST_F(PersonOption, EveryCommandAndFormatGivesTheBytesOfTheDatesItStandsFor) {
    for (const same_bytes_case& c : COMMAND_CASES) {
        // A fixed today, the same on both sides, keeps the output independent of the clock; it
        // stands before the command word, where the program's options are also taken.
        std::vector<std::string> from_book = {"--today", "2026-12-22"};
        std::vector<std::string> typed = from_book;
        from_book.insert(from_book.end(), c.from_book.begin(), c.from_book.end());
        typed.insert(typed.end(), c.typed.begin(), c.typed.end());
        const command_result book_run = run_zorvantic(from_book);
        const command_result typed_run = run_zorvantic(typed);
        const std::string line = c.from_book[0] + " " + c.from_book[1] + " " + c.from_book[2];
        // The typed line has to succeed before the two are compared, or two runs that fail alike
        // would count as a match.
        ASSERT_EQ(typed_run.status, 0) << line << ": " << typed_run.err;
        EXPECT_EQ(book_run.status, 0) << line << ": " << book_run.err;
        EXPECT_EQ(book_run.err, "") << line;
        // Guards against two outputs that are equal because both are nearly empty.
        EXPECT_GT(typed_run.out.size(), 50u) << line;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both outputs on a mismatch,
        // and for the chart those are PNG bytes.
        EXPECT_TRUE(book_run.out == typed_run.out) << line;
    }
}

TEST_F(PersonOption, TheProgramOpensOnThePersonAsItsStartUpAnswersWould) {
    const std::vector<std::string> today = {"--today", "2026-12-22"};
    struct program_case {
        std::vector<std::string> from_book;
        std::vector<std::string> typed;
        std::string keys;
    };
    // Empty keys compare the screens the program opens with, the other rows go on from there. The
    // last row types a second name and date after the start, so what follows the opening is
    // compared as well.
    const program_case cases[] = {
        {{"--person", "Ivan"}, {"--name", "Ivan", "--birth", "1943-03-09"}, ""},
        {{"--person", "Ivan"}, {"--name", "Ivan", "--birth", "1943-03-09"}, "1\n"},
        {{"--person", "Olga Petrova", "--start", "2027-01-01"},
         {"--name", "Olga Petrova", "--birth", "1/1/50", "--start", "2027-01-01"}, "2\n"},
        {{"--person", "Ivan", "--language", "en"}, {"--name", "Ivan", "--birth", "1943-03-09", "--language", "en"},
         "7\nOlga\n1/1/50\n"},
    };
    for (const program_case& c : cases) {
        std::vector<std::string> from_book = today;
        std::vector<std::string> typed = today;
        from_book.insert(from_book.end(), c.from_book.begin(), c.from_book.end());
        typed.insert(typed.end(), c.typed.begin(), c.typed.end());
        const std::string typed_screens = screens(typed, c.keys);
        // Makes sure real screens were written before their equality is taken to mean anything.
        EXPECT_GT(typed_screens.size(), 2000u);
        EXPECT_TRUE(screens(from_book, c.keys) == typed_screens) << c.from_book[1] << " keys " << c.keys;
    }

    // With a default person the program with no person option starts with
    // them; --name and --birth still answer for someone else; with no
    // default it asks as ever.
    const std::string asked = screens(today, "");
    // `asked` had to be taken before this line: from here on the book names a default, and a run
    // without a person no longer asks.
    std::ofstream(data_home + "/zorvantic/people.txt", std::ios::app) << "default Ivan\n";
    EXPECT_TRUE(screens(today, "2\n") == screens({"--today", "2026-12-22", "--person", "Ivan"}, "2\n"));
    const std::vector<std::string> olga = {"--today", "2026-12-22", "--name", "Olga", "--birth", "1/1/50"};
    // Taken while Ivan is the default, to be compared with the same line run without any book:
    // equal bytes show that the default does not reach a run that names someone itself.
    const std::string olga_with_default = screens(olga, "2\n");
    // Moving the book aside keeps its text, the default line included, for the steps after it.
    fs::rename(data_home + "/zorvantic/people.txt", data_home + "/aside");
    EXPECT_TRUE(olga_with_default == screens(olga, "2\n"));
    // The book has to be back before people default --none, which is to clear the default in it.
    fs::rename(data_home + "/aside", data_home + "/zorvantic/people.txt");
    ASSERT_EQ(run_zorvantic({"people", "default", "--none"}).status, 0);
    // With the default cleared the program must show the same bytes as before one was set.
    EXPECT_TRUE(screens(today, "") == asked);
}

TEST_F(PersonOption, ANameOutsideTheScreensLettersIsRefusedForTheProgramOnly) {
    // The screens write code page 866: a Cyrillic name opens them, as the
    // chart draws it; a name the code page cannot write says what can take it.
    EXPECT_EQ(run_zorvantic({"--person", "Мария", "--keys", "/dev/null"}).status, 3);
    const command_result run = run_zorvantic({"--person", "王芳", "--keys", "/dev/null"});
    EXPECT_EQ(run.status, 2);
    // The neighbouring literals join into one text. It quotes the name twice, the second time
    // inside a command the user can run as it stands.
    EXPECT_NE(run.err.find("'王芳' cannot be named on the program's screens, which write the PC's letters (Latin, "
                           "Cyrillic, at most 79); the commands take the name: zorvantic critical --person '王芳'"),
              std::string::npos)
        << run.err;
    // The newline that ends the message is the only one, so it is a single line in spite of its
    // length.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    // The default person must open the screens: refused when it cannot.
    const command_result refused = run_zorvantic({"people", "default", "王芳"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("people default wants a name the program's screens can write"), std::string::npos)
        << refused.err;
    // Has to succeed for two later checks: the bare run that follows opens on her, and the list at
    // the end of the test marks her with a star.
    ASSERT_EQ(run_zorvantic({"people", "default", "Мария"}).status, 0);
    EXPECT_EQ(run_zorvantic({"--keys", "/dev/null"}).status, 3) << "a bare run opens on the menu for her";
    // Kept in the book, and used by the commands: the calendar says the
    // name in full, the chart draws it in the PC's letters.
    const command_result calendar =
        run_zorvantic({"--today", "2026-12-22", "critical", "--person", "Мария", "--format", "ics", "--days", "30"});
    EXPECT_EQ(calendar.status, 0) << calendar.err;
    // Holds as long as a critical day falls within the 30 days from 2026-12-22, since the name is
    // looked for in an event's summary. In UTF-8 the text is 52 bytes, under the 75 at which
    // iCalendar lines are folded, so it can be found in one piece.
    EXPECT_NE(calendar.out.find("SUMMARY:Критический день (Мария)"), std::string::npos);
    const command_result chinese =
        run_zorvantic({"--today", "2026-12-22", "critical", "--person", "王芳", "--format", "ics", "--days", "30"});
    EXPECT_NE(chinese.out.find("(王芳)"), std::string::npos) << chinese.err;
    EXPECT_EQ(run_zorvantic({"chart", "--person", "Ivan", "--with-person", "Мария", "--png", "-"}).status, 0);
    const command_result undrawable = run_zorvantic({"chart", "--person", "王芳", "--png", "-"});
    EXPECT_EQ(undrawable.status, 2);
    EXPECT_NE(undrawable.err.find("the chart draws names in the PC's letters"), std::string::npos) << undrawable.err;
    // With --png - the picture goes to standard output, so a refusal must leave that empty or a
    // reader would take the bytes for a picture.
    EXPECT_EQ(undrawable.out, "");
    // The star marks the default person: the refused 王芳 did not become it, and the commands run
    // since have not changed it.
    EXPECT_NE(run_zorvantic({"people", "list"}).out.find("* 1980-05-01 Мария\n"), std::string::npos);
}

TEST_F(PersonOption, AnUnknownNameIsOneLineNamingTheNearest) {
    // The first list spells out its type because the loop's element type is deduced from it; bare
    // braces have none to give. ivan differs from Ivan by its capital alone, so the lookup must
    // heed case and suggest the name without taking it.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--person", "ivan", "--keys", "/dev/null"},
          {"critical", "--person", "ivan"},
          {"triple", "--person", "ivan"},
          {"values", "--person", "ivan"},
          {"compat", "--birth", "1/1/50", "--with-person", "ivan"},
          {"chart", "--person", "ivan", "--png", "-"},
          {"people", "remove", "ivan"},
          {"people", "default", "ivan"}}) {
        const command_result run = run_zorvantic(arguments);
        EXPECT_EQ(run.status, 2) << arguments[0];
        // The whole message is compared, path and newline included, so the wording must be the
        // same for the program, the commands and the people actions.
        EXPECT_EQ(run.err, "zorvantic: no 'ivan' in the people book " + data_home +
                               "/zorvantic/people.txt; the nearest name: 'Ivan'\n")
            << arguments[0];
        EXPECT_EQ(run.out, "");
    }
    const command_result near = run_zorvantic({"triple", "--person", "Olga Petrov"});
    // The newline in the searched text shows that one name is suggested and nothing follows it.
    EXPECT_NE(near.err.find("; the nearest name: 'Olga Petrova'\n"), std::string::npos) << near.err;
    // A name near none is told so, with where to see the book's names.
    const command_result far = run_zorvantic({"triple", "--person", "Xyz"});
    // The 5 is the number of people SetUp writes.
    EXPECT_NE(far.err.find(", nor a name near it (5 people; zorvantic people list shows them)\n"), std::string::npos)
        << far.err;
    // A date of the book judged as --birth is, said of its person.
    const command_result late = run_zorvantic({"--today", "2026-12-22", "values", "--person", "Late"});
    // Late is found in the book, yet 32767-01-05 lies after the 2026-12-22 given as today, so the
    // refusal concerns the date and not the name.
    EXPECT_EQ(late.status, 2);
    EXPECT_NE(late.err.find("the birth date of 'Late' in the people book must not be after today, not '32767-01-05'"),
              std::string::npos)
        << late.err;
    // A missing book file counts as a book with nobody in it: the answer is the ordinary refusal
    // with status 2, worded for an empty book.
    fs::remove(data_home + "/zorvantic/people.txt");
    const command_result empty = run_zorvantic({"triple", "--person", "Ivan"});
    EXPECT_EQ(empty.status, 2);
    EXPECT_NE(empty.err.find("which holds nobody yet"), std::string::npos) << empty.err;
}

TEST_F(PersonOption, APersonAndTheDatesItStandsForAreNotGivenTogether) {
    // compat has no --with-name, so its message names --with alone, while the chart's names both.
    // triple takes no second person at all and calls --with-person unknown. Where a date is
    // missing, the message offers the person option as the other way to give it.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--person", "Ivan", "--birth", "1/1/50"}, "--person stands for --name and --birth"},
        {{"--person", "Ivan", "--name", "Olga"}, "--person stands for --name and --birth"},
        {{"critical", "--person", "Ivan", "--birth", "1/1/50"}, "--person stands for --name and --birth"},
        {{"compat", "--person", "Ivan", "--with", "1/1/50", "--with-person", "Olga Petrova"},
         "--with-person stands for --with"},
        {{"chart", "--person", "Ivan", "--with-name", "O", "--with-person", "Olga Petrova", "--png", "-"},
         "--with-person stands for --with and --with-name"},
        {{"triple", "--person", "Ivan", "--with-person", "Olga Petrova"}, "unknown option '--with-person'"},
        {{"values"}, "values needs --birth (or --person)"},
        {{"compat", "--person", "Ivan"}, "compat needs --with, the second birth date (or --with-person)"},
        {{"--person"}, "--person wants a name of the people book; none was given"},
    };
    for (const auto& [arguments, says] : cases) {
        const command_result run = run_zorvantic(arguments);
        EXPECT_EQ(run.status, 2) << says;
        EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
    }
}

// The book's dates go into the request as dates, never through the text a
// user would type: Late's day of 32767 is taken as it is, and a date the
// book holds but today refuses is told as the book's, not as a --birth
// nobody gave.
TEST_F(PersonOption, ABookPersonIsTakenAsTheDatesTheBookHolds) {
    // Handed data_home directly, the value SetUp also puts in XDG_DATA_HOME, so this is the book
    // the program's runs read.
    const book_place place = find_book_place(data_home.c_str(), nullptr);
    // A null with_person means that no second person is given, and an empty refused that the dates
    // are accepted. birth and second are left as {} where they are not compared. Dates are written
    // day, month, year.
    struct book_case {
        const char* person;
        const char* with_person;
        system_date today;
        date_rec birth;
        date_rec second;
        const char* refused;
    };
    // Late stands on both sides of today: 5 January 32767 is accepted when today is 31 December of
    // that year and refused when today is in 2026.
    const book_case cases[] = {
        {"Ivan", "Olga Petrova", {22, 12, 2026}, {9, 3, 1943, 0, 0}, {1, 1, 1950, 0, 0}, ""},
        {"Late", nullptr, {31, 12, 32767}, {5, 1, 32767, 0, 0}, {}, ""},
        {"Late", nullptr, {22, 12, 2026}, {}, {}, "the birth date of 'Late' in the people book must not be after today, not '32767-01-05'"},
    };
    for (const book_case& c : cases) {
        // Filled by hand, without parse_options. Late's first row asks for compat with no second
        // person and is still expected to be accepted here, with has_second false.
        options given;
        given.command = batch_command::compat;
        given.person = c.person;
        if (c.with_person) given.with_person = c.with_person;
        book_people found;
        // First step of two: the names are looked up and the people put into `found`, which
        // judge_person_arguments then turns into the request's dates. The lookup does not weigh
        // the date against today, so it succeeds even for the row that is refused next.
        ASSERT_EQ(take_book_people(given, place, found), "");
        EXPECT_EQ(found.first, c.person);
        batch_request request;
        const std::string refused = judge_person_arguments(given, c.today, request, found);
        EXPECT_EQ(refused, c.refused);
        // A refused row has no dates to compare.
        if (*c.refused != '\0') continue;
        // Day, month and year are compared as a tuple; the two further fields of date_rec are left
        // out.
        EXPECT_EQ(std::tuple(request.birth.day, request.birth.month, request.birth.year),
                  std::tuple(c.birth.day, c.birth.month, c.birth.year));
        EXPECT_EQ(request.has_second, c.with_person != nullptr);
        if (c.with_person) {
            EXPECT_EQ(std::tuple(request.second_birth.day, request.second_birth.month, request.second_birth.year),
                      std::tuple(c.second.day, c.second.month, c.second.year));
        }
    }
}

// A name far longer than any the book holds is answered at once, and
// repeated cut, as every value a message repeats is.
TEST_F(PersonOption, AnUnknownLongNameIsCutAndAnsweredAtOnce) {
    const std::string long_name(100000, 'x');
    const command_result run = run_zorvantic({"critical", "--person", long_name});
    EXPECT_EQ(run.status, 2);
    EXPECT_LT(run.err.size(), 400u) << "the name is cut in the message";
    // The message gives the length of the whole name, not of the part it repeats.
    EXPECT_NE(run.err.find("(cut, 100000 bytes)"), std::string::npos) << run.err;
    // The refusal tells the book's own limit of 200 bytes, which explains why such a name cannot
    // be in it.
    EXPECT_NE(run.err.find("whose names take at most 200 bytes"), std::string::npos) << run.err;
}

// A command line judged whole, without running anything: one request for
// the program, a command or the book, the default person standing in only
// where nothing else names one.
TEST_F(PersonOption, ACommandLineIsJudgedIntoOneRequest) {
    // Ivan becomes the default, so the cases below show both when he stands in and when a named
    // person goes before him.
    std::ofstream(data_home + "/zorvantic/people.txt", std::ios::app) << "default Ivan\n";
    const book_place place = find_book_place(data_home.c_str(), nullptr);
    const system_date today = {22, 12, 2026};
    // Runs the same two steps for each line: parse_options reads the words, judge_run turns them
    // into a request or an error. EXPECT_EQ is used because gtest's ASSERT macros return without a
    // value, which a lambda returning a judged_run does not allow.
    const auto judged = [&](std::vector<const char*> arguments) {
        arguments.insert(arguments.begin(), "zorvantic");
        const parsed_options parsed = parse_options(static_cast<int>(arguments.size()), arguments.data());
        EXPECT_EQ(parsed.error, "");
        return judge_run(parsed.values, today, place);
    };
    const judged_run bare = judged({});
    // The request is checked for presence before its kind, since dereferencing an empty optional
    // is undefined and std::get on another kind throws.
    ASSERT_TRUE(bare.request && std::holds_alternative<program_request>(*bare.request));
    // A reference into `bare`, which is why the result is kept in a variable and not used as a
    // temporary.
    const auto& answers = std::get<program_request>(*bare.request).answers;
    ASSERT_TRUE(answers);
    EXPECT_STREQ(answers->name, "Ivan");
    EXPECT_EQ(std::tuple(answers->birth.day, answers->birth.month, answers->birth.year), std::tuple(9, 3, 1943));
    // No --start was given, so the start is today, 22 December 2026.
    EXPECT_EQ(std::tuple(answers->start.day, answers->start.month, answers->start.year), std::tuple(22, 12, 2026));

    const judged_run command = judged({"critical", "--person", "Olga Petrova", "--days", "7"});
    ASSERT_TRUE(command.request && std::holds_alternative<batch_request>(*command.request));
    // 1950 is Olga's year; 1943 would mean that the default Ivan had been taken instead.
    EXPECT_EQ(std::get<batch_request>(*command.request).birth.year, 1950);
    EXPECT_EQ(std::get<batch_request>(*command.request).days, 7);

    const judged_run book = judged({"people", "add", "Kid", "--birth", "2/1/2000"});
    // The third kind of request, for the book itself; Kid's date comes from --birth as typed, not
    // from the book.
    ASSERT_TRUE(book.request && std::holds_alternative<people_request>(*book.request));
    EXPECT_EQ(std::get<people_request>(*book.request).birth.year, 2000);

    EXPECT_NE(judged({"--person", "Late"}).refusal.find("the birth date of 'Late' in the people book"),
              std::string::npos);
    // The two failures come back in different fields: a name not in the book in book_error, a date
    // of the book that today rules out, as Late's above, in refusal.
    EXPECT_NE(judged({"--person", "Nobody"}).book_error.find("no 'Nobody' in the people book"), std::string::npos);
    // An unknown name must not fall back to the default Ivan, so no request is made.
    EXPECT_FALSE(judged({"--person", "Nobody"}).request);
}
