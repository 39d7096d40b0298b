#include "support/scripted_console.h"

#include <stdexcept>

#include "console/cp866.h"
#include "console/glyph_utf8.h"
#include "script/key_script.h"

scripted_console::scripted_console(std::string_view keys, system_date today) : today_(today) {
    type(keys);
    attach_console_host(*this);
}

void scripted_console::type(std::string_view keys) {
    key_script script = parse_key_script(keys);
    if (!script.error.empty()) throw std::invalid_argument("bad key script: " + script.error);
    keys_.insert(keys_.end(), script.keys.begin(), script.keys.end());
}

key_press scripted_console::wait_key(const screen_model& screen) {
    snapshots_.push_back(screen);
    if (next_ >= keys_.size()) throw keys_exhausted{};
    return keys_[next_++];
}

std::string cells_text(int row, int column, int count) {
    const screen_model& screen = current_screen();
    std::string out;
    for (int c = column; c < column + count && c < TEXT_COLUMNS; ++c) out += cell_glyph_utf8(screen.chars[row][c]);
    return out;
}

std::string row_text(int row) { return cells_text(row, 0, TEXT_COLUMNS); }

std::uint8_t attr_at(int row, int column) { return current_screen().attrs[row][column]; }

bool pixel(int x, int y) { return pixel_at(current_screen(), x, y); }

cursor_pos cursor() {
    const screen_model& screen = current_screen();
    return screen.cursor[screen.active_page];
}

bool cursor_shown() { return cursor_visible(current_screen()); }

std::string to_cp866(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t code_point = cp866::decode_utf8(utf8.data(), utf8.size(), i);
        const int byte = code_point == U' ' ? 0x20 : cp866::from_unicode(code_point);
        if (byte < 0) throw std::invalid_argument("no code page 866 byte");
        out += static_cast<char>(byte);
    }
    return out;
}
