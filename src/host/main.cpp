// The program's entry on the host: options, then the scripted runner or the
// terminal frontend, each of which runs the system.
#include <iostream>

#include "host/help_files.h"
#include "host/options.h"
#include "host/safe_text.h"
#include "host/script_runner.h"
#include "host/terminal_frontend.h"

int main(int argc, char** argv) {
    const parsed_options parsed = parse_options(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "zorvantic: " << printable(parsed.error) << "\nTry 'zorvantic --help'.\n";
        return 2;
    }
    if (parsed.values.show_help) {
        std::cout << parsed.help_text;
        return 0;
    }
    if (parsed.values.show_version) {
        std::cout << "zorvantic " ZORVANTIC_VERSION "\n";
        return 0;
    }
    // Both runners show the help file; it is looked for the same way in each.
    attach_default_help_files();
    if (parsed.values.keys_path) return run_with_key_script(parsed.values);
    return run_in_terminal(parsed.values);
}
