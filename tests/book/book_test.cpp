// The book as text: what a hand-written file may hold, each fault named
// with its line, and edits that keep what the person wrote.
#include "calendar/iso_date.h"
#include "book/book.h"

#include <gtest/gtest.h>

#include "book/book_place.h"
#include "book/nearest_names.h"

namespace {

people_book parsed(const std::string& text) {
    people_book book;
    const auto fault = parse_book(text, book);
    EXPECT_FALSE(fault) << text << " -> line " << fault->line << ": " << fault->what;
    return book;
}

}  // namespace

TEST(PeopleBook, ReadsWhatAPersonWrites) {
    const std::string text =
        "# our family\n"
        "\n"
        "1943-03-09 Ivan\n"
        "  1980-05-01\t\tМария Ивановна  \r\n"
        "32767-12-31 Last One\n"
        "default Мария Ивановна\n"
        "1800-01-01 First";  // no line end after the last line
    const people_book book = parsed(text);
    const auto people = people_of(book);
    ASSERT_EQ(people.size(), 4u);
    EXPECT_EQ(people[1].name, "Мария Ивановна");
    EXPECT_EQ(people[1].birth.day, 1);
    EXPECT_EQ(people[1].birth.month, 5);
    EXPECT_EQ(people[1].birth.year, 1980);
    EXPECT_EQ(people[2].birth.year, 32767);
    EXPECT_EQ(people[3].name, "First");
    EXPECT_EQ(default_name(book), "Мария Ивановна");
    ASSERT_NE(find_person(book, "Ivan"), nullptr);
    EXPECT_EQ(find_person(book, "ivan"), nullptr);
    // Written out again: comments and blank lines as they stood, people
    // and the default in the book's own form, in the same order.
    EXPECT_EQ(book_text(book),
              "# our family\n\n1943-03-09 Ivan\n1980-05-01 Мария Ивановна\n32767-12-31 Last One\n"
              "default Мария Ивановна\n1800-01-01 First\n");
    EXPECT_EQ(book_text(parsed(book_text(book))), book_text(book));
}

TEST(PeopleBook, EachFaultIsNamedWithItsLine) {
    struct fault_case {
        const char* text;
        std::size_t line;
        const char* says;
    };
    const fault_case cases[] = {
        {"1943-03-09 Ivan\nIvan 1943-03-09\n", 2, "not a line of the book"},
        {"1943-03-09\n", 1, "has no name"},
        {"# x\n1799-12-31 Old\n", 2, "'1799-12-31' is no day from 1800-01-01 to 32767-12-31"},
        {"1943-02-29 Leap\n", 1, "is no day"},
        {"32768-01-01 Late\n", 1, "is no day"},
        {"01943-03-09 Zero\n", 1, "is no day"},
        {"1943-3-9 Short\n", 1, "not a line of the book"},
        {"1943-03-09 Ivan\n1950-01-01 Olga\n1960-01-01 Ivan\n", 3, "'Ivan' is in the book twice (first on line 1)"},
        {"1943-03-09 Ivan\ndefault Ivan\ndefault Ivan\n", 3, "a second default (the first is on line 2)"},
        {"1943-03-09 Ivan\ndefault Olga\n", 2, "'Olga' is no person of the book"},
        {"default\n", 1, "names nobody"},
        {"1943-03-09 Iv\x01n\n", 1, "control characters"},
        {"1943-03-09 Iv\xc3n\n", 1, "must be UTF-8"},
        {"1943-03-09 Iv\xc2\x85n\n", 1, "control characters"},
        {"1943-03-09 Ivan\n1950-01-01 \xe2\x80\xae" "aglO\n", 2, "direction marks"},
    };
    for (const fault_case& c : cases) {
        people_book book;
        const auto fault = parse_book(c.text, book);
        ASSERT_TRUE(fault) << c.text;
        EXPECT_EQ(fault->line, c.line) << c.text;
        EXPECT_NE(fault->what.find(c.says), std::string::npos) << c.text << " -> " << fault->what;
        EXPECT_TRUE(book.lines.empty()) << "half a book is never used";
    }
}

