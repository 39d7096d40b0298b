/*
 * Turns a command line already split into typed text into checked values, or into the one-line
 * refusal of the first thing wrong with it. The judging runs as a chain of steps that share one
 * options record: each step returns "" to go on or a message that ends the chain. Leftover words
 * and unusable options are judged first, then the values, and last what the chosen command or the
 * interactive program needs. The order matters, since the last steps read the format, day count
 * and language that earlier ones stored. Dates of birth, start and the second person stay as typed
 * text here.
 */
#include "cli/option_judging.h"

#include <unistd.h>

#include <algorithm>
#include <iterator>

#include "calendar/date.h"
#include "calendar/iso_date.h"
#include "calendar/time_of_day.h"
#include "cli/date_refusals.h"
#include "cli/option_table.h"
#include "cli/option_wants.h"
#include "cli/option_values.h"
#include "os/safe_text.h"
#include "os/whole_files.h"

namespace {

// Asks whether an option was typed, given one of the parser's lists of names. The typed fields
// can't always tell, since a plain string looks the same whether typed or left at its default.
bool contains(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Falls back to text for any other word, "png" included, so the chart's judging reads the typed
// word itself rather than this result. Bad words are refused by judge_command_values before the
// result is used.
output_format format_named(const std::string& name) {
    if (name == "csv") return output_format::csv;
    if (name == "json") return output_format::json;
    if (name == "ics") return output_format::ics;
    return output_format::text;
}

// A whole number of digits alone, at most `most`.
std::optional<std::int64_t> whole_number(const std::string& text, std::int64_t most) {
    // Eighteen digits reach at most 999999999999999999, which fits in 64 bits, so the loop below
    // can't overflow and the limit can be tested once at its end.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        // Signs, spaces and decimal points are all refused here, while leading zeros pass: "007"
        // is 7.
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // Only the upper bound is tested; a caller that has a lower one, such as --min or --width,
    // tests it on the result.
    if (value > most) return std::nullopt;
    return value;
}

// The interactive program's own options, as the table marks them.
bool interactive_only(const std::string& name) {
    for (const option_row& row : OPTIONS)
        if (row.name == name) return row.interactive;
    return false;
}

// "--days wants a whole number from 0 to 100000000, not 'x'", in the
// table's words.
std::string refuse_value(option_id id, const std::string& typed) {
    return std::string(option_name(id)) + " wants " + option(id).wants + ", not " + quoted_echo(typed);
}

// Two of the files a run reads and writes that are one file: the key file
// would be overwritten by the dump, or one output by another. Standard
// input and output count as the file they are redirected from or to
// (`--keys - <screen --dump screen`). "" when all differ.
std::string files_named_twice(const options& values) {
    struct named_file {
        std::string option;
        std::string path;
        int standard_fd;  // -1, or the stream "-" names
    };
    // The order of the entries is relied on below: --keys, the one that can be standard input,
    // goes in first, and --png, the one that can be standard output, goes in last.
    std::vector<named_file> named;
    if (values.keys_path) named.push_back({"--keys", *values.keys_path, *values.keys_path == "-" ? STDIN_FILENO : -1});
    if (values.dump_path) {
        // The dump has no standard stream because judge_outputs refuses "-" for it before calling
        // here. Its picture is an entry of its own, so --dump a with --png a.pbm is caught as a
        // clash.
        named.push_back({"--dump", *values.dump_path, -1});
        named.push_back({"--dump's picture", *values.dump_path + ".pbm", -1});
    }
    if (values.png_path) named.push_back({"--png", *values.png_path, *values.png_path == "-" ? STDOUT_FILENO : -1});
    const auto one_file = [](const named_file& a, const named_file& b) {
        // Two standard streams are not compared, so --keys - together with --png - passes even
        // when both lead to the same terminal.
        if (a.standard_fd >= 0 && b.standard_fd >= 0) return false;
        // A stream has no path to compare, so the other entry's path is checked against the open
        // descriptor instead.
        if (a.standard_fd >= 0) return names_open_file(b.path, a.standard_fd);
        if (b.standard_fd >= 0) return names_open_file(a.path, b.standard_fd);
        return same_file(a.path, b.path);
    };
    // Each pair is compared once, with i before j in the order of the list; the first clash found
    // is the one reported.
    for (std::size_t i = 0; i < named.size(); ++i)
        for (std::size_t j = i + 1; j < named.size(); ++j)
            if (one_file(named[i], named[j])) {
                // The path quoted must be a real one, not "-". As two streams never match, at
                // least one side has it: for --keys - and --dump screen, j is the dump and
                // "screen" is shown.
                const named_file& shown = named[j].standard_fd >= 0 ? named[i] : named[j];
                const std::string first = named[i].standard_fd == STDIN_FILENO ? "--keys - (standard input)"
                                                                                : named[i].option;
                const std::string second = named[j].standard_fd == STDOUT_FILENO ? "--png - (standard output)"
                                                                                 : named[j].option;
                return first + " and " + second + " name the same file, " + quoted_echo(shown.path);
            }
    return "";
}

// "add, list, remove or default": a command's own commands, as a refusal names them.
template <typename Entry, std::size_t N>
std::string action_names(const Entry (&actions)[N]) {
    // Taking the table by reference keeps its length, so a command added to either table appears
    // in the refusals without a change here.
    std::vector<std::string> names;
    for (const Entry& entry : actions) names.emplace_back(entry.name);
    return joined(names, " or ");
}

// "people wants a command: add, list, remove or default"
std::string people_commands_wanted() { return "people wants a command: " + action_names(PEOPLE_ACTIONS); }

// What the parser did not recognise: an option or a word of no command.
std::string refuse_extras(const read_command_line& line) {
    // Only the first leftover is reported, even when there are several.
    if (line.extras.empty()) return "";
    const std::string& first = line.extras.front();
    // Applies while no people command has been recognised and the leftover is a word: "people ad"
    // gets the list of commands. A leftover starting with a dash goes on to the unknown option
    // message.
    if (line.command != nullptr && line.command->command == batch_command::people && line.people == nullptr &&
        first.rfind("-", 0) != 0)
        return people_commands_wanted() + ", not " + quoted_echo(first);
    // Unlike people, remind is complete without a further word, so the refusal says which words it
    // takes instead of asking for one.
    if (line.command != nullptr && line.command->command == batch_command::remind && line.remind == nullptr &&
        first.rfind("-", 0) != 0)
        return "remind takes no word but " + action_names(REMIND_ACTIONS) + ", not " + quoted_echo(first);
    return (first.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + quoted_echo(first);
}

// The options a command was given but has no use for, each refused rather
// than quietly left unused.
std::string refuse_unused(const read_command_line& line) {
    // With a command of remind, the typed names are first checked against the scopes in the option
    // table, --today being let through for each of them. What the parser itself found unused is
    // judged after that.
    if (line.command == nullptr) return "";
    // remind's commands take their own options alone, though the parser
    // lets each fall through to those of remind.
    if (line.remind != nullptr)
        for (const std::string& name : line.command_given)
            for (const option_row& row : OPTIONS)
                if (name == row.name && row.id != option_id::today && (row.scopes & scope_of(line.remind->action)) == 0)
                    return std::string("remind ") + line.remind->name + " takes no " + name;
    // As with leftovers, the first unused option is enough for a refusal.
    if (line.unused_by_command.empty()) return "";
    const std::string& name = line.unused_by_command.front();
    // Options of the interactive program get their own wording, which tells the user where the
    // option does belong instead of only that this command lacks it.
    if (interactive_only(name)) return name + " is for the interactive program, not for " + line.command->name;
    if (line.command->command == batch_command::compat && name == "--start")
        return "compat takes no --start: its percentages depend on the two birth dates alone";
    return std::string(line.command->name) + " takes no " + name;
}

// The key file and the dump as given; today as a date.
std::string judge_files_and_today(const read_command_line& line, options& values) {
    const typed_options& typed = line.typed;
    // The paths are set only when the option was typed, so an empty optional means "not given";
    // judge_outputs depends on this when it checks which options need another.
    if (contains(line.program_given, option_name(option_id::keys))) values.keys_path = typed.keys;
    if (contains(line.program_given, option_name(option_id::dump))) values.dump_path = typed.dump;
    if (contains(line.program_given, option_name(option_id::today))) {
        // Only the ISO form is read here, hence the true passed to refuse_date: the refusal must
        // not offer the D/M/YY forms.
        const std::optional<date_rec> today = iso_date(typed.today);
        if (!today) return refuse_date(option_name(option_id::today), typed.today, true);
        values.today = system_date{today->day, today->month, today->year};
    }
    return "";
}

// --language, else ZORVANTIC_LANGUAGE; "" when neither refuses.
std::string judge_language(const read_command_line& line, const char* language_variable, options& values) {
    const char* option = option_name(option_id::language);
    // The option may be recorded under the program or under the command, so both lists are
    // searched.
    const bool given = contains(line.program_given, option) || contains(line.command_given, option);
    const std::vector<std::string> codes(std::begin(LANGUAGE_CODES), std::end(LANGUAGE_CODES));
    // A typed option wins outright: the variable is then not even read, and a bad value in it
    // can't refuse the run. An empty variable counts as unset, and with neither given the language
    // keeps its default.
    if (given) {
        const std::optional<language> named = language_named(line.typed.language);
        if (!named) return refuse_value(option_id::language, line.typed.language);
        values.screen_language = *named;
    } else if (language_variable != nullptr && *language_variable != '\0') {
        const std::optional<language> named = language_named(language_variable);
        if (!named) return "ZORVANTIC_LANGUAGE wants " + joined(codes, " or ") + ", not " + quoted_echo(language_variable);
        values.screen_language = *named;
    }
    return "";
}

// The interactive program's pictures and files: their values, and the
// options that need another.
std::string judge_outputs(const read_command_line& line, const char* picture_limit_variable, options& values) {
    const typed_options& typed = line.typed;
    // Covers the interactive program's --size alone. The chart command's --size has its value read
    // below too, but whether it fits the output is left to judge_chart_output, so it must not
    // trigger the --size rule at the end of this function.
    const bool size_given = contains(line.program_given, option_name(option_id::size));
    if (contains(line.program_given, option_name(option_id::png))) values.png_path = typed.png;
    if (size_given || contains(line.command_given, option_name(option_id::size))) {
        const std::optional<picture_size> named = picture_size_named(typed.size);
        if (!named) return refuse_value(option_id::size, typed.size);
        values.png_size = *named;
    }
    // The option comes before the variable, and the variable is read only when no command runs, so
    // a bad value left in the environment does not stop a command that has no use for it.
    if (contains(line.program_given, option_name(option_id::picture_limit))) {
        const std::optional<picture_size> named = pixel_limit_named(typed.picture_limit);
        if (!named) return refuse_value(option_id::picture_limit, typed.picture_limit);
        values.picture_limit = *named;
    } else if (picture_limit_variable != nullptr && *picture_limit_variable != '\0' &&
               values.command == batch_command::none) {
        const std::optional<picture_size> named = pixel_limit_named(picture_limit_variable);
        if (!named)
            return std::string("ZORVANTIC_PICTURE_LIMIT wants ") + LIMIT_WANTED + ", not " + quoted_echo(picture_limit_variable);
        values.picture_limit = *named;
    }
    if (contains(line.program_given, option_name(option_id::graphics))) {
        const std::optional<graphics_mode> named = graphics_mode_named(typed.graphics);
        if (!named) return refuse_value(option_id::graphics, typed.graphics);
        values.graphics = *named;
    }
    if (values.dump_path && *values.dump_path == "-") {
        // A graphics screen's dump is two files, PATH and PATH.pbm beside
        // it: standard output cannot hold them apart.
        return "--dump wants a file's path, not '-': a chart's dump is two files, PATH and PATH.pbm "
               "(--png - writes the picture to standard output; ./- names a file called -)";
    }
    // From here on the options are judged against each other. The file comparison comes last, once
    // the paths are known to be allowed together.
    if (values.dump_path && !values.keys_path) return "--dump works only with --keys";
    if (values.png_path && !values.keys_path) return "--png works only with --keys";
    if (size_given && !values.png_path) return "--size works only with --png";
    return files_named_twice(values);
}

// A command's format and day counts.
std::string judge_command_values(const read_command_line& line, options& values) {
    const typed_options& typed = line.typed;
    if (line.command != nullptr) {
        // An entry without formats, as remind has, gives an empty list and skips the check;
        // otherwise the typed word must be one of the command's own, so "ics" passes for critical
        // but not for values.
        const std::vector<std::string> names = format_names(*line.command);
        if (!names.empty() && !contains(names, typed.format.c_str()))
            return std::string(option_name(option_id::format)) + " wants " + joined(names, " or ") + ", not " +
                   quoted_echo(typed.format);
    }
    // For the chart's "png" this stores text; judge_chart_output decides between picture and text
    // from the typed word.
    values.format = format_named(typed.format);
    // Each command's own default, as its help says it.
    values.days = line.command != nullptr ? line.command->default_days : 0;
    // Zero is accepted as a day count here; only non-numbers and counts above MAX_DAYS are
    // refused.
    if (contains(line.command_given, option_name(option_id::days))) {
        const auto days = whole_number(typed.days, MAX_DAYS);
        if (!days) return refuse_value(option_id::days, typed.days);
        values.days = *days;
    }
    if (contains(line.command_given, option_name(option_id::min))) {
        // There are three cycles, so the range is 1 to 3. whole_number lets "0" through, which is
        // why the lower end is tested separately.
        const auto cycles = whole_number(typed.min, 3);
        if (!cycles || *cycles < 1) return refuse_value(option_id::min, typed.min);
        values.min_critical = static_cast<std::int16_t>(*cycles);
    }
    // Alarms are kept in the order typed, repeats included, and the first unreadable one ends the
    // run.
    for (const std::string& typed_alarm : typed.alarms) {
        const std::optional<ics_alarm> alarm = ics_alarm_named(typed_alarm);
        if (!alarm) return refuse_value(option_id::alarm, typed_alarm);
        values.alarms.push_back(*alarm);
    }
    // Tested after the loop, so a misspelt alarm is reported before the missing calendar format.
    // The format check above lets "ics" through for critical alone.
    if (!values.alarms.empty() && values.format != output_format::ics)
        return "--alarm is for critical --format ics: only a calendar rings";
    return "";
}

// chart writes a picture with --png, else the text; each format refuses
// the other's options, and the names are the compatibility chart's.
std::string judge_chart_output(const read_command_line& line, options& values) {
    const typed_options& typed = line.typed;
    const bool format_given = contains(line.command_given, option_name(option_id::format));
    const bool width_given = contains(line.command_given, option_name(option_id::width));
    const bool size_given = contains(line.command_given, option_name(option_id::size));
    const bool png_given = !values.chart_png_path.empty();
    // A typed --format decides; without one, --png by itself means a picture. So "chart --png
    // a.png" is a picture, while "chart --format text --png a.png" is text with a file left over
    // and is refused two lines below.
    const bool png = format_given ? typed.format == "png" : png_given;
    if (png && !png_given) return "chart --format png needs --png FILE";
    if (!png && png_given) return "--png is for chart --format png, not text";
    if (png && width_given) return "--width is for chart --format text, not png";
    if (!png && size_given) return "--size is for chart --format png, not text";
    // The second person may come as a date or as a name of the book; either makes it a
    // compatibility chart.
    const bool second = values.with || values.with_person;
    if (!second && values.name) return "chart takes --name only with --with: the names are the compatibility chart's";
    if (!second && values.with_name) return "chart takes --with-name only with --with";
    if (width_given) {
        // Both ends of the range share one refusal, since a number too small and a text that is no
        // number break the same rule.
        const auto width = whole_number(typed.width, WIDEST_CHART);
        if (!width || *width < NARROWEST_CHART)
            return refuse_value(option_id::width, typed.width);
        values.chart_width = static_cast<int>(*width);
    }
    return "";
}

// Who the run is about: what the start-up dialog's answers or the command
// cannot do without.
std::string judge_person_needs(const read_command_line& line, options& values) {
    // No command at all means the interactive program, whose needs differ: it may start with
    // nothing given and ask, whereas a command can't ask.
    const bool program = values.command == batch_command::none;
    // When both --name and --birth clash with --person, the message names --birth. Past this test,
    // a person of the book excludes both options for the rest of the function.
    if (values.person && (values.birth || values.name))
        return std::string("--person stands for --name and --birth: give it or ") +
               (values.birth ? "--birth" : "--name") + ", not both";
    if (values.with_person && (values.with || values.with_name))
        return std::string("--with-person stands for --with") +
               (values.command == batch_command::chart ? " and --with-name" : "") + ": give it or " +
               (values.with ? "--with" : "--with-name") + ", not both";
    // The default person of the book stands in only where no option names
    // a person: --start alone is not taken as being about them.
    if (program && values.start && !values.birth && !values.person)
        return "--start needs the person it counts for: --person NAME (the default person too), or --name and --birth";
    if (program && values.name && !values.birth && !values.person) return "--name needs --birth";
    // Together with the line above, this leaves the program with both name and birth or neither,
    // so the dialog is never half answered by options.
    if (program && values.birth && !values.name) return "--birth needs --name to answer the start-up dialog";
    // The name is not required here, because a birth date alone is enough for a command.
    // line.command is set whenever the command is not none.
    if (!program && !values.birth && !values.person) return std::string(line.command->name) + " needs --birth (or --person)";
    if (values.command == batch_command::compat && !values.with && !values.with_person)
        return "compat needs --with, the second birth date (or --with-person)";
    if (values.command == batch_command::chart) return judge_chart_output(line, values);
    return "";
}

// A people command's name and flags; its birth date waits for today.
std::string judge_people(const read_command_line& line, options& values) {
    const typed_options& typed = line.typed;
    people_request& request = values.people;
    if (line.people == nullptr) return people_commands_wanted();
    request.action = line.people->action;
    switch (request.action) {
        case people_action::add:
            // Only the presence of the name is judged, not its content, and the same goes for the
            // birth date below.
            if (!typed.book_name) return "people add needs a NAME";
            if (!typed.birth) return "people add needs --birth DATE";
            request.name = *typed.book_name;
            request.replace = typed.replace;
            return "";
        case people_action::list: request.format = values.format; return "";
        case people_action::remove:
            if (!typed.book_name) return "people remove needs a NAME";
            request.name = *typed.book_name;
            return "";
        case people_action::set_default:
            // Equal flags mean both or neither were given: NAME with --none compares true with
            // true, and a bare "people default" compares false with false. Exactly one of the two
            // passes.
            if (typed.no_default == typed.book_name.has_value()) return "people default wants a NAME or --none";
            // With --none, default_name is left unset, which is how the request says that there is
            // to be no default.
            if (!typed.no_default) request.default_name = *typed.book_name;
            return "";
    }
    return "";
}

// remind: which of its commands, for whom, and when.
std::string judge_remind(const read_command_line& line, options& values) {
    const typed_options& typed = line.typed;
    remind_request& request = values.remind;
    // No further word means telling the days now.
    request.action = line.remind != nullptr ? line.remind->action : remind_action::tell;
    // These values were settled by judge_command_values and judge_language, so this step must run
    // after them; without --days the count is remind's own default of 1.
    request.days = values.days;
    request.min_critical = values.min_critical;
    request.notify = typed.notify;
    request.speaks = values.screen_language;
    // The commands that manage reminders carry the name in the request itself. For telling, it
    // stays only in the general options.
    if (request.action != remind_action::tell) request.person = typed.person;
    if (values.person && values.birth)
        return "--person stands for --birth: give it or --birth, not both";
    // Neither --birth nor --person is demanded: remind with no person named passes this step.
    if (values.name && !values.birth) return "remind takes --name only with --birth: a person of the book has a name";
    if (request.action == remind_action::install) {
        // Looked up in the list of typed options so that a missing --at gets its own message,
        // apart from one that was typed but can't be read.
        if (!contains(line.command_given, option_name(option_id::at))) return "remind install needs --at HH:MM";
        const std::optional<int> at = minute_of_day(typed.at);
        if (!at) return refuse_value(option_id::at, typed.at);
        request.at_minute = *at;
    }
    return "";
}

}  // namespace

// Reports through parsed.error, which is "" on success. After a refusal parsed.values is only
// partly filled, so the error must be looked at before the values are used.
void judge_options(const read_command_line& line, const option_variables& variables, parsed_options& parsed) {
    options& values = parsed.values;
    const typed_options& typed = line.typed;
    // Set before any step runs, because judge_outputs already asks whether a command was given.
    values.command = line.command != nullptr ? line.command->command : batch_command::none;
    values.name = typed.name;
    values.birth = typed.birth;
    values.start = typed.start;
    values.with = typed.with;
    values.with_name = typed.with_name;
    values.person = typed.person;
    values.with_person = typed.with_person;
    values.chart_png_path = typed.chart_png;
    values.show_version = typed.version;

    // Each step judges its values in turn; the first refusal is the one told.
    parsed.error = refuse_extras(line);
    // Each step is skipped once an error stands, so a later refusal can't replace an earlier one.
    if (parsed.error.empty()) parsed.error = refuse_unused(line);
    if (parsed.error.empty()) parsed.error = judge_files_and_today(line, values);
    if (parsed.error.empty()) parsed.error = judge_language(line, variables.language, values);
    if (parsed.error.empty()) parsed.error = judge_outputs(line, variables.picture_limit, values);
    if (parsed.error.empty()) parsed.error = judge_command_values(line, values);
    // The three judges below rely on values the steps above have stored, so none of them runs
    // after a refusal.
    if (!parsed.error.empty()) return;
    if (values.command == batch_command::people)
        parsed.error = judge_people(line, values);
    else if (values.command == batch_command::remind)
        parsed.error = judge_remind(line, values);
    else
        parsed.error = judge_person_needs(line, values);
}
