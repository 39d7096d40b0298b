#include <unistd.h>

#include <cstring>
#include <string_view>

#include "batch/commands.h"
#include "charts/chart.h"
#include "charts/compatibility.h"
#include "console/glyph_utf8.h"
#include "console/platform.h"
#include "os/exit_status.h"
#include "pictures/character_picture.h"
#include "pictures/screen_png.h"
#include "texts/screen_texts.h"

namespace {

// The chart is drawn and never waits: no key is ever asked for.
class drawing_host final : public console_host {
  public:
    explicit drawing_host(system_date today) : today_(today) {}
    key_press wait_key(const screen_model&) override { return {13, 28}; }
    system_date today() override { return today_; }

  private:
    system_date today_;
};

constexpr int CELL_PIXELS = 8;

// The screen's last row asks for a key: a prompt, not part of the chart,
// so the export leaves its text and pixels out wherever it stands there.
void leave_out_any_key_line(screen_model& screen) {
    const screen_text prompt = text_of(text_id::any_key);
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
    static drawing_host host(request.today);
    host = drawing_host(request.today);
    attach_console_host(host);
    if (request.has_second)
        draw_compatibility_screen(0, request.name, request.birth, request.start, request.second_name,
                                  request.second_birth);
    else
        draw_chart_screen(request.birth, request.start);
    screen_model chart = current_screen();
    leave_out_any_key_line(chart);
    if (request.chart_text) {
        write_chart_text(chart, request.text_width, sink);
        return 0;
    }
    error = write_screen_png(chart, request.png_path, request.png_size);
    return error.empty() ? 0 : exit_status::write_failed;
}
