#include "book/book.h"

#include <algorithm>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

#include "book/name_text.h"
#include "calendar/iso_date.h"
#include "console/cp866.h"

namespace {

constexpr const char* BOOK_HEADER =
    "# The zorvantic people book: one person a line, the birth date as\n"
    "# YYYY-MM-DD, blanks, then the name (any letters; used as it stands).\n"
    "# \"default NAME\" names the person the program starts with.\n"
    "# Lines starting with # and blank lines are kept as they are.\n";

constexpr std::string_view DEFAULT_WORD = "default";

bool blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Whether the word has a date's shape, whatever its numbers (a five-digit
// year written with a 0 in front too): then a wrong number is a date out of
// range, not a line of some other kind.
bool date_shaped(std::string_view word) {
    return iso_date_numbers(word) || (word.size() == 11 && word[0] == '0' && iso_date_numbers(word.substr(1)));
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::optional<book_fault> parse_line(std::string_view raw, std::size_t number, book_line& line) {
    const std::string_view text = trimmed(raw);
    line = {};
    if (text.empty() || text.front() == '#') {
        line.text = std::string(raw);
        return std::nullopt;
    }
    const std::size_t word_end = std::min(text.size(), text.find_first_of(" \t"));
    const std::string_view word = text.substr(0, word_end);
    const std::string_view rest = trimmed(text.substr(word_end));
    if (word == DEFAULT_WORD) {
        if (rest.empty()) return book_fault{number, "'default' names nobody"};
        if (std::string fault = name_fault(rest); !fault.empty()) return book_fault{number, fault};
        line.what = book_line::kind::default_person;
        line.name = std::string(rest);
        return std::nullopt;
    }
    const auto birth = iso_date(word);
    if (!birth && !date_shaped(word))
        return book_fault{number, "not a line of the book: a person is 'YYYY-MM-DD NAME', the default 'default NAME', "
                                  "a comment starts with #"};
    if (!birth) return book_fault{number, "the date " + quoted(word) + " is no day from 1800-01-01 to 32767-12-31"};
    if (rest.empty()) return book_fault{number, "the date " + quoted(word) + " has no name after it"};
    if (std::string fault = name_fault(rest); !fault.empty()) return book_fault{number, fault};
    line.what = book_line::kind::person;
    line.person = {std::string(rest), *birth};
    return std::nullopt;
}

std::optional<book_fault> check_whole(const people_book& book) {
    std::size_t default_line = 0;
    // Each name by its NFC form with its line, sorted: a name twice stands
    // side by side. An ASCII name is its own NFC form and is taken where it
    // stands; the others' forms are kept beside, in a list that never moves
    // them. No node is made a name, as a hash table would.
    std::vector<std::pair<std::string_view, std::size_t>> names;
    names.reserve(book.lines.size());
    std::deque<std::string> composed;
    for (std::size_t i = 0; i < book.lines.size(); ++i) {
        const book_line& line = book.lines[i];
        if (line.what == book_line::kind::person) {
            std::string_view key = line.person.name;
            if (!is_ascii(key)) key = composed.emplace_back(nfc(key));
            names.emplace_back(key, i + 1);
        }
    }
    // The first line, in the book's order, that holds a name seen before.
    std::sort(names.begin(), names.end());
    std::size_t twice_line = 0, first_of_twice = 0;
    // A name's entries stand together, the first of them where it stands first.
    std::size_t group = 0;
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (names[i].first != names[group].first) {
            group = i;
        } else if (twice_line == 0 || names[i].second < twice_line) {
            twice_line = names[i].second;
            first_of_twice = names[group].second;
        }
    }
    // The faults in the book's order: the first told.
    for (std::size_t i = 0; i < book.lines.size(); ++i) {
        if (twice_line == i + 1)
            return book_fault{i + 1, quoted(book.lines[i].person.name) + " is in the book twice (first on line " +
                                         std::to_string(first_of_twice) + ")"};
        if (book.lines[i].what != book_line::kind::default_person) continue;
        if (default_line != 0)
            return book_fault{i + 1, "a second default (the first is on line " + std::to_string(default_line) + ")"};
        default_line = i + 1;
    }
    if (default_line != 0) {
        const std::string& name = book.lines[default_line - 1].name;
        if (find_person(book, name) == nullptr)
            return book_fault{default_line, "the default " + quoted(name) + " is no person of the book"};
    }
    return std::nullopt;
}

// Names are one name when their NFC forms are: the book keeps and the user
// types them in either.
book_line* person_line(people_book& book, std::string_view name) {
    const std::string wanted = nfc(name);
    for (book_line& line : book.lines)
        if (line.what == book_line::kind::person && nfc(line.person.name) == wanted) return &line;
    return nullptr;
}

}  // namespace

