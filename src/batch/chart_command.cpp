#include "batch/commands.h"
#include "charts/chart.h"
#include "charts/compatibility.h"
#include "console/platform.h"
#include "os/exit_status.h"
#include "pictures/screen_png.h"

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

}  // namespace

int run_chart(const batch_request& request, std::string& error) {
    static drawing_host host(request.today);
    host = drawing_host(request.today);
    attach_console_host(host);
    if (request.has_second)
        draw_compatibility_screen(0, request.name, request.birth, request.start, request.second_name,
                                  request.second_birth);
    else
        draw_chart_screen(request.birth, request.start);
    error = write_screen_png(current_screen(), request.png_path, request.png_size);
    return error.empty() ? 0 : exit_status::write_failed;
}
