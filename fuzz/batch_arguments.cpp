// The command line of the program and its commands, two ways (a first
// byte 'V' asks for the second):
// - any arguments (the rest split at zero bytes): parsing never throws or
//   crashes and writes nothing; a date argument that is taken is a real
//   calendar date and reads the same when written back as YYYY-MM-DD or
//   D/M/YYYY; a person the command line is judged to name holds only what
//   the prompts would take (dates from 1800, birth not after today, start
//   not before birth, names of at most 79 characters 32..127); and a
//   refusal is one printable line of reasonable length for standard error,
//   with nothing on standard output;
// - a valid request built from the bytes (a command or the interactive
//   program, its options in any order and either value form, dates in
//   every form the prompts take): it is taken, and holds exactly what was
//   asked.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calendar/date.h"
#include "cli/options.h"
#include "cli/person_arguments.h"
#include "support/fuzz_check.h"

namespace {

constexpr system_date TODAY = {22, 12, 2026};

void check_complete(const date_rec& date, const char* what) {
    date_rec again = {date.day, date.month, date.year, -1, -1};
    FUZZ_CHECK(date_check(again) == 0 && again.yday == date.yday && again.days_left == date.days_left,
               "%s %d/%d/%d", what, date.day, date.month, date.year);
}

bool same_date(const date_rec& a, const date_rec& b) {
    return a.day == b.day && a.month == b.month && a.year == b.year;
}

void check_date_argument(const std::string& text) {
    const std::optional<date_rec> date = parse_date_argument(text);
    if (!date) return;
    check_complete(*date, "date argument");
    char written[32];
    std::snprintf(written, sizeof written, "%d/%d/%d", date->day, date->month, date->year);
    const auto typed = parse_date_argument(written);
    FUZZ_CHECK(typed && same_date(*typed, *date), "'%s' does not read back", written);
    // Five-digit years too: every date the commands print goes back in.
    std::snprintf(written, sizeof written, "%04d-%02d-%02d", date->year, date->month, date->day);
    const auto iso = parse_date_argument(written);
    FUZZ_CHECK(iso && same_date(*iso, *date), "'%s' does not read back", written);
}

void check_name(const line_buffer& name, const char* what) {
    const std::size_t length = strnlen(name, LINE_SIZE);
    FUZZ_CHECK(length <= LINE_MAX_CHARS, "%s not terminated", what);
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        FUZZ_CHECK(c >= 32 && c <= 127, "%s byte %02X", what, c);
    }
}

// ---- What is written while the line is read --------------------------------

// Standard output and error go to a pipe while the command line is read
// and judged: the refusal is the caller's to write, nothing else may be.
class quiet_check {
  public:
    quiet_check() {
        static const int* pipe_ends = [] {
            static int fds[2];
            FUZZ_CHECK(pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0, "no pipe");
            return fds;
        }();
        static const int saved_out = dup(STDOUT_FILENO);
        static const int saved_error = dup(STDERR_FILENO);
        read_end_ = pipe_ends[0];
        saved_out_ = saved_out;
        saved_error_ = saved_error;
        std::fflush(nullptr);
        dup2(pipe_ends[1], STDOUT_FILENO);
        dup2(pipe_ends[1], STDERR_FILENO);
    }
    // Everything back, and what was written.
    std::string finish() {
        std::fflush(nullptr);
        dup2(saved_out_, STDOUT_FILENO);
        dup2(saved_error_, STDERR_FILENO);
        std::string written;
        char buffer[4096];
        ssize_t count;
        while ((count = read(read_end_, buffer, sizeof buffer)) > 0) written.append(buffer, static_cast<std::size_t>(count));
        return written;
    }

  private:
    int read_end_ = -1;
    int saved_out_ = -1;
    int saved_error_ = -1;
};

// A refusal as standard error gets it: one line, every byte printable,
// short enough to read whatever was typed.
void check_refusal_line(const std::string& error, const std::string& command) {
    const std::string line = refusal_line(error, command);
    FUZZ_CHECK(!line.empty() && line.back() == '\n' && line.find('\n') == line.size() - 1, "not one line: %s",
               line.c_str());
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        FUZZ_CHECK(byte >= 0x20 && byte != 0x7F, "byte %02X in the refusal", byte);
    }
    FUZZ_CHECK(line.size() <= 600, "a refusal of %zu bytes", line.size());
}

