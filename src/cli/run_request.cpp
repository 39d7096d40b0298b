/*
 * Turns parsed options into one request variant, or into the reason nothing should run. The people
 * and remind commands branch off to judges of their own. Every other command line first takes its
 * people from the book, because the judging of names and dates uses what was found there, and then
 * ends as a screenless request or as start-up answers. A failing step returns with no request set.
 */
#include "cli/run_request.h"

#include <cstring>

#include "cli/book_people.h"
#include "cli/people_command.h"
#include "cli/person_arguments.h"
#include "cli/remind_command.h"

judged_run judge_run(const options& given, system_date today, const book_place& place) {
    judged_run judged;
    if (given.command == batch_command::people) {
        // The people commands tell of the book's place themselves.
        people_request request = given.people;
        judged.refusal = judge_people_arguments(given, today, request);
        if (judged.refusal.empty()) judged.request = request;
        return judged;
    }
    if (given.command == batch_command::remind) {
        remind_request request = given.remind;
        if (given.person) judged.note = place.note;
        judged.refusal = judge_remind_people(given, today, place, request, judged.book_error);
        // Either text withholds the request, while the note alone does not.
        if (judged.refusal.empty() && judged.book_error.empty()) judged.request = request;
        return judged;
    }
    // The book is read only when a person of it is named, or for the
    // program's default person: without a book nothing changes.
    if (given.person || given.with_person) judged.note = place.note;
    book_people found;
    judged.book_error = take_book_people(given, place, found);
    if (!judged.book_error.empty()) return judged;

    batch_request request;
    // A birth date from either source counts; with neither and no command, judging is skipped and
    // the answers stay unset.
    const bool answers_given = given.birth || found.first_birth;
    if (given.command != batch_command::none || answers_given) {
        judged.refusal = judge_person_arguments(given, today, request, found);
        if (judged.refusal.empty()) judged.refusal = name_book_people(found, given.command, request);
        if (!judged.refusal.empty()) return judged;
    }
    request.speaks = given.screen_language;
    if (given.command != batch_command::none) {
        judged.request = request;
        return judged;
    }
    program_request program;
    if (answers_given) {
        startup_answers answers = {};
        // The size is the destination's, so request.name must be at least that long.
        std::memcpy(answers.name, request.name, sizeof answers.name);
        answers.birth = request.birth;
        answers.start = request.start;
        program.answers = answers;
    }
    judged.request = program;
    return judged;
}
