// RFC 5545 pieces for a calendar of all-day events: TEXT escaping, content
// lines folded at 75 octets, and one critical day as a VEVENT.
#pragma once

#include <string>
#include <string_view>

#include "calendar/date.h"
#include "console/platform.h"

// Backslash, semicolon and comma escaped with a backslash, a line break
// written as \n; other control characters, which TEXT may not hold, dropped.
std::string ics_text(std::string_view text);

// One content line, folded: no line longer than 75 octets, a fold never
// inside a UTF-8 character, continuation lines starting with a space, every
// line ended by CR LF.
std::string ics_fold(std::string_view line);

std::string ics_calendar_begin(std::string_view version);
std::string ics_calendar_end();

// The all-day event of `day` (DTEND the next day), its UID made from the
// birth date and the day, DTSTAMP from today, SUMMARY as given (unescaped).
std::string ics_event(const date_rec& birth, const walk_date& day, const system_date& today, std::string_view summary);

// The last day an event may fall on: its DTEND, the next day, must still
// have a four-digit year.
inline constexpr date_rec ICS_LAST_DAY = {30, 12, 9999, 364, 1};
