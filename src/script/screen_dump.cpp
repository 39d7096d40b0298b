/*
 * Writes the screen as a text dump, with the framebuffer as a second file in graphics mode.
 * dump_text builds the whole text in memory, and write_screen_dump passes all the contents to a
 * single write call.
 */
#include "script/screen_dump.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "console/glyph_utf8.h"
#include "os/whole_files.h"

namespace {

std::string dump_text(const screen_model& screen) {
    std::string out = screen.mode == GRAPHICS_MODE ? "mode 6\n" : "mode 3\n";
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            // In graphics mode a cell without written text becomes a space, whatever its character
            // holds, so the columns stay aligned.
            const bool shown = screen.mode != GRAPHICS_MODE || screen.text_written[row][column];
            out += shown ? cell_glyph_utf8(screen.chars[row][column]) : std::string(" ");
        }
        out += '\n';
    }
    for (int row = 0; row < TEXT_ROWS; ++row) {
        // Two digits and the terminating null: attribute 7 gives "07", keeping two characters for
        // each column.
        char hex[3];
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            std::snprintf(hex, sizeof hex, "%02x", screen.attrs[row][column]);
            out += hex;
        }
        out += '\n';
    }
    const cursor_pos cursor = screen.cursor[screen.active_page];
    out += "cursor " + std::to_string(cursor.row) + " " + std::to_string(cursor.column) +
           (cursor_visible(screen) ? " shown\n" : " hidden\n");
    return out;
}

}  // namespace

std::string write_screen_dump(const screen_model& screen, const std::string& path) {
    std::vector<whole_file> files = {{path, dump_text(screen)}};
    if (screen.mode == GRAPHICS_MODE) {
        // P4: packed bits, most significant first, 1 = a set pixel, as the model keeps them.
        std::string pbm = "P4\n640 200\n";
        // The length is given because zero bytes are ordinary black pixels here and would end a C
        // string.
        pbm.append(reinterpret_cast<const char*>(screen.pixels), sizeof screen.pixels);
        files.push_back({path + ".pbm", std::move(pbm)});
    }
    // The screen and its picture are one dump: both are put in place or neither.
    return write_whole_files(files);
}
