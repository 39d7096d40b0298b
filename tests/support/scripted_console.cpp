/*
 * Plays the host for a machine under test, with keys from a parsed script and files from memory.
 * Each time a key is asked for, the screen is copied before one is handed over. The text readers
 * turn cells into UTF-8, and to_cp866 goes the other way.
 */
#include "support/scripted_console.h"

#include <stdexcept>

#include "console/cp866.h"
#include "console/glyph_utf8.h"
#include "script/key_script.h"

scripted_console::scripted_console(std::string_view keys, system_date today) : today_(today) {
    type(keys);
    attach_console_host(m, *this);
}

void scripted_console::type(std::string_view keys) {
    key_script script = parse_key_script(keys);
    // Thrown before any key is added, so a bad script leaves the queue as it was.
    if (!script.error.empty()) throw std::invalid_argument("bad key script: " + script.error);
    keys_.add(script.keys);
}

key_press scripted_console::wait_key(const screen_model& screen) {
    snapshots_.push_back(screen);
    return keys_.next();
}

bool scripted_console::open_read(const char* dos_name) {
    if (files == nullptr) return false;
    // The name is kept even when the open then fails; bytes_read and closes run on over
    // reopenings.
    files->opened_name = dos_name;
    files->position = 0;
    return files->exists;
}

int scripted_console::read_byte() {
    if (files == nullptr) return FILE_END;
    memory_file& file = *files;
    // Checked before the end, so error_at equal to the content's size gives an error there;
    // position stays put, so the error repeats.
    if (file.position == file.error_at) return FILE_ERROR;
    if (file.position >= file.content.size()) return FILE_END;
    ++file.bytes_read;
    return static_cast<unsigned char>(file.content[file.position++]);
}

void scripted_console::close() {
    if (files != nullptr) ++files->closes;
}

std::string screen_cells_text(const screen_model& screen, int row, int column, int count) {
    std::string out;
    for (int c = column; c < column + count && c < TEXT_COLUMNS; ++c) out += cell_glyph_utf8(screen.chars[row][c]);
    return out;
}

std::string scripted_console::cells_text(int row, int column, int count) const {
    return screen_cells_text(m.display, row, column, count);
}

std::string scripted_console::row_text(int row) const { return cells_text(row, 0, TEXT_COLUMNS); }

std::string to_cp866(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        // decode_utf8 has to advance i, as nothing else in the loop does.
        const char32_t code_point = cp866::decode_utf8(utf8.data(), utf8.size(), i);
        const int byte = code_point == U' ' ? 0x20 : cp866::from_unicode(code_point);
        if (byte < 0) throw std::invalid_argument("no code page 866 byte");
        out += static_cast<char>(byte);
    }
    return out;
}
