// The date prompt on answers built from the fuzzer's bytes, the last of
// which is always a date the prompt must take. Checked against the rules as
// written down here, apart from the prompt's code:
// - the prompt returns exactly the first acceptable answer, with its
//   derived fields right, having read no key beyond it;
// - after each earlier answer, row 23 shows the refusal the rules give it:
//   a line that is not three numbers D/M/Y is incomplete (or today, at a
//   prompt where an empty line means today), a number past 16 bits or a day
//   that is not in the calendar from 1800 on is invalid (a year below 100
//   means 19YY), and a date after today or before the birth date, where the
//   prompt forbids it, gets the prompt's own refusal;
// - while it asks, nothing is written outside its own row (and the row a
//   long answer wraps into) and the message row.
// Input: the first byte picks the prompt, today and the birth date; then
// answers separated by line feeds, each byte below 8 a Backspace, every
// other one a typed character (printable ASCII itself, the rest folded into
// 32..126).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calendar/date.h"
#include "console/screen_model.h"
#include "dialog/date_prompt.h"
#include "keys/pc_keys.h"
#include "machine/machine.h"
#include "support/fuzz_check.h"
#include "support/fuzz_console.h"
#include "texts/screen_texts.h"

namespace {

constexpr std::int16_t MESSAGE_ROW = 23;
constexpr std::size_t MOST_ANSWER_KEYS = 60;  // a typed line never fills the buffer
constexpr int MOST_ANSWERS = 12;

const date_prompt_settings* const PROMPTS[5] = {&STARTUP_BIRTH_PROMPT, &STARTUP_START_PROMPT, &NEW_START_PROMPT,
                                                &NEW_BIRTH_PROMPT, &SECOND_BIRTH_PROMPT};
constexpr system_date TODAYS[4] = {{1, 1, 1800}, {29, 2, 2000}, {22, 12, 2026}, {31, 12, 9999}};
constexpr date_rec BIRTHS[4] = {{1, 1, 1800, 0, 0}, {29, 2, 1996, 0, 0}, {9, 3, 1943, 0, 0}, {31, 12, 32767, 0, 0}};

void check_only_prompt_rows_written(const screen_model& screen, std::int16_t prompt_row) {
    for (int row = 0; row < TEXT_ROWS; ++row) {
        if (row == prompt_row || row == prompt_row + 1 || row == MESSAGE_ROW) continue;
        for (int column = 0; column < TEXT_COLUMNS; ++column)
            FUZZ_CHECK(screen.chars[row][column] == ' ' && screen.attrs[row][column] == BLANK_ATTRIBUTE,
                       "row %d column %d written", row, column);
    }
}

// ---- The rules, written down apart from the prompt ---------------------------

struct plain_date {
    long day, month, year;
};

bool leap(long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool in_calendar(const plain_date& date) {
    constexpr long MONTH_DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (date.year < 1800 || date.year > 32767 || date.month < 1 || date.month > 12 || date.day < 1) return false;
    const long days = MONTH_DAYS[date.month - 1] + (date.month == 2 && leap(date.year) ? 1 : 0);
    return date.day <= days;
}

bool later(const plain_date& a, const plain_date& b) {
    if (a.year != b.year) return a.year > b.year;
    if (a.month != b.month) return a.month > b.month;
    return a.day > b.day;
}

enum class verdict { taken, incomplete, invalid, extra };

struct judged {
    verdict outcome;
    plain_date date;
};

judged judge_by_the_rules(const std::string& line, const date_prompt_settings& settings, const plain_date& today,
                          const plain_date& birth) {
    long numbers[3] = {0, 0, 0};
    // "%ld" reads blanks, a sign and digits as the prompt does, and
    // saturates a longer number, which is then past 16 bits all the same.
    int count = std::sscanf(line.c_str(), "%ld/%ld/%ld", &numbers[0], &numbers[1], &numbers[2]);
    if (count == EOF) count = settings.empty_means_today ? 0 : EOF;
    plain_date date = today;
    if (!(settings.empty_means_today && count == 0)) {
        if (count != 3) return {verdict::incomplete, {}};
        for (const long number : numbers)
            if (number < -32768 || number > 32767) return {verdict::invalid, {}};
        date = {numbers[0], numbers[1], numbers[2] < 100 ? numbers[2] + 1900 : numbers[2]};
    }
    if (!in_calendar(date)) return {verdict::invalid, {}};
    if (settings.extra_test == extra_date_test::not_after_today && later(date, today)) return {verdict::extra, {}};
    if (settings.extra_test == extra_date_test::not_before_birth && later(birth, date)) return {verdict::extra, {}};
    return {verdict::taken, date};
}

// The message a refusal shows, as the prompt formats it with the line.
std::string refusal_text(verdict outcome, const date_prompt_settings& settings, const std::string& line,
                         language in) {
    const text_id id = outcome == verdict::incomplete ? settings.incomplete_format
                       : outcome == verdict::invalid  ? settings.invalid_format
                                                      : settings.extra_format;
    char message[LINE_SIZE];
    std::snprintf(message, sizeof message, text_in(id, in), line.c_str());
    return message;
}

// ---- The answers -----------------------------------------------------------

struct answer {
    std::vector<key_press> keys;  // Enter last
    std::string line;             // what the keys leave typed
};

answer answer_from(const std::uint8_t* bytes, std::size_t count) {
    answer typed;
    for (std::size_t i = 0; i < count && typed.keys.size() < MOST_ANSWER_KEYS; ++i) {
        if (bytes[i] < 8) {
            typed.keys.push_back(pc_keys::BACKSPACE);
            if (!typed.line.empty()) typed.line.pop_back();
        } else {
            // Printable ASCII is itself, so a seed reads as what is typed.
            const char c = static_cast<char>(bytes[i] >= 32 && bytes[i] <= 126 ? bytes[i] : 32 + bytes[i] % 95);
            typed.keys.push_back(pc_keys::for_ascii(c));
            typed.line += c;
        }
    }
    typed.keys.push_back(pc_keys::ENTER);
    return typed;
}

answer typed_line(const std::string& line) {
    answer typed;
    for (const char c : line) typed.keys.push_back(pc_keys::for_ascii(c));
    typed.keys.push_back(pc_keys::ENTER);
    typed.line = line;
    return typed;
}

// A date every prompt of this input takes: today where the prompt wants
// nothing after it, the birth date where nothing before it, either else.
std::string always_taken(const date_prompt_settings& settings, const plain_date& today, const plain_date& birth) {
    const plain_date& date = settings.extra_test == extra_date_test::not_after_today ? today : birth;
    return std::to_string(date.day) + "/" + std::to_string(date.month) + "/" + std::to_string(date.year);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const date_prompt_settings& settings = *PROMPTS[data[0] % 5];
    const system_date today = TODAYS[(data[0] / 5) % 4];
    machine m;
    m.person.birth = BIRTHS[(data[0] / 20) % 4];
    FUZZ_CHECK(date_check(m.person.birth) == 0, "birth");
    const plain_date today_date = {today.day, today.month, today.year};
    const plain_date birth_date = {m.person.birth.day, m.person.birth.month, m.person.birth.year};

    std::vector<answer> answers;
    std::size_t start = 1;
    while (start < size && answers.size() < MOST_ANSWERS) {
        const void* found = std::memchr(data + start, '\n', size - start);
        const std::size_t end = found != nullptr ? static_cast<const std::uint8_t*>(found) - data : size;
        answers.push_back(answer_from(data + start, end - start));
        start = end + 1;
    }
    answers.push_back(typed_line(always_taken(settings, today_date, birth_date)));

    // What the rules say of each answer: the first taken ends the asking.
    std::vector<judged> verdicts;
    for (const answer& a : answers) {
        verdicts.push_back(judge_by_the_rules(a.line, settings, today_date, birth_date));
        if (verdicts.back().outcome == verdict::taken) break;
    }
    FUZZ_CHECK(verdicts.back().outcome == verdict::taken, "the rules refuse the last answer '%s'",
               answers[verdicts.size() - 1].line.c_str());

    std::vector<key_press> keys;
    std::vector<std::size_t> answer_ends;  // the wait just after each answer's Enter
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        keys.insert(keys.end(), answers[i].keys.begin(), answers[i].keys.end());
        answer_ends.push_back(keys.size());
    }
    std::size_t wait = 0;
    fuzz_console console(m, keys, today, [&](const screen_model& screen) {
        check_screen_is_printable(screen);
        check_only_prompt_rows_written(screen, settings.row);
        // The first wait after a refused answer shows its refusal.
        for (std::size_t i = 0; i + 1 < verdicts.size(); ++i) {
            if (answer_ends[i] != wait) continue;
            const std::string expected = refusal_text(verdicts[i].outcome, settings, answers[i].line, m.speaks);
            const std::string shown(reinterpret_cast<const char*>(screen.chars[MESSAGE_ROW]), TEXT_COLUMNS);
            FUZZ_CHECK(shown.find(expected.substr(0, TEXT_COLUMNS)) != std::string::npos,
                       "answer %zu '%s': row 23 shows '%s', not '%s'", i, answers[i].line.c_str(), shown.c_str(),
                       expected.c_str());
        }
        ++wait;
    });
    date_rec got{};
    const bool returned = run_until_keys_run_out([&] { got = ask_date(m, 0, settings, m.person.birth); });
    FUZZ_CHECK(returned, "answer '%s' refused, which the rules take", answers[verdicts.size() - 1].line.c_str());
    FUZZ_CHECK(console.waits() == keys.size(), "took answer %zu of %zu, which the rules refuse",
               console.waits() == 0 ? 0 : console.waits(), verdicts.size());

    const plain_date& expected = verdicts.back().date;
    FUZZ_CHECK(got.day == expected.day && got.month == expected.month && got.year == expected.year,
               "%d/%d/%d taken, not %ld/%ld/%ld", got.day, got.month, got.year, expected.day, expected.month,
               expected.year);
    date_rec again = {got.day, got.month, got.year, -1, -1};
    FUZZ_CHECK(date_check(again) == 0, "%d/%d/%d accepted", got.day, got.month, got.year);
    FUZZ_CHECK(again.yday == got.yday && again.days_left == got.days_left, "derived fields %d %d, not %d %d",
               got.yday, got.days_left, again.yday, again.days_left);
    return 0;
}
