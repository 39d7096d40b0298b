/*
 * Checks the text and graphics screen, the keyboard, the clock, and the code page and font tables.
 * Each console test builds its own scripted_console, passes its member m to the free functions
 * under test, and reads the outcome back from the screen model behind it, so no state passes
 * between tests. The code page and font tests need no console and compare table entries and
 * decoder results with values written out by hand.
 */
#include "console/platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "console/cp866.h"
#include "console/font.h"
#include "console/text_io.h"
#include "support/scripted_console.h"

namespace {

// The screen is dirtied first so that clearing can be seen: 79 cells of X from column 5 fill row 5
// to its end, in attribute 1, and the cursor is hidden. Setting the mode has to undo all of that.
TEST(VideoMode, ClearsTheScreenAndShowsTheCursor) {
    scripted_console console("");
    set_cursor_pos(console.m, 0, 5, 5);
    write_char_attr(console.m, 0, 'X', 79, 1);
    set_cursor_shape(console.m, 32, 7);
    set_video_mode(console.m, 3);
    EXPECT_EQ(console.row_text(5), std::string(80, ' '));
    EXPECT_EQ(console.attr_at(5, 5), 7);
    EXPECT_TRUE(console.cursor_shown());
    EXPECT_EQ(get_video_state(console.m).mode, 3);
    EXPECT_EQ(get_video_state(console.m).page, 0);
    // Hiding the cursor again proves that cursor_shown can answer false, so the true answer above
    // came from the mode change.
    set_cursor_shape(console.m, 32, 7);
    EXPECT_FALSE(console.cursor_shown());
}

// Twenty cells from column 70 put ten on row 2 and ten on row 3. Reading eleven cells on row 3
// catches a count that is one too high.
TEST(WriteCharAttr, FillsCountCellsWithoutMovingTheCursor) {
    scripted_console console("");
    set_cursor_pos(console.m, 0, 2, 70);
    write_char_attr(console.m, 0, '=', 15, 20);
    EXPECT_EQ(console.cells_text(2, 70, 10), "==========");
    EXPECT_EQ(console.cells_text(3, 0, 11), "========== ");
    EXPECT_EQ(console.cursor().row, 2);
    EXPECT_EQ(console.cursor().column, 70);
}

TEST(GraphicsMode, TextReplacesTheWholeCellWithTheGlyph) {
    scripted_console console("");
    set_video_mode(console.m, 6);
    // Lights the whole 8 by 8 block under text cell (2, 1), x 8 to 15 and y 16 to 23. A glyph
    // merely merged into the old pixels would leave the block solid.
    for (int x = 8; x < 16; ++x)
        for (int y = 16; y < 24; ++y) put_pixel(console.m, static_cast<std::int16_t>(y), static_cast<std::int16_t>(x), 1);
    set_cursor_pos(console.m, 0, 2, 1);
    write_char_attr(console.m, 0, 'A', 7, 1);
    const screen_model& screen = console.m.display;
    EXPECT_TRUE(screen.text_written[2][1]);
    EXPECT_FALSE(screen.text_written[2][2]);
    // A pixel row packs eight pixels to a byte, so index 1 holds x 8 to 15 and can be compared
    // directly with one font row.
    for (int line = 0; line < 8; ++line) EXPECT_EQ(screen.pixels[16 + line][1], FONT_8X8[0x41][line]) << line;  // 'A'
}

TEST(GraphicsMode, PixelsOffTheScreenAreDropped) {
    scripted_console console("");
    set_video_mode(console.m, 6);
    // A copy of the whole model, so the later comparison also catches a stray pixel that lands
    // somewhere else in the array.
    const screen_model before = console.m.display;
    // put_pixel takes the row before the column, while console.pixel below takes x before y. These
    // four calls each miss the 640 by 200 screen by one, on a different side.
    put_pixel(console.m, -1, 10, 1);
    put_pixel(console.m, 10, -1, 1);
    put_pixel(console.m, 200, 10, 1);
    put_pixel(console.m, 10, 640, 1);
    EXPECT_EQ(std::memcmp(before.pixels, console.m.display.pixels, sizeof before.pixels), 0);
    put_pixel(console.m, 199, 639, 1);
    EXPECT_TRUE(console.pixel(639, 199));
    put_pixel(console.m, 0, 0, 1);
    EXPECT_TRUE(console.pixel(0, 0));
    EXPECT_FALSE(console.pixel(1, 0));
}

TEST(Keyboard, ReadKeyShowsTheScreenThenGivesTheKey) {
    scripted_console console("{Up}q");
    put_text(console.m, 0, "hello", 0, 0, 7);
    const key_press up = read_key(console.m);
    EXPECT_EQ(up.character, 0);
    EXPECT_EQ(up.scan, 72);
    EXPECT_EQ(read_key(console.m).character, 'q');
    // One screen is kept for each wait for a key. The assertion stops the test here because the
    // next line indexes the list.
    ASSERT_EQ(console.screens_at_waits().size(), 2u);
    EXPECT_EQ(console.screens_at_waits()[0].chars[0][0], 'h');
}

TEST(Clock, GivesTheHostsToday) {
    scripted_console console("", {29, 2, 2000});
    const system_date today = get_system_date(console.m);
    EXPECT_EQ(today.day, 29);
    EXPECT_EQ(today.month, 2);
    EXPECT_EQ(today.year, 2000);
}

TEST(CodePage, EveryByteIsAPrintableDistinctGlyph) {
    std::set<char32_t> seen;
    // Starts at 1, so byte 0 is left out of the rule.
    for (int byte = 1; byte < 256; ++byte) {
        const char32_t glyph = cp866::TO_UNICODE[byte];
        EXPECT_GE(glyph, 0x20u) << byte;
        EXPECT_NE(glyph, 0x7Fu) << byte;
        EXPECT_FALSE(glyph >= 0x80 && glyph <= 0x9F) << byte;
        // insert reports false for a glyph already present. Distinct glyphs keep the way back from
        // Unicode to a byte unambiguous.
        EXPECT_TRUE(seen.insert(glyph).second) << "duplicate glyph for byte " << byte;
    }
}

TEST(CodePage, SourceTextsBecomeTheirBytes) {
    constexpr auto text = CP866("Любая кнопка ◄╝↑↓");
    // The length counts code page bytes, one per character: 5 + 1 + 6 + 1 + 4 = 17, fewer than the
    // UTF-8 source takes.
    EXPECT_EQ(text.length, 17);
    EXPECT_STREQ(text.c_str(), "\x8B\xEE\xA1\xA0\xEF \xAA\xAD\xAE\xAF\xAA\xA0 \x11\xBC\x18\x19");
    // The lower-case letters are not contiguous: п is 0xAF but р is 0xE0. These letters sit at the
    // edges of the runs.
    EXPECT_EQ(to_cp866("ЁёАЯаяпр"), "\xF0\xF1\x80\x9F\xA0\xEF\xAF\xE0");
}

// The decoder behind key files and the message escaper: every boundary of
// RFC 3629's table, and how far a refused sequence advances.
TEST(CodePage, DecodesUtf8StrictlyAndRefusesOneByteAtATime) {
    struct utf8_case {
        const char* bytes;
        char32_t code_point;
        std::size_t advance;
    };
    // Accepted rows sit at the ends of the ranges for each length, refused rows just outside them.
    // The literal "\xD0" "A" is split because A is a hex digit and would otherwise join the
    // escape.
    const utf8_case cases[] = {
        {"A", U'A', 1},
        {"\xC2\x80", 0x80, 2},
        {"\xDF\xBF", 0x7FF, 2},
        {"\xE0\xA0\x80", 0x800, 3},
        {"\xED\x9F\xBF", 0xD7FF, 3},
        {"\xEE\x80\x80", 0xE000, 3},
        {"\xEF\xBF\xBD", 0xFFFD, 3},
        {"\xF0\x90\x80\x80", 0x10000, 4},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"\xC0\x80", cp866::NOT_UTF8, 1},          // overlong U+0000
        {"\xC1\xBF", cp866::NOT_UTF8, 1},          // overlong U+007F
        {"\xE0\x90\xA0", cp866::NOT_UTF8, 1},     // overlong U+0420, a Cyrillic letter
        {"\xE0\x9F\xBF", cp866::NOT_UTF8, 1},     // overlong U+07FF
        {"\xED\xA0\x80", cp866::NOT_UTF8, 1},     // surrogate U+D800
        {"\xED\xBF\xBF", cp866::NOT_UTF8, 1},     // surrogate U+DFFF
        {"\xF0\x8F\xBF\xBF", cp866::NOT_UTF8, 1},  // overlong U+FFFF
        {"\xF4\x90\x80\x80", cp866::NOT_UTF8, 1},  // U+110000
        {"\xF5\x80\x80\x80", cp866::NOT_UTF8, 1},
        {"\xFF", cp866::NOT_UTF8, 1},
        {"\x80", cp866::NOT_UTF8, 1},               // stray continuation byte
        {"\xD0", cp866::NOT_UTF8, 1},               // cut short at the end
        {"\xD0" "A", cp866::NOT_UTF8, 1},            // cut short by an ASCII byte
        {"\xE2\x82", cp866::NOT_UTF8, 1},
    };
    for (const auto& c : cases) {
        const std::string bytes = c.bytes;
        std::size_t i = 0;
        EXPECT_EQ(cp866::decode_utf8(bytes.data(), bytes.size(), i), c.code_point) << testing::PrintToString(bytes);
        // A refusal advances by one byte only, so after D0 41 the index is 1 and the A can still
        // be decoded by itself.
        EXPECT_EQ(i, c.advance) << testing::PrintToString(bytes);
    }
}

