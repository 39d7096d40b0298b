// The people book's reader on any bytes, as a hand-edited file may hold
// them: a refusal names a line of the text and leaves no half book; a book
// it takes holds only names the book may hold, once each, and a default
// among its people; written out it reads back the same and writes the same
// text again; and no edit (adding, replacing, removing, the default set or
// taken away) ever makes a book that does not read.
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/iso_date.h"
#include "book/book.h"
#include "support/fuzz_check.h"

namespace {

bool same_people(const people_book& a, const people_book& b) {
    const auto left = people_of(a);
    const auto right = people_of(b);
    if (left.size() != right.size() || default_name(a) != default_name(b)) return false;
    for (std::size_t i = 0; i < left.size(); ++i)
        if (left[i].name != right[i].name || left[i].birth.day != right[i].birth.day ||
            left[i].birth.month != right[i].birth.month || left[i].birth.year != right[i].birth.year)
            return false;
    return true;
}

// The text of a book must read whole, and as the same people.
void check_reads_back(const people_book& book, const char* after) {
    const std::string text = book_text(book);
    people_book again;
    const auto fault = parse_book(text, again);
    FUZZ_CHECK(!fault, "after %s the book does not read: line %zu: %s", after, fault ? fault->line : 0,
               fault ? fault->what.c_str() : "");
    FUZZ_CHECK(same_people(book, again), "after %s the book reads back as other people", after);
    FUZZ_CHECK(book_text(again) == text, "after %s the text is not written the same again", after);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // After the last line end: a name to edit the book with; before it, the
    // book.
    const std::size_t split = input.rfind('\n');
    const std::string_view text = split == std::string_view::npos ? input : input.substr(0, split + 1);
    const std::string name(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));

    people_book book;
    const auto fault = parse_book(text, book);
    if (fault) {
        std::size_t lines = 0;
        for (const char c : text) lines += c == '\n';
        if (!text.empty() && text.back() != '\n') ++lines;
        FUZZ_CHECK(fault->line >= 1 && fault->line <= lines, "fault on line %zu of %zu", fault->line, lines);
        FUZZ_CHECK(!fault->what.empty(), "a fault that says nothing");
        FUZZ_CHECK(book.lines.empty(), "half a book left after a fault");
        return 0;
    }
    const auto people = people_of(book);
    for (std::size_t i = 0; i < people.size(); ++i) {
        FUZZ_CHECK(name_fault(people[i].name).empty(), "a name taken that the book refuses");
        for (std::size_t j = 0; j < i; ++j) FUZZ_CHECK(people[i].name != people[j].name, "a name taken twice");
    }
    if (const auto chosen = default_name(book)) FUZZ_CHECK(find_person(book, *chosen), "a default who is nobody");
    check_reads_back(book, "reading");

    people_book edited = book;
    const std::string refused = add_person(edited, {name, *iso_date("1900-01-01")}, size % 2 == 0);
    FUZZ_CHECK(refused.empty() == (name_fault(name).empty() && (size % 2 == 0 || !find_person(book, name))),
               "adding '%s' refused wrongly: %s", name.c_str(), refused.c_str());
    check_reads_back(edited, "adding");
    set_default(edited, name);
    check_reads_back(edited, "setting the default");
    bool was_default = false;
    remove_person(edited, name, was_default);
    check_reads_back(edited, "removing");
    FUZZ_CHECK(!find_person(edited, name), "'%s' is still there", name.c_str());
    set_default(edited, std::nullopt);
    check_reads_back(edited, "taking the default away");
    return 0;
}
