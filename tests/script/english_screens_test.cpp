// Every screen of the program in English, driven through the real binary
// with a key file and read back from its dump beside the same screen in
// Russian: no Cyrillic left, every text on the row of its Russian
// counterpart and starting where it starts (or centred where it is
// centred), nothing reaching column 79 that the Russian screen does not.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/font.h"
#include "pictures/png_read_back.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

constexpr int ROWS = 25;
constexpr int COLUMNS = 80;

// A dump read back: its mode line, 25 rows of 80 glyphs, 25 rows of
// attributes (two hex digits a cell).
struct screen_dump {
    std::string mode;
    std::vector<std::vector<std::string>> glyphs;
    std::vector<std::string> attributes;

    bool blank(int row, int column) const { return glyphs[row][column] == " "; }
    // Column of the leftmost glyph that is not a space, or -1 on an empty row; expect_same_layout
    // tells text rows from empty ones by that sign.
    int first(int row) const {
        for (int c = 0; c < COLUMNS; ++c)
            if (!blank(row, c)) return c;
        return -1;
    }
    int last(int row) const {
        for (int c = COLUMNS - 1; c >= 0; --c)
            if (!blank(row, c)) return c;
        return -1;
    }
    std::string text(int row) const {
        std::string out;
        for (const std::string& glyph : glyphs[row]) out += glyph;
        return out;
    }
    std::string all_text() const {
        std::string out;
        for (int row = 0; row < ROWS; ++row) out += text(row) + "\n";
        return out;
    }
};

// Relies on the order of the dump: mode, glyph rows, attribute rows. Missing glyph rows are padded
// with spaces so that the row helpers can index all 25, while missing attribute rows are left out
// and show in attributes.size().
screen_dump read_dump(const fs::path& path) {
    screen_dump dump;
    std::istringstream lines(read_file_text(path));
    std::getline(lines, dump.mode);
    std::string line;
    for (int row = 0; row < ROWS && std::getline(lines, line); ++row) dump.glyphs.push_back(dump_line_glyphs(line));
    for (int row = 0; row < ROWS && std::getline(lines, line); ++row) dump.attributes.push_back(line);
    dump.glyphs.resize(ROWS, std::vector<std::string>(COLUMNS, " "));
    return dump;
}

// Any letter of the Cyrillic block (U+0400..U+04FF) in UTF-8.
bool has_cyrillic(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0xD0 && byte <= 0xD3) return true;
    }
    return false;
}

// Answers the three opening prompts, name, date of birth and start date, and so leaves the program
// at its menu. Dates are typed day first: 1/3/90 is 1 March.
constexpr const char* DIALOG = "Ivan\n1/1/90\n1/3/90\n";

enum class compared {
    every_row,    // each text row of one is a text row of the other
    footer_only,  // the help's pages: the text differs, the footer stands alike
};

struct screen_case {
    const char* what;
    std::string keys;
    compared rows;
    bool same_attributes;  // every text as long as the Russian one: bars and colours alike
    int status;            // 3: the keys ran out on the screen; 0: the exit
};