// A glyph drawn as eight-character rows, '#' for a lit pixel.
std::vector<std::string> picture_of(const std::uint8_t* rows, int height) {
    std::vector<std::string> picture;
    for (int r = 0; r < height; ++r) {
        std::string line;
        // Bit 7 is the leftmost pixel, so 0x7E is drawn as ".######.".
        for (int bit = 7; bit >= 0; --bit) line += ((rows[r] >> bit) & 1) ? '#' : '.';
        picture.push_back(line);
    }
    return picture;
}

// The fonts are taken by code page position. Looked up through a Unicode
// table, a font that shares positions with Greek letters draws Г, Ф and П
// as box pieces, so these rows are written out rather than computed.
TEST(Font, GlyphsAreThePcsOwnByCodePagePosition) {
    struct glyph_case {
        const char* name;
        int byte;
        std::vector<std::string> rows;
    };
    const glyph_case cases[] = {
        {"Г", 0x83, {".######.", ".##.....", ".##.....", ".##.....", ".##.....", ".##.....", ".##.....", "........"}},
        {"Ф", 0x94, {".######.", "##.##.##", "##.##.##", "##.##.##", ".######.", "...##...", "...##...", "........"}},
        {"П", 0x8F, {".######.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", "........"}},
        {"☺", 0x01, {".######.", "#......#", "#.#..#.#", "#......#", "#.####.#", "#..##..#", "#......#", ".######."}},
        {"╝", 0xBC, {"..##.##.", "####.##.", ".....##.", "#######.", "........", "........", "........", "........"}},
        {"▒", 0xB1, {".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#."}},
        {"space", 0x20, std::vector<std::string>(8, "........")},
    };
    for (const glyph_case& glyph : cases)
        EXPECT_EQ(picture_of(FONT_8X8[glyph.byte], 8), glyph.rows) << glyph.name;

    // The tall glyphs are shapes of their own, not the 8x8 rows doubled: two blank rows, ten drawn
    // rows, four blank rows.
    const std::vector<std::string> tall_g = {
        "........", "........", "#######.", ".##..##.", ".##...#.", ".##.....", ".##.....", ".##.....",
        ".##.....", ".##.....", ".##.....", "####....", "........", "........", "........", "........"};
    EXPECT_EQ(picture_of(FONT_8X16[0x83], 16), tall_g) << "Г, 8x16";
    const std::vector<std::string> tall_smile = {
        "........", "........", ".######.", "#......#", "#.#..#.#", "#......#", "#......#", "#.####.#",
        "#..##..#", "#......#", "#......#", ".######.", "........", "........", "........", "........"};
    EXPECT_EQ(picture_of(FONT_8X16[0x01], 16), tall_smile) << "☺, 8x16";
}

}  // namespace