TEST(PeopleBook, EditsKeepTheRestOfTheBook) {
    people_book book = parsed("# mine\n1943-03-09 Ivan\n1950-01-01 Olga\ndefault Olga\n");
    const date_rec birth = *iso_date("2001-02-03");

    EXPECT_NE(add_person(book, {"Ivan", birth}, false).find("'Ivan' is in the book already, born 1943-03-09"),
              std::string::npos);
    EXPECT_EQ(add_person(book, {"Ivan", birth}, true), "");
    EXPECT_EQ(add_person(book, {"Пётр", birth}, false), "");
    EXPECT_NE(add_person(book, {" Pad", birth}, false), "");
    EXPECT_NE(add_person(book, {"", birth}, false), "");
    EXPECT_NE(add_person(book, {std::string(NAME_MAX_BYTES + 1, 'x'), birth}, false), "");
    EXPECT_EQ(book_text(book), "# mine\n2001-02-03 Ivan\n1950-01-01 Olga\ndefault Olga\n2001-02-03 Пётр\n");

    bool was_default = true;
    EXPECT_EQ(remove_person(book, "Ivan", was_default), "");
    EXPECT_FALSE(was_default);
    EXPECT_NE(remove_person(book, "Ivan", was_default), "");
    EXPECT_EQ(remove_person(book, "Olga", was_default), "");
    EXPECT_TRUE(was_default) << "the default goes with its person";
    EXPECT_EQ(book_text(book), "# mine\n2001-02-03 Пётр\n");

    EXPECT_NE(set_default(book, std::string("Olga")), "");
    EXPECT_EQ(set_default(book, std::string("Пётр")), "");
    EXPECT_EQ(set_default(book, std::string("Пётр")), "");
    EXPECT_EQ(book_text(book), "# mine\n2001-02-03 Пётр\ndefault Пётр\n");
    EXPECT_EQ(set_default(book, std::nullopt), "");
    EXPECT_EQ(set_default(book, std::nullopt), "");
    EXPECT_EQ(book_text(book), "# mine\n2001-02-03 Пётр\n");
}

TEST(PeopleBook, ANewBookSaysHowItIsWritten) {
    people_book book;
    EXPECT_EQ(add_person(book, {"Ivan", *iso_date("1943-03-09")}, false), "");
    const std::string text = book_text(book);
    EXPECT_EQ(text.rfind("# ", 0), 0u);
    EXPECT_NE(text.find("YYYY-MM-DD"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 16), "1943-03-09 Ivan\n");
    EXPECT_EQ(people_of(parsed(text)).size(), 1u);
}

// What a typed name was probably meant to be, in books of both scripts: the
// name it is but for case alone; names it begins or holds as a word first;
// then slips, near enough and no farther than one step past the closest;
// nothing where no name is near.
TEST(PeopleBook, NearestNamesComeFirst) {
    const std::vector<std::string> family = {"Ivan", "Olga", "Мария", "Ivanna", "Oleg"};
    const std::vector<std::string> mixed = {"Ivan", "Мария Ивановна", "Mary O'Brien"};
    struct nearest_case {
        const std::vector<std::string>* book;
        const char* typed;
        std::size_t most;
        std::vector<std::string> nearest;
    };
    const nearest_case cases[] = {
        {&family, "ivan", 3, {"Ivan"}},
        {&family, "IVANNA", 3, {"Ivanna"}},
        {&family, "Ivann", 3, {"Ivanna", "Ivan"}},
        {&family, "Маря", 1, {"Мария"}},
        {&family, "МАРИ", 3, {"Мария"}},
        {&family, "Olgo", 2, {"Olga"}},
        {&family, "Xyzzy", 3, {}},
        {&mixed, "Mary", 3, {"Mary O'Brien"}},
        {&mixed, "Мария", 3, {"Мария Ивановна"}},
        {&mixed, "ивановна", 3, {"Мария Ивановна"}},
        {&mixed, "O'Brien", 3, {"Mary O'Brien"}},
        {&mixed, "Ivna", 3, {"Ivan"}},
        {&mixed, "Petrov", 3, {}},
    };
    for (const nearest_case& c : cases)
        EXPECT_EQ(nearest_names(*c.book, c.typed, c.most), c.nearest) << c.typed;
    EXPECT_TRUE(nearest_names({}, "Ivan").empty());
}

TEST(PeopleBook, ItsPlaceFollowsTheBaseDirectoryRules) {
    EXPECT_EQ(find_book_place("/data", "/home/u").path, "/data/zorvantic/people.txt");
    EXPECT_EQ(find_book_place(nullptr, "/home/u").path, "/home/u/.local/share/zorvantic/people.txt");
    EXPECT_EQ(find_book_place("", "/home/u").path, "/home/u/.local/share/zorvantic/people.txt");
    EXPECT_EQ(find_book_place("", "/home/u").note, "");
    // A relative value is ignored, and the user is told so.
    const book_place relative = find_book_place("data", "/home/u");
    EXPECT_EQ(relative.path, "/home/u/.local/share/zorvantic/people.txt");
    EXPECT_NE(relative.note.find("XDG_DATA_HOME is not an absolute path ('data')"), std::string::npos);
    const book_place nowhere = find_book_place("data", "home");
    EXPECT_EQ(nowhere.path, "");
    EXPECT_NE(nowhere.error, "");
    EXPECT_EQ(find_book_place(nullptr, nullptr).path, "");
}

