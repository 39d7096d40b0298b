#include <unistd.h>

#include <cstring>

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

namespace {

// The chart's host asks for nothing: the drawings are made without a key,
// and today is the request's.
class no_keys_host final : public console_host {
  public:
    explicit no_keys_host(system_date today) : today_(today) {}
    key_press wait_key(const screen_model&) override { return pc_keys::ENTER; }
    system_date today() override { return today_; }

  private:
    system_date today_;
};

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
    set_birth(m.person, request.birth);
    set_start(m.person, request.start);
    no_keys_host host(request.today);
    attach_console_host(m, host);
    // The entries' drawings, without the line that asks for a key: that is
    // a prompt, not part of the chart.
    if (request.has_second) {
        second_person second = {};
        std::memcpy(second.name, request.second_name, sizeof second.name);
        second.birth = request.second_birth;
        draw_compatibility(m, 0, second);
    } else {
        draw_chart(m);
    }
    const screen_model& chart = m.display;
    if (request.chart_text) {
        write_chart_text(chart, request.text_width, sink);
        return 0;
    }
    error = write_screen_png(chart, request.png_path, request.png_size);
    return error.empty() ? 0 : exit_status::write_failed;
}
