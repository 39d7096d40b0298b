#include "script/screen_dump.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/glyph_utf8.h"

namespace {

std::string dump_text(const screen_model& screen) {
    std::string out = screen.mode == GRAPHICS_MODE ? "mode 6\n" : "mode 3\n";
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            const bool shown = screen.mode != GRAPHICS_MODE || screen.text_written[row][column];
            out += shown ? cell_glyph_utf8(screen.chars[row][column]) : std::string(" ");
        }
        out += '\n';
    }
    for (int row = 0; row < TEXT_ROWS; ++row) {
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

std::string write_file(const std::string& path, const void* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return path + ": " + std::strerror(errno);
    const bool written = std::fwrite(data, 1, size, file) == size;
    const int write_error = errno;
    // A full disk often shows only when the buffer is flushed at the close.
    if (std::fclose(file) != 0) return path + ": " + std::strerror(errno);
    if (!written) return path + ": " + std::strerror(write_error);
    return "";
}

}  // namespace

std::string write_screen_dump(const screen_model& screen, const std::string& path) {
    const std::string text = dump_text(screen);
    std::string error = write_file(path, text.data(), text.size());
    if (!error.empty() || screen.mode != GRAPHICS_MODE) return error;
    // P4: packed bits, most significant first, 1 = a set pixel, as the model keeps them.
    std::string pbm = "P4\n640 200\n";
    pbm.append(reinterpret_cast<const char*>(screen.pixels), sizeof screen.pixels);
    return write_file(path + ".pbm", pbm.data(), pbm.size());
}
