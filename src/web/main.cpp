// The program in a web page. The page (web/page/page.js) starts it with the
// language code and the ?today= text (empty for the browser's date); it
// runs until entry 9 ends it, each key wait handing the screen to the page.
#include <memory>
#include <optional>
#include <string_view>

#include "machine/machine.h"
#include "shell/program.h"
#include "web/page_frontend.h"
#include "web/page_start.h"

int main(int argc, char** argv) {
    const std::string_view code = argc > 1 ? argv[1] : "";
    const std::string_view today_text = argc > 2 ? argv[2] : "";
    // On the heap, not on the small stack the module is given (cmake/web_page.cmake).
    const auto m = std::make_unique<machine>();
    m->speaks = page_language(code).value_or(language::russian);
    return run_in_page(today_text.empty() ? std::nullopt : page_today(today_text), *m, [](machine& on) { return run_program(on); });
}