// Each case is a fresh run of the program, so its keys replay the whole way to the screen. In the
// help each space turns one page: none after the entry leaves page 1, three reach the last page.
// The year 2030 counts as the future because run() sets today to 2026-12-22.
const screen_case SCREENS[] = {
    {"name prompt", "", compared::every_row, false, 3},
    {"birth prompt", "Ivan\n", compared::every_row, false, 3},
    {"birth date incomplete", "Ivan\n1/1\n", compared::every_row, false, 3},
    {"birth date invalid", "Ivan\n31/2/90\n", compared::every_row, false, 3},
    {"birth date after today", "Ivan\n1/1/2030\n", compared::every_row, false, 3},
    {"start prompt", "Ivan\n1/1/90\n", compared::every_row, false, 3},
    {"start date incomplete", "Ivan\n1/1/90\n1/1\n", compared::every_row, false, 3},
    {"start date invalid", "Ivan\n1/1/90\n40/1/90\n", compared::every_row, false, 3},
    {"start date before birth", "Ivan\n1/1/90\n1/1/89\n", compared::every_row, false, 3},
    {"menu", DIALOG, compared::every_row, true, 3},
    {"menu, entry 6 highlighted", std::string(DIALOG) + "{Down}{Down}{Down}{Down}{Down}", compared::every_row, true, 3},
    {"entry 1, chart", std::string(DIALOG) + "1\n", compared::every_row, false, 3},
    {"entry 2, critical days", std::string(DIALOG) + "2\n", compared::every_row, false, 3},
    {"entry 3, doubly critical days", std::string(DIALOG) + "3\n", compared::every_row, false, 3},
    {"entry 4, next triple", std::string(DIALOG) + "4\n", compared::every_row, false, 3},
    {"entry 5, new start date", std::string(DIALOG) + "5\n", compared::every_row, false, 3},
    {"entry 5, incomplete", std::string(DIALOG) + "5\n1/1\n", compared::every_row, false, 3},
    {"entry 5, before birth", std::string(DIALOG) + "5\n1/1/80\n", compared::every_row, false, 3},
    {"entry 5, then entry 2", std::string(DIALOG) + "5\n1/6/95\n2\n", compared::every_row, false, 3},
    {"entry 6, new name", std::string(DIALOG) + "6\n", compared::every_row, false, 3},
    {"entry 6, new birth date", std::string(DIALOG) + "6\nPetr\n", compared::every_row, false, 3},
    {"entry 6, incomplete", std::string(DIALOG) + "6\nPetr\n1/1\n", compared::every_row, false, 3},
    {"entry 6, invalid", std::string(DIALOG) + "6\nPetr\n31/2/90\n", compared::every_row, false, 3},
    {"entry 7, second name", std::string(DIALOG) + "7\n", compared::every_row, true, 3},
    {"entry 7, second birth date", std::string(DIALOG) + "7\nOlga\n", compared::every_row, true, 3},
    {"entry 7, incomplete", std::string(DIALOG) + "7\nOlga\n1/1\n", compared::every_row, false, 3},
    {"entry 7, results", std::string(DIALOG) + "7\nOlga\n5/5/85\n", compared::every_row, false, 3},
    {"entry 8, page 1", std::string(DIALOG) + "8\n", compared::footer_only, false, 3},
    {"entry 8, page 2", std::string(DIALOG) + "8\n ", compared::footer_only, false, 3},
    {"entry 8, page 3", std::string(DIALOG) + "8\n  ", compared::footer_only, false, 3},
    {"entry 8, last page", std::string(DIALOG) + "8\n   ", compared::footer_only, false, 3},
    {"entry 8, X back to the menu", std::string(DIALOG) + "8\nX", compared::every_row, true, 3},
    {"entry 9, exit question", std::string(DIALOG) + "9\n", compared::every_row, true, 3},
    {"exit question, another key", std::string(DIALOG) + "9\nq", compared::every_row, true, 3},
    {"exit question, N", std::string(DIALOG) + "9\nn", compared::every_row, true, 3},
    {"exit", std::string(DIALOG) + "9\ny", compared::every_row, true, 0},
};

class EnglishScreens : public ::testing::Test {
  protected:
    // The scratch directory carries the test's name, so tests of this fixture running side by side
    // do not share keys and dump. The assertion has to come first: it leaves SetUp before a null
    // pointer could be assigned to binary_.
    void SetUp() override {
        const char* bin = std::getenv("ZORVANTIC_BIN");
        ASSERT_NE(bin, nullptr) << "ZORVANTIC_BIN must name the program";
        binary_ = bin;
        dir_ = scratch_directory(std::string("english-") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The screen the keys leave, in the language the arguments choose.
    screen_dump run(const std::string& keys, const std::string& arguments, int expected_status,
                    const std::string& binary = "") {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the program opens it.
        std::ofstream(dir_ / "keys", std::ios::binary) << keys;
        // Without this, a run that wrote no dump would be judged by the screen of the run before
        // it. A dump that does not exist yet is no error here.
        fs::remove(dir_ / "dump");
        // The cd makes the relative names keys, dump and any picture in the arguments land in the
        // scratch directory. The arguments stand unquoted so that the shell splits them into
        // words, and the fixed date keeps the screens the same whatever day the test runs.
        const std::string command = "cd '" + dir_.string() + "' && '" + (binary.empty() ? binary_ : binary) +
                                    "' --keys keys --today 2026-12-22 --dump dump " + arguments +
                                    " </dev/null >/dev/null 2>&1";
        // std::system gives a wait status, not the exit code, hence the macros below: on Linux an
        // exit with 3 arrives as 768. A wrong status is recorded, and the dump is still read.
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), expected_status) << arguments;
        return read_dump(dir_ / "dump");
    }

