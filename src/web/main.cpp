// The program in a web page. The page (web/page/page.js) starts it with the
// language code, the ?today= text (empty for the browser's date) and, for
// a person the page names (its address or its people), the name, the
// birth date and the start date, when the program opens on the menu for
// them; it runs until entry 9 ends it, each key wait handing the screen to
// the page.
#include <memory>
#include <optional>
#include <string_view>

#include "machine/machine.h"
#include "shell/program.h"
#include "web/page_bridge.h"
#include "web/page_frontend.h"
#include "web/page_start.h"

int main(int argc, char** argv) {
    const std::string_view code = argc > 1 ? argv[1] : "";
    const std::string_view today_text = argc > 2 ? argv[2] : "";
    // On the heap, not on the small stack the module is given (cmake/web_page.cmake).
    const auto m = std::make_unique<machine>();
    m->speaks = page_language(code).value_or(language::russian);
    const std::optional<system_date> fixed_today = today_text.empty() ? std::nullopt : page_today(today_text);
    std::optional<startup_answers> answers;
    if (argc > 4) {
        answers_fault fault = answers_fault::none;
        answers = page_answers(argv[3], argv[4], argc > 5 ? argv[5] : "", fixed_today.value_or(browser_today()), fault);
    }
    return run_in_page(fixed_today, *m, [&answers](machine& on) { return run_program(on, answers ? &*answers : nullptr); });
}
