#include "commands/commands.h"
#include "os/exit_status.h"

int run_batch_command(const batch_request& request, int out_fd, std::string& error) {
    record_sink sink(out_fd);
    int status = 0;
    switch (request.command) {
        case batch_command::critical: status = run_critical(request, sink, error); break;
        case batch_command::triple: status = run_triple(request, sink); break;
        case batch_command::values: status = run_values(request, sink); break;
        case batch_command::compat: status = run_compat(request, sink); break;
        case batch_command::chart:
            status = run_chart(request, sink, out_fd, error);
            if (!request.chart_text) return status;
            break;
        case batch_command::none:
        case batch_command::people:
        case batch_command::remind: return 0;
    }
    if (!sink.finish() && status == 0) {
        error = "cannot write the output";
        return exit_status::write_failed;
    }
    return status;
}