    std::string binary_;
    fs::path dir_;
};

// Compares row by row, after searching the whole English screen for Cyrillic, so the help's pages
// are searched too although only their last row is compared. The ASSERT inside leaves this
// function alone; the calling test goes on.
void expect_same_layout(const screen_dump& russian, const screen_dump& english, compared rows) {
    EXPECT_EQ(english.mode, russian.mode);
    EXPECT_FALSE(has_cyrillic(english.all_text())) << english.all_text();
    for (int row = 0; row < ROWS; ++row) {
        if (rows == compared::footer_only && row != ROWS - 1) continue;
        const int ru_first = russian.first(row);
        const int en_first = english.first(row);
        // A row must hold text in both languages or in neither. Past this check both rows have a
        // first and a last column, or both are skipped.
        ASSERT_EQ(en_first < 0, ru_first < 0) << "row " << row << ":\n" << english.all_text() << russian.all_text();
        if (en_first < 0) continue;
        // Left where the Russian text is left, or centred on its middle.
        const int ru_middle = ru_first + russian.last(row);
        // First plus last is twice the middle, so a difference of 2 allows one column of drift.
        // Russian text in columns 30 to 49 sums to 79: English in 33 to 47 sums to 80 and passes,
        // in 33 to 49 it sums to 82 and fails unless it starts at 30.
        const int en_middle = en_first + english.last(row);
        EXPECT_TRUE(en_first == ru_first || std::abs(en_middle - ru_middle) <= 2)
            << "row " << row << ":\n[" << english.text(row) << "]\n[" << russian.text(row) << "]";
        // Text in the last column may have run into the screen's edge, so it is accepted only
        // where the Russian row reaches that far too.
        if (!english.blank(row, COLUMNS - 1)) {
            EXPECT_FALSE(russian.blank(row, COLUMNS - 1)) << "row " << row << " reaches column 79: " << english.text(row);
        }
    }
}

TEST_F(EnglishScreens, EveryScreenStandsWhereTheRussianOneStands) {
    for (const screen_case& c : SCREENS) {
        SCOPED_TRACE(c.what);
        // Without an argument the language is Russian only while ZORVANTIC_LANGUAGE does not
        // choose another, since the program inherits this process's environment.
        const screen_dump russian = run(c.keys, "", c.status);
        const screen_dump english = run(c.keys, "--language en", c.status);
        // Checked before the attribute rows are indexed below, because read_dump does not pad
        // them; a dump cut short ends the test here.
        ASSERT_EQ(russian.attributes.size(), static_cast<std::size_t>(ROWS));
        ASSERT_EQ(english.attributes.size(), static_cast<std::size_t>(ROWS));
        expect_same_layout(russian, english, c.rows);
        // The flag sits in the loop condition, so the loop does not run at all for cases whose
        // bars may differ in length.
        for (int row = 0; row < ROWS && c.same_attributes; ++row)
            EXPECT_EQ(english.attributes[row], russian.attributes[row]) << "row " << row;
    }
}

