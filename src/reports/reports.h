// The reports, each written as it is computed, record by record, into a sink.
#pragma once

#include <string>

#include "formats/record_sink.h"
#include "reports/day_report.h"

// The days' values: a record a day.
void write_values(const day_report& report, record_sink& sink);

// The days at least report.min_critical cycles are critical. False when
// the report cannot be made (`error` says why, before anything is
// written): a calendar's dates stop at 9999-12-30.
bool write_critical_days(const day_report& report, record_sink& sink, std::string& error);
