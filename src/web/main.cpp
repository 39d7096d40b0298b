// The program in a web page. The page (web/page.js) starts it with the
// language code and the ?today= text (empty for the browser's date); it
// runs until entry 9 ends it, each key wait handing the screen to the page.
#include <optional>
#include <string_view>

#include "console/file_service.h"
#include "console/platform.h"
#include "shell/program.h"
#include "web/embedded_file_host.h"
#include "web/page_bridge.h"
#include "web/page_host.h"
#include "web/page_start.h"

int main(int argc, char** argv) {
    const std::string_view code = argc > 1 ? argv[1] : "";
    const std::string_view today_text = argc > 2 ? argv[2] : "";
    set_language(page_language(code).value_or(language::russian));
    page_host host(today_text.empty() ? std::nullopt : page_today(today_text));
    embedded_file_host files;
    attach_file_host(files);
    attach_console_host(host);
    const int status = run_program();
    // The screen as the program left it, shown under the page's line that it has ended.
    host.show(current_screen());
    detach_file_host();
    tell_page_program_ended(status);
    return status;
}