void check_any_arguments(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments = {"zorvantic"};
    std::string current;
    for (std::size_t i = 0; i < size && arguments.size() < 32; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty() || size == 0) arguments.push_back(current);
    for (std::size_t i = 1; i < arguments.size(); ++i) check_date_argument(arguments[i]);

    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    quiet_check quiet;
    const parsed_options parsed = parse_options(static_cast<int>(argv.size()), argv.data());
    std::string judged_error;
    batch_request request;
    const bool judged = parsed.error.empty() && !parsed.values.show_help && !parsed.values.show_version &&
                        parsed.values.birth;
    if (judged) judged_error = judge_person_arguments(parsed.values, TODAY, request);
    const std::string written = quiet.finish();
    FUZZ_CHECK(written.empty(), "reading the command line wrote '%s'", written.c_str());
    if (!parsed.error.empty()) {
        check_refusal_line(parsed.error, parsed.help_command);
        return;
    }
    if (parsed.values.show_help || parsed.values.show_version) return;
    if (parsed.values.today) {
        date_rec today = {parsed.values.today->day, parsed.values.today->month, parsed.values.today->year, 0, 0};
        FUZZ_CHECK(date_check(today) == 0, "--today taken as %d/%d/%d", today.day, today.month, today.year);
    }
    if (!judged) return;
    if (!judged_error.empty()) {
        check_refusal_line(judged_error, parsed.help_command);
        return;
    }
    check_complete(request.birth, "birth");
    check_complete(request.start, "start");
    const date_rec today = {TODAY.day, TODAY.month, TODAY.year, 0, 0};
    FUZZ_CHECK(!date_after(request.birth, today), "birth after today");
    FUZZ_CHECK(!date_after(request.birth, request.start), "start before birth");
    if (request.has_second) check_complete(request.second_birth, "second birth");
    check_name(request.name, "name");
    check_name(request.second_name, "second name");
    FUZZ_CHECK(request.min_critical >= 1 && request.min_critical <= 3, "--min %d", request.min_critical);
    FUZZ_CHECK(request.days >= 0, "--days %lld", static_cast<long long>(request.days));
}

// ---- Valid requests -----------------------------------------------------------

// The fuzzer's bytes as a source of choices; zeros once they run out.
struct choices {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    unsigned next() { return at < size ? data[at++] : 0; }
    unsigned below(unsigned count) { return next() % count; }
    unsigned wide_below(unsigned count) { return ((next() << 8) | next()) % count; }
};

struct plain_date {
    int day, month, year;
};

int month_length(int month, int year) {
    constexpr int LENGTHS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return LENGTHS[month - 1] + (month == 2 && leap ? 1 : 0);
}

plain_date some_date(choices& pick, int first_year, int last_year) {
    plain_date date;
    date.year = first_year + static_cast<int>(pick.wide_below(static_cast<unsigned>(last_year - first_year + 1)));
    date.month = 1 + static_cast<int>(pick.below(12));
    date.day = 1 + static_cast<int>(pick.below(static_cast<unsigned>(month_length(date.month, date.year))));
    return date;
}

// The date in one of the forms every date option takes.
std::string written_date(choices& pick, const plain_date& date) {
    char text[32];
    const unsigned form = pick.below(3);
    if (form == 0)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    else if (form == 1 && date.year >= 1900 && date.year <= 1999)
        std::snprintf(text, sizeof text, "%d/%d/%02d", date.day, date.month, date.year - 1900);
    else
        std::snprintf(text, sizeof text, "%d/%d/%d", date.day, date.month, date.year);
    return text;
}

std::string some_name(choices& pick) {
    std::string name;
    const unsigned length = 1 + pick.below(LINE_MAX_CHARS);
    for (unsigned i = 0; i < length; ++i) name += static_cast<char>(32 + pick.below(96));
    return name;
}

struct request_asked {
    batch_command command = batch_command::none;
    plain_date birth = {}, start = {}, with = {};
    bool has_start = false, has_with = false;
    std::string name, with_name;
    bool has_name = false;
    std::int64_t days = -1;
    int min = 0;
    output_format format = output_format::text;
};

struct command_shape {
    const char* name;
    batch_command command;
    bool start, days, min, name_option, with, with_name, png;
    std::vector<std::pair<const char*, output_format>> formats;
};

const command_shape SHAPES[] = {
    {"critical", batch_command::critical, true, true, true, true, false, false, false,
     {{"text", output_format::text}, {"csv", output_format::csv}, {"json", output_format::json}, {"ics", output_format::ics}}},
    {"triple", batch_command::triple, true, false, false, false, false, false, false,
     {{"text", output_format::text}, {"json", output_format::json}}},
    {"values", batch_command::values, true, true, false, false, false, false, false,
     {{"text", output_format::text}, {"csv", output_format::csv}, {"json", output_format::json}}},
    {"compat", batch_command::compat, false, false, false, false, true, false, false,
     {{"text", output_format::text}, {"json", output_format::json}}},
    {"chart", batch_command::chart, true, false, false, true, true, true, true, {}},
    {nullptr, batch_command::none, true, false, false, true, false, false, false, {}},
};

