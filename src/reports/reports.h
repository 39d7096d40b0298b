// The reports, each written as it is computed, record by record, into a sink.
#pragma once

#include <string>

#include "formats/record_sink.h"
#include "reports/day_report.h"

// The days' values: a record a day, in report.format.
void write_values(const day_report& report, record_sink& sink);

// The days at least report.min_critical cycles are critical, in
// report.format. False when the report cannot be made (`error` says why,
// before anything is written): a calendar's dates stop at 9999-12-30.
bool write_critical_days(const day_report& report, record_sink& sink, std::string& error);

// Each format's writer on its own (report.format is not read), for a
// caller that writes one format alone: the web page, which then carries
// no other.
void write_values_text(const day_report& report, record_sink& sink);
void write_values_csv(const day_report& report, record_sink& sink);
void write_values_json(const day_report& report, record_sink& sink);
void write_critical_days_text(const day_report& report, record_sink& sink);
void write_critical_days_csv(const day_report& report, record_sink& sink);
void write_critical_days_json(const day_report& report, record_sink& sink);
bool write_critical_days_ics(const day_report& report, record_sink& sink, std::string& error);