// A few texts read back whole, the ones whose wording matters most to a
// reader who has only the English screens.
TEST_F(EnglishScreens, TheTextsReadInEnglish) {
    // The text may stand anywhere in its row, so a case fixes the row and the wording but not the
    // column. Spaces inside the text count, those at its ends included.
    struct wording {
        std::string keys;
        int row;
        const char* says;
    };
    // Some expected values can be worked out by hand. The two births are 1702 days apart, exactly
    // 74 physical cycles of 23 days, hence 100%. The remainders for the cycles of 28 and 33 days
    // are 22 and 19, and |1 - 2r/n| gives 57% and 15%. On 28 Sep 2009 Ivan is 7210 days old: 515
    // half cycles of 14 days, while 627 of 11.5 and 437 of 16.5 both end at 7210.5. The chart
    // begins 7 days before the start date of 1 March.
    const wording cases[] = {
        {"", 3, "Physical, emotional and intellectual cycles"},
        {"", 5, "Your name:"},
        {"Ivan\n1/1/90\n", 9, "Start date (DD/MM/YY):"},
        {"Ivan\n1/1/2030\n", 23, "The date of birth cannot be after today  (1/1/2030)"},
        // A refusal of the form says how to type a date, whatever was typed.
        {"Ivan\nabc\n", 23, "Type the date as DD/MM/YY or DD/MM/YYYY  (abc)"},
        {"Ivan\n1.2.1990\n", 23, "Type the date as DD/MM/YY or DD/MM/YYYY  (1.2.1990)"},
        {"Ivan\n\n", 23, "Type the date as DD/MM/YY or DD/MM/YYYY  ()"},
        {"Ivan\n31/2/90\n", 23, "Not a valid date  (31/2/90)"},
        {"Ivan\n1/1/90\n1/1/89\n", 23, "The start date cannot be before the date of birth  (1/1/89)"},
        {std::string(DIALOG), 10, " 4: Next triply critical day "},
        {std::string(DIALOG), 15, " 9: EXIT the program "},
        {std::string(DIALOG) + "2\n", 0, "Name: Ivan, born Mon 1 Jan 1990"},
        {std::string(DIALOG) + "2\n", 1, "Critical days in the 200 days from Thu 1 Mar 1990"},
        {std::string(DIALOG) + "3\n", 1, "Doubly and triply critical days"},
        {std::string(DIALOG) + "4\n", 1, "The next triply critical day from Thu 1 Mar 1990"},
        {std::string(DIALOG) + "4\n", 10, " Mon 28 Sep 2009 "},
        {std::string(DIALOG) + "7\n", 5, "Second person's name:"},
        {std::string(DIALOG) + "7\nOlga\n5/5/85\n", 15, "Ivan and Olga"},
        // The percentages stand in one column, right-aligned, 100 included.
        {std::string(DIALOG) + "7\nOlga\n5/5/85\n", 17, "Physical compatibility      100%"},
        {std::string(DIALOG) + "7\nOlga\n5/5/85\n", 18, "Emotional compatibility      57%"},
        {std::string(DIALOG) + "7\nOlga\n5/5/85\n", 19, "Intellectual compatibility   15%"},
        {std::string(DIALOG) + "9\n", 10, "Quit the program? (Y/N)"},
        {std::string(DIALOG) + "1\n", 22, "Chart of 65 days from Thu 22 Feb 1990; bars: number of critical cycles"},
        {std::string(DIALOG) + "1\n", 24, "Press any key to continue"},
        {std::string(DIALOG) + "8\n", 2, "Zorvantic - biorhythms: a short guide"},
        {std::string(DIALOG) + "8\n", 24, "Press X for the menu, any other key for the next page"},
        {std::string(DIALOG) + "8\n   ", 24, "Press any key for the menu"},
    };
    for (const wording& c : cases) {
        // Each of these key scripts runs out on a waiting screen, so the status is 3 throughout.
        const screen_dump english = run(c.keys, "--language en", 3);
        EXPECT_NE(english.text(c.row).find(c.says), std::string::npos) << c.says << "\n" << english.all_text();
    }
}

// Entry 2's markers stand in the columns of the Russian ones; the variable
// chooses the language as the option does.
TEST_F(EnglishScreens, ListMarkersAndTheVariable) {
    const std::string keys = std::string(DIALOG) + "2\n";
    const screen_dump by_option = run(keys, "--language en", 3);
    // Set in the test's own process, since the program started through std::system inherits it. It
    // must be unset again before the plain Russian run below, and for the tests that follow in
    // this process; the lines between hold no ASSERT that could return early.
    setenv("ZORVANTIC_LANGUAGE", "en", 1);
    const screen_dump by_variable = run(keys, "", 3);
    // With the variable still set to en, this shows that the option wins over it.
    const screen_dump russian_wins = run(keys, "--language ru", 3);
    unsetenv("ZORVANTIC_LANGUAGE");
    EXPECT_EQ(by_variable.all_text(), by_option.all_text());
    const screen_dump russian = run(keys, "", 3);
    EXPECT_EQ(russian_wins.all_text(), russian.all_text());
    // Leaves out the headings at the top and the footer on row 24, whose ordinary words contain
    // the same letters.
    for (int row = 3; row < 24; ++row)
        for (int column = 0; column < COLUMNS; ++column) {
            const std::string& ru = russian.glyphs[row][column];
            const std::string& en = by_option.glyphs[row][column];
            // Checked from the Russian side only: a cell with one of the three letters demands its
            // English partner in the same place, and other cells give an empty string and are
            // passed over.
            const std::string wanted = ru == "ф" ? "p" : ru == "э" ? "e" : ru == "и" ? "i" : "";
            if (!wanted.empty()) {
                EXPECT_EQ(en, wanted) << "row " << row << " column " << column;
            }
        }
}

