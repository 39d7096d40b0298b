#include "web/page_frontend.h"

#include "web/page_bridge.h"
#include "web/page_host.h"

int run_in_page(std::optional<system_date> fixed_today, machine& m, program_body program) {
    page_host host(fixed_today, m.speaks, m.person);
    attach_console_host(m, host);
    tell_page_the_host(&host);
    const int status = program(m);
    // The screen as the program left it, shown under the page's line that it has ended.
    host.show(m.display);
    tell_page_the_host(nullptr);
    tell_page_program_ended(status);
    return status;
}
