// RFC 5545 pieces for a calendar of all-day events: TEXT escaping, content
// lines folded at 75 octets, and one critical day as a VEVENT. The calendar
// is an export, not a scheduling message: it carries no METHOD (which would
// ask for an ORGANIZER on every event).
#pragma once

#include <string>
#include <string_view>

#include "calendar/date.h"
#include "console/platform.h"
#include "texts/language.h"

// Backslash, semicolon and comma escaped with a backslash, a line break
// written as \n; other control characters, which TEXT may not hold, dropped.
std::string ics_text(std::string_view text);

// One content line, folded: no line longer than 75 octets, a fold never
// inside a UTF-8 character, continuation lines starting with a space, every
// line ended by CR LF.
std::string ics_fold(std::string_view line);

std::string ics_calendar_begin(std::string_view version, language speaks);
std::string ics_calendar_end();

// The all-day event of `day` (DTEND the next day), its UID made from the
// birth date and the day, DTSTAMP from today, SUMMARY as given (unescaped).
std::string ics_event(const date_rec& birth, const walk_date& day, const system_date& today, std::string_view summary);

// What a calendar holds when the range has no critical day, since a
// calendar must hold at least one component: the range [first, end) as a
// free/busy time with no busy period, which marks nothing in a calendar it
// is imported into. Its UID is made from the birth date and both bounds.
std::string ics_range_without_events(const date_rec& birth, const walk_date& first, const walk_date& end,
                                     const system_date& today);

// The last day an event may fall on: its DTEND, the next day, must still
// have a four-digit year.
inline constexpr date_rec ICS_LAST_DAY = {30, 12, 9999, 364, 1};
