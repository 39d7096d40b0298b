// The people commands' command line, read with the program's own: what
// each asks for, the program's options before or after the command word,
// its help, and refusals in one line that points to the right help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/options.h"

namespace {

// The three insertions at the front run in reverse, so the line ends up as zorvantic, `before`,
// people, `arguments`: parse({"list"}, {"--today", "2026-12-22"}) gives zorvantic --today
// 2026-12-22 people list. No null pointer ends the array, so parse_options has to go by the count.
// The tests pass string literals, which outlive the vector that points at them.
parsed_options parse(std::vector<const char*> arguments, std::vector<const char*> before = {}) {
    arguments.insert(arguments.begin(), "people");
    arguments.insert(arguments.begin(), before.begin(), before.end());
    arguments.insert(arguments.begin(), "zorvantic");
    return parse_options(static_cast<int>(arguments.size()), arguments.data());
}

}  // namespace

TEST(PeopleOptions, EachCommandTakesWhatItNeeds) {
    const parsed_options add = parse({"add", "Olga Petrova", "--birth=1/1/50", "--replace", "--today", "2026-12-22"});
    // Stops here on a refused line, because birth and today are optionals dereferenced below.
    ASSERT_EQ(add.error, "");
    EXPECT_EQ(add.values.command, batch_command::people);
    EXPECT_EQ(add.values.people.action, people_action::add);
    EXPECT_EQ(add.values.people.name, "Olga Petrova");
    // The birth date is still the text as typed at this stage, while today has already been read
    // into a date.
    EXPECT_EQ(*add.values.birth, "1/1/50");
    EXPECT_TRUE(add.values.people.replace);
    EXPECT_EQ(add.values.today->year, 2026);

    EXPECT_EQ(parse({"list", "--format", "json"}).values.people.format, output_format::json);
    EXPECT_EQ(parse({"list"}).values.people.format, output_format::text);
    EXPECT_EQ(parse({"remove", "Ivan"}).values.people.name, "Ivan");
    EXPECT_EQ(*parse({"default", "Ivan"}).values.people.default_name, "Ivan");
    // --none is told by an empty default_name; giving neither a name nor --none is refused, as the
    // cases further down show.
    EXPECT_FALSE(parse({"default", "--none"}).values.people.default_name);
}

// --today and --language stand before the command word or after any of
// its arguments, as for every other command.
TEST(PeopleOptions, TheProgramsOptionsStandAnywhere) {
    // The third line puts an option between people and its action, and the name after --birth.
    const std::pair<std::vector<const char*>, std::vector<const char*>> lines[] = {
        {{"--today", "2026-12-22", "--language", "en"}, {"add", "Ivan", "--birth", "1943-03-09"}},
        {{}, {"add", "Ivan", "--birth", "1943-03-09", "--today", "2026-12-22", "--language", "en"}},
        {{"--language=en"}, {"--today=2026-12-22", "add", "--birth", "1943-03-09", "Ivan"}},
    };
    for (const auto& [before, after] : lines) {
        // The pair holds the words in command-line order, but parse takes the later ones first.
        const parsed_options parsed = parse(after, before);
        ASSERT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.values.people.name, "Ivan");
        EXPECT_EQ(parsed.values.today->day, 22);
        EXPECT_EQ(parsed.values.screen_language, language::english);
    }
    EXPECT_EQ(parse({"list", "--language", "en"}).error, "");
}

TEST(PeopleOptions, RefusalsSayWhatIsWanted) {
    // The expected texts are searched for within the error, so the first would also match the
    // longer "not 'frob'" message. --keys is known to the program and gets a reason, while --frob
    // is simply unknown. A birth date may be written 1/1/50, but --today takes YYYY-MM-DD alone.
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{}, "people wants a command: add, list, remove or default"},
        {{"frob"}, "people wants a command: add, list, remove or default, not 'frob'"},
        {{"list", "--keys", "k"}, "--keys is for the interactive program, not for people"},
        {{"add", "Ivan", "Petrov", "--birth", "1/1/50"}, "unexpected argument 'Petrov'"},
        {{"list", "--frob"}, "unknown option '--frob'"},
        {{"add", "Ivan"}, "people add needs --birth DATE"},
        {{"add", "--birth", "1/1/50"}, "people add needs a NAME"},
        {{"add", "Ivan", "--birth", "1/1/50", "--today", "1/1/2026"}, "--today wants a date as YYYY-MM-DD"},
        {{"list", "--format", "ics"}, "--format wants text, csv or json, not 'ics'"},
        {{"remove"}, "people remove needs a NAME"},
        {{"default"}, "people default wants a NAME or --none"},
        {{"default", "Ivan", "--none"}, "people default wants a NAME or --none"},
        {{"rename", "Ivan"}, "people wants a command: add, list, remove or default, not 'rename'"},
    };
    for (const auto& [arguments, says] : cases) {
        const parsed_options parsed = parse(arguments);
        EXPECT_NE(parsed.error.find(says), std::string::npos) << says << " -> " << parsed.error;
    }
    // The action belongs to help_command, so that the refusal points to the help of people list
    // and not to that of people.
    EXPECT_EQ(parse({"list", "--format", "x"}).help_command, "people list");
}

TEST(PeopleOptions, EachHelpNamesItsCommandAndFitsEightyColumns) {
    // The empty word stands for the help of people itself, asked for as people --help.
    for (const char* command : {"", "add", "list", "remove", "default"}) {
        std::vector<const char*> arguments = {"--help"};
        if (*command != '\0') arguments.insert(arguments.begin(), command);
        const parsed_options parsed = parse(arguments);
        ASSERT_TRUE(parsed.values.show_help) << command;
        const std::string usage = std::string("Usage: zorvantic people") + (*command ? " " : "") + command;
        EXPECT_NE(parsed.help_text.find(usage), std::string::npos) << parsed.help_text;
        EXPECT_NE(parsed.help_text.find("people.txt"), std::string::npos) << "where the book is";
        std::size_t begin = 0;
        // Measures the text line by line in bytes, the newline left out. A last line without a
        // newline ends at size(), which puts begin at size() + 1 and ends the loop: "ab\ncd" gives
        // the spans 0-2 and 3-5, then begin is 6.
        while (begin < parsed.help_text.size()) {
            std::size_t end = parsed.help_text.find('\n', begin);
            if (end == std::string::npos) end = parsed.help_text.size();
            EXPECT_LE(end - begin, 80u) << command << ": " << parsed.help_text.substr(begin, end - begin);
            begin = end + 1;
        }
    }
}