// The help file missing: the program copied where no help file is found.
TEST_F(EnglishScreens, TheMissingHelpSaysSoInEnglish) {
    fs::create_directories(dir_ / "bin");
    // The copy goes to run() as the program to start, while the working directory stays the
    // scratch directory.
    const std::string copy = copy_program(binary_, dir_ / "bin" / "zorvantic").string();
    const std::string keys = std::string(DIALOG) + "8\n";
    const screen_dump russian = run(keys, "", 3, copy);
    const screen_dump english = run(keys, "--language en", 3, copy);
    // The notice takes the place of a help page, so the full row comparison applies here, unlike
    // the footer-only one of the help's own pages.
    expect_same_layout(russian, english, compared::every_row);
    EXPECT_NE(english.text(5).find("No help is available"), std::string::npos) << english.all_text();
    EXPECT_NE(english.text(6).find("The file \"ZORHLPEN.HLP\" is not in the current directory"), std::string::npos);
    EXPECT_NE(english.text(24).find("Press any key to continue"), std::string::npos);
}

// The chart's picture: every text cell of the dump is the 8x8 glyph of its
// English letter in the PNG, the labels and the legend letters included.
TEST_F(EnglishScreens, ThePngOfTheChartsCarriesTheEnglishLabels) {
    for (const std::string& keys : {std::string(DIALOG) + "1\n", std::string(DIALOG) + "7\nOlga\n5/5/85\n"}) {
        SCOPED_TRACE(keys);
        const screen_dump english = run(keys, "--language en --png chart.png", 3);
        // The arithmetic below rests on this mode: 80 columns and 25 rows of 8x8 cells make
        // exactly 640x200 pixels, with no scaling.
        ASSERT_EQ(english.mode, "mode 6");
        const read_back picture = read_png(dir_ / "chart.png");
        ASSERT_EQ(picture.width, 640);
        ASSERT_EQ(picture.height, 200);
        int cells = 0;
        for (int row = 0; row < ROWS; ++row)
            for (int column = 0; column < COLUMNS; ++column) {
                // Cells the dump shows as blank are not compared, so whatever the picture has
                // there does not matter.
                if (english.blank(row, column)) continue;
                const std::string& glyph = english.glyphs[row][column];
                // A glyph of one byte is ASCII, and its code indexes the font table directly. A
                // longer one stops the test before a lead byte could be taken for a character
                // code.
                ASSERT_EQ(glyph.size(), 1u) << "row " << row << " column " << column;
                const auto code = static_cast<unsigned char>(glyph[0]);
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x) {
                        // Bit 7 is the leftmost pixel of a font row: 0x80 lights x = 0 alone, 0x01
                        // lights x = 7.
                        const bool set = (FONT_8X8[code][y] >> (7 - x)) & 1;
                        const std::size_t pixel = (static_cast<std::size_t>(row * 8 + y) * 640 + column * 8 + x) * 3;
                        // Unlit pixels are compared as well, so anything drawn across a letter
                        // fails the cell.
                        ASSERT_EQ(picture.rgb[pixel] != 0, set) << glyph << " at row " << row << " column " << column;
                    }
                ++cells;
            }
        // Guards against passing on an almost empty dump, where the loop would have had little to
        // compare.
        EXPECT_GT(cells, 20);
        // The labels begin in column 0 and sit five rows apart, one for each cycle.
        EXPECT_EQ(english.text(2).substr(0, 3), "Phy");
        EXPECT_EQ(english.text(7).substr(0, 3), "Emo");
        EXPECT_EQ(english.text(12).substr(0, 3), "Int");
        // The chart's bar levels are labelled with their counts of critical
        // cycles, as its header says.
        if (keys == std::string(DIALOG) + "1\n") {
            EXPECT_EQ(english.text(16).substr(0, 1), "3");
            EXPECT_EQ(english.text(18).substr(0, 1), "2");
            EXPECT_EQ(english.text(20).substr(0, 1), "1");
        }
    }
}

}  // namespace
