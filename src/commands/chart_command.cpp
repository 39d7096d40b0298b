#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "commands/commands.h"
#include "charts/chart.h"
#include "charts/compatibility.h"
#include "console/glyph_utf8.h"
#include "console/key_codes.h"
#include "console/platform.h"
#include "machine/machine.h"
#include "os/exit_status.h"
#include "pictures/character_picture.h"
#include "pictures/screen_png.h"
#include "texts/screen_texts.h"

namespace {

// The chart is drawn by the entry itself, on a machine of the command's
// own: this host types what the entry asks for (the second person's name
// and birth date for the compatibility chart) and then the key that the
// finished screen waits for.
class typing_host final : public console_host {
  public:
    typing_host(system_date today, std::vector<key_press> keys) : today_(today), keys_(std::move(keys)) {}
    key_press wait_key(const screen_model&) override {
        return next_ < keys_.size() ? keys_[next_++] : pc_keys::ENTER;
    }
    system_date today() override { return today_; }

  private:
    system_date today_;
    std::vector<key_press> keys_;
    std::size_t next_ = 0;
};

void type_line(std::vector<key_press>& keys, const char* text) {
    for (const char* p = text; *p != '\0'; ++p) keys.push_back({static_cast<std::uint8_t>(*p), 0});
    keys.push_back(pc_keys::ENTER);
}

// The second person as typed at the entry's two prompts: the name, then the
// birth date in the D/M/Y form every prompt reads (the year in full, so no
// two-digit rule applies).
std::vector<key_press> second_person_keys(const batch_request& request) {
    std::vector<key_press> keys;
    type_line(keys, request.second_name);
    char date[LINE_SIZE];
    std::snprintf(date, sizeof date, "%d/%d/%d", request.second_birth.day, request.second_birth.month,
                  request.second_birth.year);
    type_line(keys, date);
    return keys;
}

constexpr int CELL_PIXELS = 8;

// The screen's last row asks for a key: a prompt, not part of the chart,
// so the export leaves its text and pixels out wherever it stands there.
void leave_out_any_key_line(screen_model& screen, language in) {
    const screen_text prompt = text_in(text_id::any_key, in);
    const std::string_view wanted(prompt.bytes, static_cast<std::size_t>(prompt.length));
    const int row = TEXT_ROWS - 1;
    const std::string_view shown(reinterpret_cast<const char*>(screen.chars[row]), TEXT_COLUMNS);
    const std::size_t at = shown.find(wanted);
    if (at == std::string_view::npos) return;
    for (std::size_t column = at; column < at + wanted.size(); ++column) {
        if (!screen.text_written[row][column]) continue;
        screen.text_written[row][column] = false;
        screen.chars[row][column] = ' ';
        for (int line = 0; line < CELL_PIXELS; ++line) screen.pixels[row * CELL_PIXELS + line][column] = 0;
    }
}

// The chart in braille, a line a row, trailing blanks left off so the
// text copies clean.
void write_chart_text(const screen_model& screen, int width, record_sink& sink) {
    const cell_block cells = {width, width * TEXT_ROWS / TEXT_COLUMNS};
    const character_picture picture = draw_character_picture(screen, cells, character_dots::braille);
    std::string line;
    for (int row = 0; row < cells.down; ++row) {
        line.clear();
        for (int column = 0; column < cells.across; ++column) {
            const character_cell& cell = picture.at(row, column);
            if (cell.text)
                append_cell_glyph_utf8(line, cell.byte);
            else
                append_code_point_utf8(line, cell.dots);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        line += '\n';
        sink.add(line);
    }
}

}  // namespace

int run_chart(const batch_request& request, record_sink& sink, int out_fd, std::string& error) {
    // A picture's bytes poured onto a terminal would garble it.
    if (!request.chart_text && request.png_path == "-" && isatty(out_fd) != 0) {
        error = "chart --png - will not write a picture to a terminal; send it to a file or a pipe";
        return exit_status::usage_error;
    }
    machine m;
    m.speaks = request.speaks;
    std::memcpy(m.person.name, request.name, sizeof m.person.name);
    m.person.birth = request.birth;
    m.person.start = request.start;
    m.person.birth_wday = weekday_of(m.person.birth);
    m.person.start_wday = weekday_of(m.person.start);

    typing_host host(request.today, request.has_second ? second_person_keys(request) : std::vector<key_press>{});
    attach_console_host(m, host);
    if (request.has_second)
        compatibility_test(m, 0);
    else
        show_chart(m);
    screen_model chart = m.display;
    leave_out_any_key_line(chart, request.speaks);
    if (request.chart_text) {
        write_chart_text(chart, request.text_width, sink);
        return 0;
    }
    error = write_screen_png(chart, request.png_path, request.png_size);
    return error.empty() ? 0 : exit_status::write_failed;
}
