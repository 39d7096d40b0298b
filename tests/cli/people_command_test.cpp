// The people commands' command line: what each asks for, its help, and
// refusals in one line that points to the right help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/people_options.h"

namespace {

parsed_people_options parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), {"zorvantic", "people"});
    return parse_people_options(static_cast<int>(arguments.size()), arguments.data());
}

}  // namespace

TEST(PeopleOptions, EachCommandTakesWhatItNeeds) {
    const parsed_people_options add = parse({"add", "Olga Petrova", "--birth=1/1/50", "--replace", "--today", "2026-12-22"});
    ASSERT_EQ(add.error, "");
    EXPECT_EQ(add.request.action, people_action::add);
    EXPECT_EQ(add.request.name, "Olga Petrova");
    EXPECT_EQ(*add.birth, "1/1/50");
    EXPECT_TRUE(add.request.replace);
    EXPECT_EQ(add.today->year, 2026);

    EXPECT_EQ(parse({"list", "--format", "json"}).request.format, output_format::json);
    EXPECT_EQ(parse({"list"}).request.format, output_format::text);
    EXPECT_EQ(parse({"remove", "Ivan"}).request.name, "Ivan");
    EXPECT_EQ(*parse({"default", "Ivan"}).request.default_name, "Ivan");
    EXPECT_FALSE(parse({"default", "--none"}).request.default_name);
}

TEST(PeopleOptions, RefusalsSayWhatIsWanted) {
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{}, "people wants a command: add, list, remove or default"},
        {{"add", "Ivan"}, "people add needs --birth DATE"},
        {{"add", "--birth", "1/1/50"}, "people add needs a NAME"},
        {{"add", "Ivan", "--birth", "1/1/50", "--today", "1/1/2026"}, "--today wants a date as YYYY-MM-DD"},
        {{"list", "--format", "ics"}, "--format wants text, csv or json, not 'ics'"},
        {{"remove"}, "people remove needs a NAME"},
        {{"default"}, "people default wants a NAME or --none"},
        {{"default", "Ivan", "--none"}, "people default wants a NAME or --none"},
        {{"rename", "Ivan"}, "the command line cannot be read"},
    };
    for (const auto& [arguments, says] : cases) {
        const parsed_people_options parsed = parse(arguments);
        EXPECT_NE(parsed.error.find(says), std::string::npos) << says << " -> " << parsed.error;
    }
    EXPECT_EQ(parse({"list", "--format", "x"}).help_command, "people list");
}

TEST(PeopleOptions, EachHelpNamesItsCommandAndFitsEightyColumns) {
    for (const char* command : {"", "add", "list", "remove", "default"}) {
        std::vector<const char*> arguments = {"--help"};
        if (*command != '\0') arguments.insert(arguments.begin(), command);
        const parsed_people_options parsed = parse(arguments);
        ASSERT_TRUE(parsed.show_help) << command;
        const std::string usage = std::string("Usage: zorvantic people") + (*command ? " " : "") + command;
        EXPECT_NE(parsed.help_text.find(usage), std::string::npos) << parsed.help_text;
        EXPECT_NE(parsed.help_text.find("people.txt"), std::string::npos) << "where the book is";
        std::size_t begin = 0;
        while (begin < parsed.help_text.size()) {
            std::size_t end = parsed.help_text.find('\n', begin);
            if (end == std::string::npos) end = parsed.help_text.size();
            EXPECT_LE(end - begin, 80u) << command << ": " << parsed.help_text.substr(begin, end - begin);
            begin = end + 1;
        }
    }
}