std::string name_fault(std::string_view name) {
    if (name.empty()) return "a name must not be empty";
    if (name.size() > NAME_MAX_BYTES) return "a name takes at most " + std::to_string(NAME_MAX_BYTES) + " bytes";
    if (blank(name.front()) || blank(name.back())) return "a name must not start or end with a blank";
    for (std::size_t i = 0; i < name.size();) {
        const char32_t c = cp866::decode_utf8(name.data(), name.size(), i);
        if (c == cp866::NOT_UTF8) return "a name must be UTF-8";
        // Tabs, line ends and the other controls would break the line, or
        // act on a terminal that lists the book; a direction mark would
        // turn the text after the name around.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029)
            return "a name must not hold control characters";
        if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C)
            return "a name must not hold direction marks";
    }
    // Characters that show as nothing, or as a blank at an end, would make
    // a name that looks like another one another person.
    return unicode_name_fault(name);
}

std::optional<book_fault> parse_book(std::string_view text, people_book& book) {
    book = {};
    // As some editors save a text: read, and kept when the book is written.
    if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) {
        text.remove_prefix(BYTE_ORDER_MARK.size());
        book.byte_order_mark = true;
    }
    // One place a line, made once: a large book is never moved as it grows.
    book.lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A book saved by an editor that ends lines with CR LF reads the
        // same, and is written back with LF alone (every CR at the end
        // goes, so the text written reads back as itself).
        while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        ++number;
        book_line line;
        if (auto fault = parse_line(raw, number, line)) {
            book = {};
            return fault;
        }
        book.lines.push_back(std::move(line));
    }
    if (auto fault = check_whole(book)) {
        book = {};
        return fault;
    }
    return std::nullopt;
}

std::string book_text(const people_book& book) {
    std::string text = book.byte_order_mark ? std::string(BYTE_ORDER_MARK) : "";
    if (book.lines.empty()) text += BOOK_HEADER;
    for (const book_line& line : book.lines) {
        switch (line.what) {
            case book_line::kind::other: text += line.text; break;
            case book_line::kind::person: text += iso_date_text(line.person.birth) + " " + line.person.name; break;
            case book_line::kind::default_person: text += std::string(DEFAULT_WORD) + " " + line.name; break;
        }
        text += '\n';
    }
    return text;
}

std::vector<book_person> people_of(const people_book& book) {
    std::vector<book_person> people;
    for (const book_line& line : book.lines)
        if (line.what == book_line::kind::person) people.push_back(line.person);
    return people;
}

const book_person* find_person(const people_book& book, std::string_view name) {
    const std::string wanted = nfc(name);
    for (const book_line& line : book.lines)
        if (line.what == book_line::kind::person && nfc(line.person.name) == wanted) return &line.person;
    return nullptr;
}

std::optional<std::string> default_name(const people_book& book) {
    for (const book_line& line : book.lines)
        if (line.what == book_line::kind::default_person) return line.name;
    return std::nullopt;
}

std::string add_person(people_book& book, const book_person& person, bool replace) {
    if (std::string fault = name_fault(person.name); !fault.empty()) return fault;
    if (book_line* line = person_line(book, person.name)) {
        if (!replace)
            return quoted(person.name) + " is in the book already, born " + iso_date_text(line->person.birth) +
                   " (--replace changes the date)";
        line->person.birth = person.birth;
        return "";
    }
    // A new book starts with the lines that say how it is written.
    if (book.lines.empty()) parse_book(BOOK_HEADER, book);
    book_line line;
    line.what = book_line::kind::person;
    line.person = {nfc(person.name), person.birth};
    book.lines.push_back(std::move(line));
    return "";
}

std::string remove_person(people_book& book, std::string_view name, bool& was_default) {
    was_default = false;
    const auto before = book.lines.size();
    const std::string wanted = nfc(name);
    std::erase_if(book.lines, [&](const book_line& line) {
        return line.what == book_line::kind::person && nfc(line.person.name) == wanted;
    });
    if (book.lines.size() == before) return quoted(name) + " is not in the book";
    const auto people = book.lines.size();
    std::erase_if(book.lines, [&](const book_line& line) {
        return line.what == book_line::kind::default_person && nfc(line.name) == wanted;
    });
    was_default = book.lines.size() != people;
    return "";
}

std::string set_default(people_book& book, const std::optional<std::string>& asked) {
    // The default names the person as the book has them.
    std::optional<std::string> name;
    if (asked) {
        const book_person* person = find_person(book, *asked);
        if (person == nullptr) return quoted(*asked) + " is not in the book";
        name = person->name;
    }
    const auto mark = std::find_if(book.lines.begin(), book.lines.end(),
                                   [](const book_line& line) { return line.what == book_line::kind::default_person; });
    if (!name) {
        if (mark != book.lines.end()) book.lines.erase(mark);
    } else if (mark != book.lines.end()) {
        mark->name = *name;
    } else {
        book_line line;
        line.what = book_line::kind::default_person;
        line.name = *name;
        book.lines.push_back(std::move(line));
    }
    return "";
}
