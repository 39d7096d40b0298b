// The commands answer what the screens show: entries 2, 3 and 4 typed into
// the real program and read from its screen dump, entry 1 drawn in-process,
// for people at both ends of the calendar.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/batch_run.h"
#include "lists/entry_layout.h"
#include "pictures/picture_layout.h"
#include "pictures/picture_test_support.h"
#include "pictures/png_read_back.h"
#include "shell/program.h"
#include "support/scripted_console.h"
#include "support/test_files.h"

namespace {

// birth and start are passed unchanged both to the typed dialog and to the --birth and --start
// options, so each has to be written in a form that the prompt and the command line both accept.
// today is only ever handed to --today.
struct person_case {
    const char* birth;  // as typed at the prompt
    const char* start;
    const char* today;  // YYYY-MM-DD
};

// Born in the first week of 1800; an ordinary life; a start a few days
// before the calendar's last day, so the lists and the search run past it.
constexpr person_case PEOPLE[] = {
    {"3/1/1800", "5/1/1800", "2026-12-22"},
    {"9/3/43", "11/7/1972", "2026-12-22"},
    {"1/1/1990", "20/12/32767", "2026-12-22"},
};

// Answers the questions that come before the menu, one line each: name, birth date, start date.
// The text ends with the last newline, so a caller appends the menu key directly, as in
// dialog(who) + "4\n".
std::string dialog(const person_case& who) { return std::string("Ivan\n") + who.birth + "\n" + who.start + "\n"; }

// A closing newline adds no empty line at the end, so "a\nb\n" gives two lines, while an empty
// line that has its own newline is kept. The tests that check an exact number of lines depend on
// both.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), which gives one per code
// point: "Втр" is six bytes but counts 3. The tests use the result as a width in screen cells,
// where size() would read past the Cyrillic text.
std::size_t glyph_count(const std::string& text) {
    std::size_t count = 0;
    for (const unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// Runs each person through both lists. Entry 2 is matched with --min 1 over 200 days and entry 3
// with --min 2 over 2000, and the lines printed are then looked up one by one where the screen
// puts them.
TEST(BatchCommands, CriticalListsWhatEntriesTwoAndThreeShow) {
    struct list_case {
        const char* menu_key;
        const char* min;
        const char* days;
    };
    for (const person_case& who : PEOPLE) {
        for (const list_case& list : {list_case{"2", "1", "200"}, list_case{"3", "2", "2000"}}) {
            SCOPED_TRACE(std::string(who.birth) + " " + who.start + " entry " + list.menu_key);
            const dumped_screen screen = screen_after_keys(dialog(who) + list.menu_key + "\n", who.today);
            const command_result batch = run_zorvantic({"critical", "--birth", who.birth, "--start", who.start,
                                                        "--min", list.min, "--days", list.days, "--today", who.today});
            ASSERT_EQ(batch.status, 0) << batch.err;
            const std::vector<std::string> days = lines_of(batch.out);
            // An empty output would make shown 0, and the loop below would then pass without
            // having compared anything.
            ASSERT_FALSE(days.empty());
            // The screen holds the first 60; the command has no such limit.
            const auto shown = static_cast<std::int16_t>(days.size() < 60 ? days.size() : 60);
            for (std::int16_t i = 0; i < shown; ++i) {
                // The layout is asked with the number of entries on the screen, not with
                // days.size(): for 75 printed days, shown is 60 and the lines from index 60 on
                // have no place to be compared with.
                const entry_place place = place_of_entry(i, shown);
                EXPECT_EQ(screen.text(place.row, place.column + 1, static_cast<int>(glyph_count(days[i]))), days[i])
                    << "entry " << i;
            }
        }
    }
}

// The command's single result line is taken apart into the day and its distance from the start.
// The day is checked against the screen of entry 4, the distance against the JSON form of the same
// command.
TEST(BatchCommands, TripleFindsTheDayEntryFourShows) {
    for (const person_case& who : PEOPLE) {
        SCOPED_TRACE(std::string(who.birth) + " " + who.start);
        const dumped_screen screen = screen_after_keys(dialog(who) + "4\n", who.today);
        const command_result text = run_zorvantic({"triple", "--birth", who.birth, "--start", who.start, "--today", who.today});
        ASSERT_EQ(text.status, 0) << text.err;
        // A heading, then "Втр  7 Jan 1992  7119": the day as entry 4 shows
        // it, then its distance from the start.
        ASSERT_EQ(lines_of(text.out).size(), 2u) << text.out;
        EXPECT_EQ(lines_of(text.out).at(0), "День             Дней от начала");
        const std::string line = lines_of(text.out).at(1);
        // The split is at the last pair of spaces, because a one-digit day of the month leaves an
        // earlier pair after the weekday. "Втр  7 Jan 1992  7119" gives the day "Втр  7 Jan 1992",
        // 15 glyphs wide, and leaves 7119 for the JSON check below.
        const std::string day = line.substr(0, line.rfind("  "));
        EXPECT_EQ(screen.text(10, 31, static_cast<int>(glyph_count(day))), day);

        const command_result json = run_zorvantic(
            {"triple", "--birth", who.birth, "--start", who.start, "--today", who.today, "--format=json"});
        // The comma is part of the text searched for, so that 7119 cannot match the beginning of a
        // longer number such as 71190. It also means that another field has to follow
        // days_from_start in the JSON.
        EXPECT_NE(json.out.find("\"days_from_start\":" + line.substr(line.rfind("  ") + 2) + ","), std::string::npos)
            << json.out;
    }
}

// The rows of a picture of the chart above its last text row, and whether
// that row is black: the screen's picture keeps the any-key line there,
// the command's leaves it out. `last_row_top` is the first picture row
// showing framebuffer row 192.
struct chart_rows {
    // RGB bytes, three to a pixel, row after row from the top.
    std::vector<std::uint8_t> above;
    // Starts true and is cleared by the first byte that is not 0, so a picture with no data below
    // the cut also counts as black.
    bool last_row_black = true;
};

// The cut is a byte offset: in a 640x480 picture with last_row_top 461 it is 461 * 640 * 3 =
// 885120. The min keeps the copy inside the data when the picture is shorter than that, and the
// loop then has nothing to look at.
chart_rows split_at_last_row(const read_back& png, int last_row_top) {
    chart_rows rows;
    const std::size_t cut = static_cast<std::size_t>(last_row_top) * png.width * 3;
    rows.above.assign(png.rgb.begin(), png.rgb.begin() + static_cast<std::ptrdiff_t>(std::min(cut, png.rgb.size())));
    for (std::size_t i = cut; i < png.rgb.size(); ++i) rows.last_row_black = rows.last_row_black && png.rgb[i] == 0;
    return rows;
}

// The chart, picture or text, leaves the any-key line out: a prompt, not
// part of the chart. Everything above it is the screen's own.
void expect_the_screen_without_its_any_key_line(const std::string& chart_png, const std::string& screen_png,
                                                int last_row_top = 192) {
    const read_back chart = read_png_bytes(chart_png);
    const read_back screen = read_png_bytes(screen_png);
    // Two pictures of zero width would match each other in everything below. A failed ASSERT
    // returns from this helper only; the test that called it carries on with its next statement.
    ASSERT_GT(chart.width, 0);
    ASSERT_EQ(chart.width, screen.width);
    ASSERT_EQ(chart.height, screen.height);
    const chart_rows from_chart = split_at_last_row(chart, last_row_top);
    const chart_rows from_screen = split_at_last_row(screen, last_row_top);
    EXPECT_TRUE(from_chart.above == from_screen.above) << "the chart above its last text row";
    EXPECT_TRUE(from_chart.last_row_black) << "the any-key line left out";
    // This shows that the cut really falls on the any-key line. If the screen's picture were black
    // there as well, finding the chart's last row black would prove nothing about the prompt.
    EXPECT_FALSE(from_screen.last_row_black) << "the screen's picture keeps it";
}

// The framebuffer without its last text row, where the chart screens
// have their any-key line alone.
screen_model without_last_row(screen_model screen) {
    // One text row is 8 pixel rows, here rows 192 to 199. Only the pixels of the parameter are
    // cleared; its text_written marks stay as they were.
    for (int y = GRAPHICS_HEIGHT - 8; y < GRAPHICS_HEIGHT; ++y) std::memset(screen.pixels[y], 0, GRAPHICS_ROW_BYTES);
    return screen;
}

// Both pictures are made by the real program, one by typing through the interactive screens and
// one by the chart command, and are compared pixel by pixel above the last text row.
TEST(BatchCommands, ChartIsThePictureOfEntryOne) {
    const std::string dir = scratch_directory("chart");
    for (const person_case& who : PEOPLE) {
        SCOPED_TRACE(std::string(who.birth) + " " + who.start);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the program below opens it. Opening it again for the next person
        // replaces the earlier keys.
        std::ofstream(dir + "/keys") << dialog(who) << "1\n";
        const command_result screen = run_zorvantic(
            {"--keys", dir + "/keys", "--today", who.today, "--png", dir + "/screen.png"});
        // 3 is the status expected of an interactive run whose key file is used up while the
        // program still waits, here at the any-key line. The picture is written all the same.
        ASSERT_EQ(screen.status, 3) << screen.err;
        const command_result batch = run_zorvantic(
            {"chart", "--birth", who.birth, "--start", who.start, "--today", who.today, "--png", dir + "/chart.png"});
        ASSERT_EQ(batch.status, 0) << batch.err;
        const std::string picture = read_file_text(dir + "/chart.png");
        EXPECT_GT(picture.size(), 100u);
        expect_the_screen_without_its_any_key_line(picture, read_file_text(dir + "/screen.png"));
    }
    // With a second person: the picture of entry 7, names line included.
    std::ofstream(dir + "/keys") << dialog(PEOPLE[1]) << "7\nMaria\n1/1/50\n";
    ASSERT_EQ(run_zorvantic({"--keys", dir + "/keys", "--today", "2026-12-22", "--png", dir + "/screen.png"}).status, 3);
    // The names and the second birth date have to repeat what the key file above types, since the
    // names line is part of the picture compared. --with-name=Maria and --name Ivan also cover
    // both ways of attaching a value to an option.
    const command_result pair = run_zorvantic({"chart", "--birth", PEOPLE[1].birth, "--start", PEOPLE[1].start, "--with",
                                               "1/1/50", "--name", "Ivan", "--with-name=Maria", "--png",
                                               dir + "/chart.png"});
    ASSERT_EQ(pair.status, 0) << pair.err;
    expect_the_screen_without_its_any_key_line(read_file_text(dir + "/chart.png"), read_file_text(dir + "/screen.png"));
    // A failed ASSERT returns from the test before this point, so the keys and pictures of such a
    // run stay on disk to be looked at.
    std::filesystem::remove_all(dir);
}

// chart --png - writes to standard output; --size scales as a pixel
// terminal does (shrunk, any framebuffer pixel lights the pixel it falls
// in; grown, nearest neighbour), 4:3 being the PC monitor's 640x480; the
// interactive runner's --png takes the same --size.
TEST(BatchCommands, ChartToStandardOutputAndAtAnySize) {
    const std::string dir = scratch_directory("chart-size");
    const std::vector<std::string> chart = {"chart", "--birth", "1943-03-09", "--today", "2026-12-22"};
    // Each call starts from a fresh copy of the common arguments, so the options of one run do not
    // carry over into the next.
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> arguments = chart;
        arguments.insert(arguments.end(), more.begin(), more.end());
        return run_zorvantic(arguments);
    };
    ASSERT_EQ(with({"--png", dir + "/chart.png"}).status, 0);
    const command_result piped = with({"--png", "-"});
    ASSERT_EQ(piped.status, 0) << piped.err;
    // A comparison of whole files: standard output may hold nothing besides the PNG, and the same
    // chart has to encode to the same bytes each time.
    EXPECT_EQ(piped.out, read_file_text(dir + "/chart.png"));

    // The options in chart have to describe the very chart that chart_screen() draws. Changing the
    // birth date or today in one place alone breaks the pixel comparison below. The last row is
    // cleared because the command leaves the any-key line out.
    const screen_model drawn = without_last_row(chart_screen());
    struct size_case {
        const char* size;
        int width, height;
    };
    // Against the 640x200 framebuffer, 320x100 halves both directions and 1280x400 doubles them,
    // 4:3 keeps the width and stretches only the height, 333x77 divides neither side evenly, and
    // 1x1 gathers the whole chart into one pixel.
    for (const size_case& c : {size_case{"4:3", 640, 480}, size_case{"320x100", 320, 100}, size_case{"1x1", 1, 1},
                               size_case{"1280x400", 1280, 400}, size_case{"333x77", 333, 77}}) {
        SCOPED_TRACE(c.size);
        const command_result run = with({"--png", "-", "--size", c.size});
        ASSERT_EQ(run.status, 0) << run.err;
        const read_back png = read_png_bytes(run.out);
        ASSERT_EQ(png.width, c.width);
        ASSERT_EQ(png.height, c.height);
        picture_area area;
        // The picture is given the full size of its area, so the PNG has no margin around the
        // chart to allow for.
        area.width = area.picture_width = c.width;
        area.height = area.picture_height = c.height;
        // Mismatches are counted and reported once per size, since 1280x400 alone has 512000
        // pixels. A pixel is lit when its red byte is 255; any other value counts as unlit.
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if ((png.rgb[(static_cast<std::size_t>(y) * c.width + x) * 3] == 255) != expected_lit(drawn, area, 0, 0, x, y))
                    ++wrong;
        EXPECT_EQ(wrong, 0);
    }
    // The empty third line answers the start date prompt with nothing, to match the chart
    // arguments, which have no --start. 9/3/43 is the same day as their 1943-03-09.
    std::ofstream(dir + "/keys") << "Ivan\n9/3/43\n\n1\n";
    const command_result screen =
        run_zorvantic({"--keys", dir + "/keys", "--today", "2026-12-22", "--png", "-", "--size", "4:3"});
    EXPECT_EQ(screen.status, 3) << screen.err;
    // Framebuffer row 192 first shows on row 192 * 480 / 200 (rounded up).
    expect_the_screen_without_its_any_key_line(with({"--png", "-", "--size", "4:3"}).out, screen.out, 461);
    std::filesystem::remove_all(dir);
}

// The code points of a UTF-8 line (the chart's text holds nothing past
// the Basic Multilingual Plane).
std::u32string code_points(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length and the upper bits, and each further byte adds six. "Г"
        // is D0 93: the lead leaves 0x10, shifted to 0x400, and 0x13 is added for U+0413. Braille
        // characters take three bytes, so E2 A3 BF becomes U+28FF. Any lead from 0xE0 up is read
        // as three bytes, and the input is taken to be valid UTF-8.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
        char32_t value = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
        // The bound on i + k keeps a sequence cut off at the end of the line from being read past
        // the string.
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            value = (value << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += value;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

bool framebuffer_pixel(const screen_model& screen, int x, int y) {
    // The leftmost pixel of a byte is its highest bit: x = 9 is bit 6 of byte 1. Pixels in a cell
    // where text was written count as unlit, because the text chart puts a character there instead
    // of dots.
    return ((screen.pixels[y][x / 8] >> (7 - x % 8)) & 1) != 0 && !screen.text_written[y / 8][x / 8];
}

// chart --format text read back: each braille character's dots against
// the framebuffer (at 80 columns a dot for each 4x2 pixels, any lit; at 320
// each pixel one dot across and two down), every other character the
// screen's text in its cell, the any-key line left out, no trailing blank.
TEST(BatchCommands, ChartAsTextIsTheFramebufferInBrailleWithItsTexts) {
    // The last text row need not be cleared here, unlike in the PNG test: the any-key line is
    // text, and framebuffer_pixel reads text cells as unlit.
    const screen_model screen = chart_screen();
    struct width_case {
        const char* width;  // nullptr: the default
        int columns, rows;
        // dots_a_pixel_down is a divisor at 320 columns. At 80 columns a dot covers two pixel rows
        // instead, and 0 marks that case and selects the block branch below, so it never reaches
        // the division.
        int pixels_a_dot_across, dots_a_pixel_down;
    };
    // A braille character is 2 dots wide and 4 high. 80x25 characters give 160x100 dots, one for
    // each 4x2 pixels of 640x200; 320x100 characters give 640x400 dots, so each pixel row appears
    // twice.
    for (const width_case& w : {width_case{nullptr, 80, 25, 4, 0}, width_case{"320", 320, 100, 1, 2}}) {
        SCOPED_TRACE(w.columns);
        std::vector<std::string> arguments = {"chart", "--birth", "1943-03-09", "--today", "2026-12-22"};
        if (w.width != nullptr) arguments.insert(arguments.end(), {"--width", w.width});
        const command_result run = run_zorvantic(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = lines_of(run.out);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(w.rows));
        int wrong_dots = 0, lit = 0, texts = 0;
        for (int row = 0; row < w.rows; ++row) {
            std::u32string cells = code_points(lines[static_cast<std::size_t>(row)]);
            EXPECT_TRUE(cells.empty() || cells.back() != U' ') << "trailing blank on line " << row;
            ASSERT_LE(cells.size(), static_cast<std::size_t>(w.columns));
            // The program trims blanks at the end of a line, so the line is filled up again to let
            // each column be checked. The length check above makes sure that this only ever
            // lengthens it.
            cells.resize(static_cast<std::size_t>(w.columns), U' ');
            for (int column = 0; column < w.columns; ++column) {
                const char32_t c = cells[static_cast<std::size_t>(column)];
                // Anything outside the braille block is taken as a character of the chart's texts.
                // It is counted but not compared with the pixels of its cell.
                if (c != U' ' && (c < 0x2800 || c > 0x28FF)) {
                    ++texts;
                    continue;
                }
                // A space stands for a cell with no dots, so a space printed where the framebuffer
                // has a lit pixel counts as wrong.
                const unsigned bits = c == U' ' ? 0 : static_cast<unsigned>(c - 0x2800);
                // The bit of each dot, by row and then column. The first three rows are numbered
                // down the left column and then down the right, and the fourth row has the two
                // highest bits, so the bit cannot be worked out as row * 2 + column. U+2809 has
                // bits 0x01 and 0x08, the two top dots.
                constexpr unsigned BIT[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
                for (int dy = 0; dy < 4; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        // Row 3, column 10 with dy 2 and dx 1 is dot (21, 14). At 80 columns that
                        // covers pixels x 84 to 87 and y 28 to 29; at 320 columns it is the single
                        // pixel (21, 7).
                        const int dot_x = 2 * column + dx, dot_y = 4 * row + dy;
                        bool expected = false;
                        if (w.dots_a_pixel_down == 0) {  // 80 columns: a 4x2 block a dot
                            for (int y = 2 * dot_y; y < 2 * dot_y + 2; ++y)
                                for (int x = 4 * dot_x; x < 4 * dot_x + 4; ++x)
                                    expected = expected || framebuffer_pixel(screen, x, y);
                        } else {
                            expected = framebuffer_pixel(screen, dot_x, dot_y / w.dots_a_pixel_down);
                        }
                        lit += expected ? 1 : 0;
                        wrong_dots += ((bits & BIT[dy][dx]) != 0) != expected ? 1 : 0;
                    }
            }
        }
        EXPECT_EQ(wrong_dots, 0);
        // An empty chart compared with an empty framebuffer would have no wrong dots either, so a
        // minimum of lit dots and of text characters is asked for.
        EXPECT_GT(lit, 1000);
        EXPECT_GT(texts, 40) << "the labels, month names and header";
        EXPECT_NE(run.out.find("Графики для"), std::string::npos);
        EXPECT_EQ(run.out.find("Любая кнопка"), std::string::npos) << "the any-key line is a prompt";
        if (w.dots_a_pixel_down == 0) {
            // At 80 columns the texts stand in their own cells.
            EXPECT_NE(lines[0].find("Jan"), std::string::npos);
            EXPECT_EQ(lines[24], "");
        }
    }
    // --format text is the default without --png; in English the prompt
    // left out is the English one.
    EXPECT_EQ(run_zorvantic({"chart", "--birth", "1943-03-09", "--today", "2026-12-22", "--format", "text"}).out,
              run_zorvantic({"chart", "--birth", "1943-03-09", "--today", "2026-12-22"}).out);
    const command_result english =
        run_zorvantic({"chart", "--birth", "1943-03-09", "--today", "2026-12-22", "--language", "en"});
    EXPECT_NE(english.out.find("Chart of 65 days"), std::string::npos) << english.out;
    EXPECT_EQ(english.out.find("Press any key"), std::string::npos);
}

// gzip's rule: binary bytes are not poured onto a terminal. The refusal
// comes before anything is drawn or written.
TEST(BatchCommands, ChartRefusesToWriteAPictureToATerminal) {
    const char* program = std::getenv("ZORVANTIC_BIN");
    // The path of the program comes from the environment, so the test cannot run without
    // ZORVANTIC_BIN.
    ASSERT_NE(program, nullptr);
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const std::string dir = scratch_directory("chart-tty");
    const std::string err = dir + "/err";
    const pid_t child = fork();
    if (child == 0) {
        // The slave side of the pseudo-terminal becomes standard output, which makes it a terminal
        // to the program. Standard error goes to a file, so that the refusal is not mixed with
        // what reaches the terminal.
        dup2(slave, 1);
        const int errors = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(errors, 2);
        execl(program, program, "chart", "--birth", "1943-03-09", "--png", "-", static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit ends the child without running the test program's
        // exit handlers or flushing its copied buffers, and 127 then fails the check for status 2.
        _exit(127);
    }
    close(slave);
    int status = 0;
    waitpid(child, &status, 0);
    std::string written;
    char buffer[4096];
    pollfd in = {master, POLLIN, 0};
    // The child has ended by now, so whatever it wrote is already waiting and a timeout of 0 is
    // enough. With the slave side closed, poll reports a hang-up without POLLIN or read fails once
    // the data is drained, and either ends the loop.
    while (poll(&in, 1, 0) > 0 && (in.revents & POLLIN) != 0) {
        const ssize_t count = read(master, buffer, sizeof buffer);
        if (count <= 0) break;
        written.append(buffer, static_cast<std::size_t>(count));
    }
    close(master);
    // The exit status below has a meaning only if the child exited by itself and was not killed by
    // a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(written, "") << "nothing reached the terminal";
    EXPECT_NE(read_file_text(err).find("will not write a picture to a terminal"), std::string::npos) << read_file_text(err);
    std::filesystem::remove_all(dir);
}

// Entry 7 is run in-process on a scripted console and left standing when its keys run out. The
// three lines of compat must then be found on screen rows 17 to 19 from column 23. The start date
// typed has no counterpart in the command, which takes no --start.
TEST(BatchCommands, CompatGivesEntrySevensPercentages) {
    scripted_console console("Ivan\n9/3/43\n11/7/1972\n7\nMaria\n1/1/50\n", {22, 12, 2026});
    run_until_keys_run_out([&] { run_program(console.m); });
    const command_result batch = run_zorvantic({"compat", "--birth", "9/3/43", "--with", "1950-01-01"});
    ASSERT_EQ(batch.status, 0) << batch.err;
    const std::vector<std::string> lines = lines_of(batch.out);
    ASSERT_EQ(lines.size(), 3u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(console.cells_text(17 + k, 23, static_cast<int>(glyph_count(lines[k]))), lines[k]);
}

TEST(BatchCommands, NameAndBirthOpenStraightOnTheMenu) {
    const std::string dir = scratch_directory("menu");
    // The key file holds the menu key alone. If the program still asked for the name or a date,
    // the 2 would be used up as that answer and the dump would not show the list of entry 2.
    std::ofstream(dir + "/keys") << "2\n";
    const command_result run = run_zorvantic({"--name", "Ivan", "--birth=9/3/43", "--start", "1972-07-11", "--keys",
                                              dir + "/keys", "--today", "2026-12-22", "--dump", dir + "/dump"});
    EXPECT_EQ(run.status, 3) << run.err;
    // Entry 2 of the person given: the header names Ivan and the start date.
    const std::string dump = read_file_text(dir + "/dump");
    EXPECT_NE(dump.find("Имя  : Ivan ; Дата рождения : Втр 9 Мар 1943"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Критические за200   дней с  Втр 11 Июл 1972"), std::string::npos) << dump;
    std::filesystem::remove_all(dir);
}

TEST(BatchCommands, RefusalsNameTheOptionAndWriteNothing) {
    // says is a fragment looked for in the one line of the refusal, so a row may give the whole
    // message or only the part that matters to it.
    struct refusal {
        std::vector<std::string> arguments;
        const char* says;
    };
    // The ics rows agree on 30/12/9999 as the last day, with the start counted as the first: 364
    // days from 1/1/9999 end there, and 1 day from 30/12/9999 is that day itself. A start on
    // 31/12/9999 is already after it, even with --days 0.
    const refusal cases[] = {
        {{"--name", "Ivan", "--birth", "2027-01-01", "--today", "2026-12-22"}, "--birth must not be after today"},
        {{"--name", "Ivan", "--birth", "1/1/90", "--start", "31/12/89"}, "--start must not be before"},
        {{"--name", "Иван", "--birth", "1/1/90"}, "--name takes"},
        {{"--name", std::string(80, 'x'), "--birth", "1/1/90"}, "--name takes"},
        {{"--birth", "1/1/90"}, "--birth needs --name"},
        {{"critical", "--birth", "31/2/90"}, "--birth wants a day that exists: 31 February 1990 does not exist (February 1990 has 28 days), not '31/2/90'"},
        {{"critical", "--birth", "1943-02-30"}, "--birth wants a day that exists: 30 February 1943 does not exist"},
        {{"critical", "--birth", "29/2/1900"}, "29 February 1900 does not exist (February 1900 has 28 days)"},
        {{"critical", "--birth", "1/1/90", "--start", "2020-04-31"}, "--start wants a day that exists: 31 April 2020"},
        {{"critical", "--birth", "1/1/90", "--today", "2027-02-29"}, "--today wants a day that exists: 29 February 2027"},
        // Not a day past its month's end: the forms are named.
        {{"critical", "--birth", "1943-13-01"}, "--birth wants a date as YYYY-MM-DD, D/M/YY or D/M/YYYY"},
        {{"critical", "--birth", "0/1/90"}, "--birth wants a date as YYYY-MM-DD, D/M/YY or D/M/YYYY"},
        {{"--start", "1/1/2000"}, "--start needs the person it counts for: --person NAME (the default person too), or --name and --birth"},
        {{"critical", "--birth", "1799-12-31"}, "--birth wants a date from 1800-01-01 to 32767-12-31, not '1799-12-31'"},
        {{"critical", "--birth", "1/1/90", "--min", "4"}, "--min wants 1, 2 or 3, not '4'"},
        {{"critical", "--birth", "1/1/90", "--format", "xml"}, "--format wants text, csv, json or ics, not 'xml'"},
        {{"critical", "--birth", "1/1/90", "--days", "-1"}, "--days wants a whole number from 0 to 100000000, not '-1'"},
        {{"critical", "--birth", "1/1/90", "--days", "abc"}, "--days wants a whole number from 0 to 100000000, not 'abc'"},
        {{"values", "--birth", "1/1/90", "--days", "100000001"}, "--days wants a whole number from 0 to 100000000"},
        {{"values", "--birth", "1/1/90", "--days"}, "--days wants a whole number from 0 to 100000000; none was given"},
        {{"critical"}, "critical needs --birth"},
        {{"critical", "--birth"}, "--birth wants a date; none was given"},
        {{"critical", "--birth", "1/1/90", "--keys", "k"}, "--keys is for the interactive program, not for critical"},
        {{"values", "--birth", "1/1/90", "--graphics", "sixel"}, "--graphics is for the interactive program"},
        {{"triple", "--birth", "1/1/90", "--name", "Ivan"}, "triple takes no --name"},
        {{"triple", "--birth", "1/1/90", "--format", "csv"}, "--format wants text or json, not 'csv'"},
        {{"compat", "--birth", "1/1/90"}, "compat needs --with"},
        {{"compat", "--birth", "1/1/90", "--with", "1/1/91", "--start", "1/1/95"}, "compat takes no --start"},
        {{"chart", "--birth", "1/1/90", "--format", "png"}, "chart --format png needs --png FILE"},
        {{"chart", "--birth", "1/1/90", "--format", "csv"}, "--format wants text or png, not 'csv'"},
        {{"chart", "--birth", "1/1/90", "--format", "text", "--png", "c.png"}, "--png is for chart --format png"},
        {{"chart", "--birth", "1/1/90", "--png", "c.png", "--width", "100"}, "--width is for chart --format text"},
        {{"chart", "--birth", "1/1/90", "--size", "4:3"}, "--size is for chart --format png"},
        {{"chart", "--birth", "1/1/90", "--width", "79"}, "--width wants a whole number of columns from 80 to 2048, not '79'"},
        {{"chart", "--birth", "1/1/90", "--width", "2049"}, "--width wants a whole number of columns from 80 to 2048"},
        {{"chart", "--birth", "1/1/90", "--name", "Ivan"}, "chart takes --name only with --with"},
        {{"chart", "--birth", "1/1/90", "--with-name", "Maria"}, "chart takes --with-name only with --with"},
        {{"chart", "--birth", "1/1/90", "--picture-limit", "2000x2000"}, "--picture-limit is for the interactive program"},
        {{"chart", "--birth", "1/1/90", "--png", "c.png", "--size", "0x5"}, "--size wants WxH (each 1 to 8192) or 4:3, not '0x5'"},
        {{"chart", "--birth", "1/1/90", "--png", "c.png", "--size", "8193x1"}, "--size wants WxH (each 1 to 8192) or 4:3"},
        {{"chart", "--birth", "1/1/90", "--png", "c.png", "--size", "16:9"}, "--size wants WxH (each 1 to 8192) or 4:3"},
        {{"--size", "4:3"}, "--size works only with --png"},
        {{"values", "--birth", "1/1/90", "--size", "4:3"}, "--size is for the interactive program"},
        {{"critical", "--birth", "1/1/90", "--start", "1/1/9999", "--format", "ics", "--days", "400"},
         "ask for at most 364 days from this start"},
        {{"critical", "--birth", "1/1/90", "--start", "30/12/9999", "--format", "ics", "--days", "5"},
         "ask for at most 1 day from this start"},
        // No day asked, but a calendar over a range past its last day all the same.
        {{"critical", "--birth", "1/1/90", "--start", "31/12/9999", "--format", "ics", "--days", "0"}, "this start is after it"},
        {{"critical", "--birth", "1/1/90", "--start", "1/1/20000", "--format", "ics", "--days", "0"}, "this start is after it"},
        {{"values", "--birth", "1/1/90", "--bogus"}, "unknown option '--bogus'"},
        {{"values", "--birth", "1/1/90", "--today", "10000-1-1"}, "--today wants a date as YYYY-MM-DD (years 1800 to 32767)"},
        {{"values", "--birth", "1/1/90", "--start", "32768-01-01"}, "--start wants a date from 1800-01-01 to 32767-12-31"},
    };
    for (const refusal& c : cases) {
        const command_result run = run_zorvantic(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments.front() << " " << c.says;
        EXPECT_EQ(run.out, "") << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // Exactly one newline: a refusal is a single line, without a usage text after it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // The help pointed to is the command's own; never the option
        // library's wording ("not in range", "required ... missing").
        const std::string& first = c.arguments.front();
        // rfind with position 0 tests only whether the first argument begins with "--". If it
        // does, no command was named and the general help is pointed to; {"critical", "--birth"}
        // expects "(see zorvantic critical --help)".
        const std::string help = first.rfind("--", 0) == 0 ? "(see zorvantic --help)" : "(see zorvantic " + first + " --help)";
        EXPECT_NE(run.err.find(help), std::string::npos) << run.err;
        // These words are banned from each refusal in the table, so a new message of the program's
        // own that contains "required" or "missing" would fail here too.
        for (const char* foreign : {"not in range", "required", "missing", "Value ", " not in {"})
            EXPECT_EQ(run.err.find(foreign), std::string::npos) << run.err;
    }
}

TEST(BatchCommands, EveryDatePrintedCanBeGivenBack) {
    // A walk from the last days of the range prints five-digit years, and
    // past 32767; each date it prints goes back in as far as the range goes.
    const command_result run = run_zorvantic(
        {"values", "--birth", "1/1/1990", "--start", "32767-12-30", "--today", "32767-12-31", "--days", "3", "--format=csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    // A heading and one row for each of the three days. The loop below starts at 1 to skip the
    // heading.
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string date = lines[i].substr(0, lines[i].find(','));
        const command_result again = run_zorvantic(
            {"values", "--birth", "1/1/1990", "--start", date, "--today", date, "--days", "1", "--format=csv"});
        // Comparing as text follows the calendar only while the years have the same number of
        // digits, hence the check for 11 characters, as in 32767-12-31. The day after that,
        // 32768-01-01, sorts behind it and has to be refused.
        if (date <= "32767-12-31" && date.size() == 11) {
            EXPECT_EQ(again.status, 0) << date << again.err;
            // The row has to come back unchanged although the start and today are now its own
            // date, so it may depend only on the birth date and the day itself.
            EXPECT_EQ(lines_of(again.out).at(1), lines[i]);
        } else {
            EXPECT_EQ(again.status, 2) << date;
            EXPECT_NE(again.err.find("from 1800-01-01 to 32767-12-31, not '" + date + "'"), std::string::npos) << again.err;
        }
    }
    // Four-digit and five-digit years alike, and the typed form for the same day.
    for (const char* today : {"9999-12-31", "10000-01-01", "32767-12-31"}) {
        const command_result on = run_zorvantic({"triple", "--birth", "1/1/1990", "--today", today, "--format=json"});
        EXPECT_EQ(on.status, 0) << today << on.err;
    }
    const command_result iso = run_zorvantic({"critical", "--birth", "1/1/1990", "--start", "32767-12-25", "--days", "7"});
    // The same day in the typed form, day first. The two outputs must be equal to the byte, so the
    // form in which a date was given may not show in what is printed.
    const command_result typed = run_zorvantic({"critical", "--birth", "1/1/1990", "--start", "25/12/32767", "--days", "7"});
    EXPECT_EQ(iso.status, 0) << iso.err;
    EXPECT_EQ(iso.out, typed.out);
}

// The program with its standard output on a pipe whose reader is already
// gone, SIGPIPE ignored or not; its standard error into `err_path`.
int status_into_closed_pipe(const std::string& argument, bool ignore_sigpipe, const std::string& err_path) {
    int ends[2];
    if (pipe(ends) != 0) return -1;
    ::close(ends[0]);
    // The read end is closed before the fork, so neither process holds a reader, and the child's
    // first write to the pipe meets SIGPIPE, or a failed write if the signal is ignored.
    const pid_t child = fork();
    if (child == 0) {
        // Both settings survive execl: an ignored signal stays ignored in the new program, so this
        // is what the program finds when it starts.
        std::signal(SIGPIPE, ignore_sigpipe ? SIG_IGN : SIG_DFL);
        dup2(ends[1], STDOUT_FILENO);
        std::freopen(err_path.c_str(), "w", stderr);
        execl(std::getenv("ZORVANTIC_BIN"), "zorvantic", argument.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(ends[1]);
    int raw = 0;
    waitpid(child, &raw, 0);
    // Death by a signal is reported as 128 plus its number, as a shell does: SIGPIPE is 13 on
    // Linux, giving 141. A program that exits with 141 by itself gives the same result, so the
    // caller cannot tell the two apart.
    return WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : WEXITSTATUS(raw);
}

TEST(BatchCommands, HelpAndVersionThatCannotBeWrittenAreStatusFour) {
    const char* program = std::getenv("ZORVANTIC_BIN");
    const std::string dir = scratch_directory("help_write");
    for (const char* arguments : {"--help", "critical --help", "--version"}) {
        // /dev/full can be opened, but writes to it fail for lack of space. Help and version texts
        // are short enough to sit in a buffer until the end, so the failure may show only when
        // that is flushed.
        const std::string command = "'" + std::string(program) + "' " + arguments + " >/dev/full 2>" + dir + "/err";
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 4) << arguments;
        const std::string what = std::string(arguments) == "--version" ? "version" : "help";
        // The whole of standard error is compared, newline included, so nothing may be printed
        // besides this one line.
        EXPECT_EQ(read_file_text(dir + "/err"), "zorvantic: cannot write the " + what + "\n") << arguments;
    }
    // A reader gone: SIGPIPE ends the program, and nothing is said, whether
    // the parent left SIGPIPE ignored or not: one status for one event.
    for (const bool ignored : {false, true})
        for (const char* argument : {"--help", "--version"}) {
            EXPECT_EQ(status_into_closed_pipe(argument, ignored, dir + "/err"), 128 + SIGPIPE) << argument << ignored;
            EXPECT_EQ(read_file_text(dir + "/err"), "");
        }
    std::filesystem::remove_all(dir);
}

TEST(BatchCommands, AWriteThatFailsIsStatusFour) {
    const command_result full = run_zorvantic({"values", "--birth", "1/1/90", "--days", "1000", "--format", "csv"});
    ASSERT_EQ(full.status, 0);
    const char* program = std::getenv("ZORVANTIC_BIN");
    // The program path is quoted for the shell. Standard error is thrown away, as only the status
    // matters here; it is the program's own, since the program is the only command the shell runs.
    const std::string command = std::string("'") + program + "' values --birth 1/1/90 --days 100000 >/dev/full 2>/dev/null";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 4);
    const std::string dir = scratch_directory("png");
    // The directories missing/dir are never made, so the picture file cannot be created. That ends
    // with the same status as a full device, and with something said on standard error.
    const command_result chart = run_zorvantic({"chart", "--birth", "1/1/90", "--png", dir + "/missing/dir/c.png"});
    EXPECT_EQ(chart.status, 4);
    EXPECT_NE(chart.err, "");
    std::filesystem::remove_all(dir);
}

}  // namespace
