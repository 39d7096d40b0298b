/*
 * Runs one screenless command over a sink on out_fd and turns its outcome, together with the
 * sink's, into an exit status.
 */
#include "commands/output_fd.h"
#include "commands/commands.h"
#include "os/exit_status.h"
#include "reports/reports.h"

int run_batch_command(const batch_request& request, int out_fd, std::string& error) {
    record_sink sink(record_fd(out_fd));
    int status = 0;
    switch (request.command) {
        case batch_command::critical:
            if (!write_critical_days(request, sink, error)) return exit_status::usage_error;
            break;
        case batch_command::triple: status = run_triple(request, sink); break;
        case batch_command::values: write_values(request, sink); break;
        case batch_command::compat: status = run_compat(request, sink); break;
        case batch_command::chart:
            status = run_chart(request, sink, out_fd, error);
            // A picture does not go through the sink, so its status is final here; braille text
            // still needs the check below.
            if (!request.chart_text) return status;
            break;
        case batch_command::none:
        case batch_command::people:
        case batch_command::remind: return 0;
    }
    // finish stands first so that it runs even after a failed command, whose own status is then
    // kept.
    if (!sink.finish() && status == 0) {
        error = "cannot write the output";
        return exit_status::write_failed;
    }
    return status;
}
