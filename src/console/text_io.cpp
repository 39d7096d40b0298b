/*
 * Builds text output and line editing from character writes at the platform's cursor. Such a write
 * leaves the cursor where it was, so the code here tracks row and column itself and sets the
 * cursor explicitly. Centred text goes through put_text, which shares its wrap rule with the line
 * input.
 */
#include "console/text_io.h"

#include <cstring>

#include "console/key_codes.h"
#include "console/platform.h"

namespace {

constexpr std::uint8_t FIRST_TYPABLE = 32;
constexpr std::uint8_t LAST_TYPABLE = 127;

void advance(std::int16_t& row, std::int16_t& column) {
    if (++column > TEXT_COLUMNS - 1) {
        column = 0;
        ++row;
    }
}

}  // namespace

void put_text(pc& m, std::int16_t page, const char* text, std::int16_t column, std::int16_t row, std::uint8_t attribute) {
    for (const char* p = text; *p != '\0'; ++p) {
        set_cursor_pos(m, page, row, column);
        advance(row, column);
        write_char_attr(m, page, static_cast<std::uint8_t>(*p), attribute, 1);
    }
    set_cursor_pos(m, page, row, column);
}

void clear_line(pc& m, std::int16_t page, std::int16_t row) {
    set_cursor_pos(m, page, row, 0);
    write_char_attr(m, page, ' ', ATTR_NORMAL, TEXT_COLUMNS);
}

void input_line(pc& m, std::int16_t page, line_buffer& buffer) {
    cursor_pos at = get_cursor_pos(m, page);
    int stored = 0;
    for (;;) {
        // Keys without a character, such as the arrows, arrive as 0, match no branch below and are
        // ignored.
        const std::uint8_t character = read_key(m).character;
        if (character == pc_keys::CHAR_ENTER) {
            buffer[stored] = '\0';
            return;
        }
        if (character == pc_keys::CHAR_BACKSPACE) {
            if (stored == 0) continue;
            --stored;
            // Undoes the wrap in advance: from column 0 back to column 79 of the row above, or of
            // the same row when that is row 0.
            if (--at.column < 0) {
                at.column = TEXT_COLUMNS - 1;
                if (at.row > 0) --at.row;
            }
            // The cursor must move first, because the blank is written at the cursor.
            set_cursor_pos(m, page, at.row, at.column);
            write_char_attr(m, page, ' ', ATTR_NORMAL, 1);
        } else if (character >= FIRST_TYPABLE && character <= LAST_TYPABLE && stored < LINE_MAX_CHARS) {
            buffer[stored++] = static_cast<char>(character);
            write_char_attr(m, page, character, ATTR_NORMAL, 1);
            advance(at.row, at.column);
            set_cursor_pos(m, page, at.row, at.column);
        }
    }
}

std::int16_t centre_column(int length) {
    // Length 10 gives 39 - 5 = 34; length 79 gives -1, which is raised to 0.
    const int column = 39 - (length + 1) / 2;
    return static_cast<std::int16_t>(column < 0 ? 0 : column);
}

void put_centred(pc& m, std::int16_t page, const char* text, std::int16_t row, std::uint8_t attribute) {
    const int length = static_cast<int>(std::strlen(text));
    if (length <= TEXT_COLUMNS) {
        put_text(m, page, text, centre_column(length), row, attribute);
        return;
    }
    char cut[TEXT_COLUMNS + 1];
    std::memcpy(cut, text, TEXT_COLUMNS);
    cut[TEXT_COLUMNS] = '\0';
    put_text(m, page, cut, 0, row, attribute);
}
