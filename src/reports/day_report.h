// Folder src/reports: one person's days written in the formats of
// src/formats: the cycles' values day by day and the critical days. Uses
// formats, lists, cycles, texts, calendar and console, and nothing of the
// operating system, so that the commands and the web page write the same
// bytes.
//
// What a report is asked: whose days, from when, how many and in which form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calendar/date.h"
#include "console/platform.h"
#include "console/text_io.h"
#include "formats/ics.h"
#include "lists/day_walk.h"
#include "texts/language.h"

enum class output_format { text, csv, json, ics };

struct day_report {
    line_buffer name = {};       // as a typed line: characters 32..127
    std::string name_utf8;       // a name of the people book, any script: the calendar's name when set
    date_rec birth = {};
    date_rec start = {};         // never before birth
    std::int64_t days = 0;
    std::int16_t min_critical = 1;
    output_format format = output_format::text;
    std::vector<ics_alarm> alarms;  // critical days as ics: on every event
    system_date today = {};
    language speaks = language::russian;  // of the text and ics output
};

// The days a report covers unless asked for others.
inline constexpr std::int64_t DEFAULT_CRITICAL_DAYS = 200;
inline constexpr std::int64_t DEFAULT_VALUES_DAYS = 30;

// The walk standing on the report's start date, where every report begins.
inline day_walk report_walk(const day_report& report) {
    return walk_from(report.birth, report.start, weekday_of(report.start));
}
