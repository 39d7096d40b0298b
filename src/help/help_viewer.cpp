/*
 * Shows the help text page by page, or a message when the file cannot be opened. Each page starts
 * on a fresh screen, takes its lines from read_help_line, and ends with a footer and a key wait.
 * One stream object lives across the pages, so a byte read ahead on one page is not lost to the
 * next.
 */
#include "help/help_viewer.h"

#include <cstdio>

#include "console/file_service.h"
#include "console/platform.h"
#include "console/text_io.h"
#include "dialog/screen_setup.h"
#include "help/help_text_stream.h"
#include "texts/screen_texts.h"

namespace {

// Text fills rows 2 to 21, which keeps it clear of the footer on row 24.
constexpr int LINES_PER_PAGE = 20;
constexpr std::int16_t FIRST_TEXT_ROW = 2;
constexpr std::int16_t FOOTER_ROW = 24;

constexpr std::int16_t END_FOOTER_COLUMN = 23;
constexpr std::int16_t MORE_FOOTER_COLUMN = 14;

constexpr std::int16_t NO_HELP_ROW = 5;
constexpr std::int16_t NO_FILE_ROW = 6;
constexpr std::int16_t NO_HELP_KEY_COLUMN = 26;

void show_missing_file(machine& m, std::int16_t page) {
    // Written over the menu, which stays visible around the message.
    put_centred(m, page, text_of(m, text_id::help_missing), NO_HELP_ROW, ATTR_BRIGHT);
    line_buffer line;
    std::snprintf(line, sizeof line, text_of(m, text_id::help_missing_file_format), help_file_name(m.speaks));
    put_centred(m, page, line, NO_FILE_ROW, ATTR_BRIGHT);
    put_text(m, page, text_of(m, text_id::help_missing_key), NO_HELP_KEY_COLUMN, FOOTER_ROW, ATTR_NORMAL);
    // The key's value is dropped; the wait only keeps the message up.
    read_key(m);
}

// Writes one line of the text without its line end. A zero byte is shown as
// its glyph, a blank, instead of cutting the line short.
void show_text_line(machine& m, std::int16_t page, line_buffer& line, int length, std::int16_t row) {
    // Needs length of at least 1, which show_help ensures by passing on only non-empty reads. A
    // piece cut at 79 characters has no line end to remove; a lone line end becomes an empty
    // string.
    if (line[length - 1] == '\n') line[--length] = '\0';
    for (int i = 0; i < length; ++i)
        if (line[i] == '\0') line[i] = ' ';
    put_text(m, page, line, 0, row, ATTR_CYAN);
}

}  // namespace

const char* help_file_name(language in) { return text_in(text_id::help_file_name, in); }

void show_help(machine& m, std::int16_t page) {
    if (!file_open_read(m, help_file_name(m.speaks))) {
        show_missing_file(m, page);
        return;
    }
    help_text_stream stream = NEW_HELP_TEXT_STREAM;
    bool ended = false;
    while (!ended) {
        reset_text_screen(m);
        // The end is noticed only by a read that finds nothing.
        for (int slot = 0; slot < LINES_PER_PAGE && !ended; ++slot) {
            line_buffer line;
            const int length = read_help_line(m, stream, line);
            // A text of exactly 20 lines fills the first page without meeting its end, so a second
            // page follows with only the end footer.
            if (length == 0)
                ended = true;
            else
                show_text_line(m, page, line, length, static_cast<std::int16_t>(FIRST_TEXT_ROW + slot));
        }
        if (ended)
            put_text(m, page, text_of(m, text_id::help_end_footer), END_FOOTER_COLUMN, FOOTER_ROW, ATTR_NORMAL);
        else
            put_text(m, page, text_of(m, text_id::help_more_footer), MORE_FOOTER_COLUMN, FOOTER_ROW, ATTR_NORMAL);
        const std::uint8_t key = read_key(m).character;
        // On the last page ended is already true, so whichever key is pressed leaves.
        if (key == 'x' || key == 'X') ended = true;
    }
    file_close(m);
}
