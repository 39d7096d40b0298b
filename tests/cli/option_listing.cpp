// Prints the option table as the shells' completions and the manual must
// follow it, a line a place an option is taken:
//   WORDS|OWN|TAKEN
// WORDS the command's words ("" for the program, "people add"), OWN the
// options its help lists, TAKEN those it takes besides its own (the
// program's --today and the parent's options, which a command falls
// through to) and --help.
#include <cstdio>
#include <string>

#include "cli/option_table.h"

namespace {

std::string options_in(std::uint32_t scope) {
    std::string names;
    for (const option_row& row : OPTIONS)
        if ((row.scopes & scope) != 0) names += (names.empty() ? "" : " ") + std::string(row.name);
    return names;
}

void print(const std::string& words, std::uint32_t scope, std::uint32_t falls_through_to) {
    const std::string own = options_in(scope);
    std::string taken = own;
    const auto add = [&](const std::string& name) {
        if ((" " + taken + " ").find(" " + name + " ") == std::string::npos) taken += (taken.empty() ? "" : " ") + name;
    };
    if (scope != on_program) add(option_name(option_id::today));
    for (const option_row& row : OPTIONS)
        if ((row.scopes & falls_through_to) != 0 && row.id != option_id::version && !row.interactive &&
            falls_through_to != on_program)
            add(row.name);
    add("--help");
    std::printf("%s|%s|%s\n", words.c_str(), own.c_str(), taken.c_str());
}

}  // namespace

int main() {
    print("", on_program, 0);
    for (const command_entry& entry : COMMANDS) {
        print(entry.name, scope_of(entry.command), on_program);
        // remind's commands take their own options alone.
        if (entry.command == batch_command::remind)
            for (const remind_entry& action : REMIND_ACTIONS)
                print(std::string(entry.name) + " " + action.name, scope_of(action.action), 0);
        if (entry.command != batch_command::people) continue;
        for (const people_entry& action : PEOPLE_ACTIONS)
            print(std::string(entry.name) + " " + action.name, scope_of(action.action), on_people);
    }
    return 0;
}