void check_valid_request(const std::uint8_t* data, std::size_t size) {
    choices pick{data, size};
    const command_shape& shape = SHAPES[pick.below(6)];
    request_asked asked;
    asked.command = shape.command;
    std::vector<std::pair<std::string, std::string>> options;  // name, value ("" for none)
    asked.birth = some_date(pick, 1800, TODAY.year - 1);
    options.push_back({"--birth", written_date(pick, asked.birth)});
    if (shape.start && pick.below(2) == 0) {
        asked.has_start = true;
        asked.start = some_date(pick, asked.birth.year + 1, 32767);
        options.push_back({"--start", written_date(pick, asked.start)});
    }
    // The interactive program is given its start-up answers: a name is needed.
    if (shape.command == batch_command::none || (shape.name_option && pick.below(2) == 0)) {
        asked.has_name = true;
        asked.name = some_name(pick);
        options.push_back({"--name", asked.name});
    }
    // compat always needs the second person; chart needs one for its names,
    // which belong to the compatibility chart.
    const bool with_needed =
        shape.command == batch_command::compat || (shape.command == batch_command::chart && asked.has_name);
    if (shape.with && (with_needed || pick.below(2) == 0)) {
        asked.has_with = true;
        asked.with = some_date(pick, 1800, 32767);
        options.push_back({"--with", written_date(pick, asked.with)});
        if (shape.with_name && pick.below(2) == 0) {
            asked.with_name = some_name(pick);
            options.push_back({"--with-name", asked.with_name});
        }
    }
    if (shape.days && pick.below(2) == 0) {
        asked.days = static_cast<std::int64_t>(pick.wide_below(100000));
        options.push_back({"--days", std::to_string(asked.days)});
    }
    if (shape.min && pick.below(2) == 0) {
        asked.min = 1 + static_cast<int>(pick.below(3));
        options.push_back({"--min", std::to_string(asked.min)});
    }
    if (!shape.formats.empty() && pick.below(2) == 0) {
        const auto& [format_name, format] = shape.formats[pick.below(static_cast<unsigned>(shape.formats.size()))];
        asked.format = format;
        options.push_back({"--format", format_name});
    }
    if (shape.png) options.push_back({"--png", "chart.png"});
    // Any order.
    for (std::size_t i = options.size(); i > 1; --i) std::swap(options[i - 1], options[pick.below(static_cast<unsigned>(i))]);

    std::vector<std::string> arguments = {"zorvantic"};
    if (shape.name != nullptr) arguments.push_back(shape.name);
    for (const auto& [option, value] : options) {
        // A value that starts with '-' would read as an option on its own.
        if (pick.below(2) == 0 || value.empty() || value[0] == '-') {
            arguments.push_back(option + "=" + value);
        } else {
            arguments.push_back(option);
            arguments.push_back(value);
        }
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::string line;
    for (const std::string& argument : arguments) line += " [" + argument + "]";

    const parsed_options parsed = parse_options(static_cast<int>(argv.size()), argv.data());
    FUZZ_CHECK(parsed.error.empty(), "refused:%s\n  %s", line.c_str(), parsed.error.c_str());
    FUZZ_CHECK(parsed.values.command == asked.command, "another command:%s", line.c_str());
    batch_request request;
    const std::string judged = judge_person_arguments(parsed.values, TODAY, request);
    FUZZ_CHECK(judged.empty(), "refused:%s\n  %s", line.c_str(), judged.c_str());
    const auto same = [](const date_rec& got, const plain_date& wanted) {
        return got.day == wanted.day && got.month == wanted.month && got.year == wanted.year;
    };
    FUZZ_CHECK(same(request.birth, asked.birth), "birth %d/%d/%d:%s", request.birth.day, request.birth.month,
               request.birth.year, line.c_str());
    const plain_date start = asked.has_start ? asked.start : plain_date{TODAY.day, TODAY.month, TODAY.year};
    FUZZ_CHECK(same(request.start, start), "start %d/%d/%d:%s", request.start.day, request.start.month,
               request.start.year, line.c_str());
    FUZZ_CHECK(request.has_second == asked.has_with, "second person:%s", line.c_str());
    if (asked.has_with)
        FUZZ_CHECK(same(request.second_birth, asked.with), "second birth:%s", line.c_str());
    if (asked.has_name) FUZZ_CHECK(asked.name == request.name, "name '%s':%s", request.name, line.c_str());
    if (!asked.with_name.empty())
        FUZZ_CHECK(asked.with_name == request.second_name, "second name '%s':%s", request.second_name, line.c_str());
    if (asked.days >= 0) FUZZ_CHECK(request.days == asked.days, "--days %lld:%s", static_cast<long long>(request.days), line.c_str());
    if (asked.min > 0) FUZZ_CHECK(request.min_critical == asked.min, "--min %d:%s", request.min_critical, line.c_str());
    FUZZ_CHECK(request.format == asked.format, "--format:%s", line.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // A first byte 'V' asks for a valid request; anything else is arguments.
    if (data[0] == 'V')
        check_valid_request(data + 1, size - 1);
    else
        check_any_arguments(data, size);
    return 0;
}