// Names that look alike are one name or none: the same text in NFC and
// NFD is one person (found, refused twice, removed and made the default
// either way); characters that show as nothing, noncharacters and Unicode
// blanks at an end are refused, each saying which character and where.
TEST(PeopleBook, NamesThatLookAlikeAreOneNameOrRefused) {
    const std::string composed = "Jos\xc3\xa9";     // é
    const std::string decomposed = "Jose\xcc\x81";  // e and the combining acute
    people_book book = parsed("1943-03-09 " + decomposed + "\n");
    ASSERT_NE(find_person(book, composed), nullptr);
    EXPECT_NE(add_person(book, {composed, {1, 1, 1950, 0, 0}}, false).find("is in the book already"), std::string::npos);
    EXPECT_EQ(set_default(book, composed), "");
    EXPECT_EQ(*default_name(book), decomposed) << "the default names the person as the book has them";
    bool was_default = false;
    EXPECT_EQ(remove_person(book, composed, was_default), "");
    EXPECT_TRUE(was_default);
    EXPECT_TRUE(people_of(book).empty());
    // A name added is kept in NFC.
    EXPECT_EQ(add_person(book, {decomposed, {1, 1, 1950, 0, 0}}, false), "");
    EXPECT_EQ(people_of(book).front().name, composed);

    people_book twice;
    const auto fault = parse_book("1943-03-09 " + composed + "\n1950-01-01 " + decomposed + "\n", twice);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->line, 2u);
    EXPECT_NE(fault->what.find("twice (first on line 1)"), std::string::npos) << fault->what;

    const std::pair<std::string, const char*> refused[] = {
        {"Iv\xe2\x80\x8b" "an", "the zero-width space U+200B, character 3"},
        {"Iv\xe2\x80\x8d" "an", "the zero-width joiner U+200D, character 3"},
        {"\xef\xbb\xbf" "Ivan", "the zero-width no-break space U+FEFF, character 1"},
        {"Iva\xc2\xad" "n", "the soft hyphen U+00AD, character 4"},
        {"\xc2\xa0" "Ivan", "the no-break space U+00A0 at its start"},
        {"Ivan\xc2\xa0", "the no-break space U+00A0 at its end"},
        {"Ivan\xe3\x80\x80", "the blank U+3000 at its end"},
        {"Ivan\xef\xbf\xbf", "the noncharacter U+FFFF, character 5"},
        {"I\xef\xb7\x90van", "the noncharacter U+FDD0, character 2"},
    };
    for (const auto& [name, says] : refused) {
        const std::string fault_text = name_fault(name);
        EXPECT_NE(fault_text.find(says), std::string::npos) << says << " -> '" << fault_text << "'";
    }
    // Blanks inside a name are a name's own.
    EXPECT_EQ(name_fault("Olga\xc2\xa0Petrova"), "");
    EXPECT_EQ(name_fault("Мария Ивановна"), "");
}

// A book saved with a UTF-8 byte-order mark reads as one without, and is
// written back with it.
TEST(PeopleBook, AByteOrderMarkIsReadAndKept) {
    people_book book = parsed("\xef\xbb\xbf# ours\n1943-03-09 Ivan\n");
    ASSERT_NE(find_person(book, "Ivan"), nullptr);
    EXPECT_EQ(add_person(book, {"Olga", {1, 1, 1950, 0, 0}}, false), "");
    EXPECT_EQ(book_text(book), "\xef\xbb\xbf# ours\n1943-03-09 Ivan\n1950-01-01 Olga\n");
    EXPECT_EQ(book_text(parsed("1943-03-09 Ivan\n")), "1943-03-09 Ivan\n") << "and none is added";
}

TEST(PeopleBook, NearestNamesIgnoreTheCaseOfEveryScript) {
    const std::vector<std::string> names = {"Ivan", "Мария", "Olga"};
    EXPECT_EQ(nearest_names(names, "МАРИЯ", 1), (std::vector<std::string>{"Мария"}));
    EXPECT_EQ(nearest_names(names, "мария", 1), (std::vector<std::string>{"Мария"}));
}
