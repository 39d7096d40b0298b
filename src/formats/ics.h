// RFC 5545 pieces for a calendar of all-day events: TEXT escaping, content
// lines folded at 75 octets, and one critical day as a VEVENT. The calendar
// is an export, not a scheduling message: it carries no METHOD (which would
// ask for an ORGANIZER on every event).
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date.h"
#include "console/platform.h"
#include "formats/placed_text.h"
#include "texts/language.h"

// Backslash, semicolon and comma escaped with a backslash, a line break
// written as \n; other control characters, which TEXT may not hold, dropped.
std::string ics_text(std::string_view text);

// One content line, folded: no line longer than 75 octets, a fold never
// inside a UTF-8 character, continuation lines starting with a space, every
// line ended by CR LF.
std::string ics_fold(std::string_view line);

// An alarm on an all-day event: `days_before` days before it (0 on the
// day) at `minute` after midnight, in the calendar's own local time.
struct ics_alarm {
    int days_before;
    int minute;
};
inline constexpr int ICS_MOST_DAYS_BEFORE = 365;

// "08:00" on the day, "-1d20:00" the day before at 20:00; days before from
// 1 to ICS_MOST_DAYS_BEFORE. nullopt for anything else.
std::optional<ics_alarm> ics_alarm_named(std::string_view text);

// The alarm's TRIGGER value, a duration from the event's start, which for
// an all-day event is local midnight: "PT8H", "-PT4H", "-P6DT15H".
std::string ics_trigger(const ics_alarm& alarm);

// The VALARM components of an event: one per alarm, each showing
// `summary` (unescaped).
std::string ics_alarms(const std::vector<ics_alarm>& alarms, std::string_view summary);

std::string ics_calendar_begin(std::string_view version, language speaks);
std::string ics_calendar_end();

// The all-day events of one calendar, written in place: everything but
// the day's own dates is the same for every event of the run (the UID's
// birth date, DTSTAMP from today) or for every event of the same critical
// cycles (the summary and the alarms), so it is made once, folded and
// escaped, and each event is a few copies and two dates.
// The longest closing copied as a slot; the event's opening and such a
// closing stay well within the sink's room for one record.
inline constexpr std::size_t ICS_SHORT_CLOSING = 256;

struct ics_event_parts {
    slot_word<32> opening;        // "BEGIN:VEVENT\r\nUID:19430309-"
    slot_word<64> after_uid_day;  // "@zorvantic\r\nDTSTAMP:...\r\nDTSTART;VALUE=DATE:"
    std::string closings[8];      // by critical bits: SUMMARY, TRANSP, the alarms, END:VEVENT
    // The closings that fit a slot, copied as a whole slot: a constant move,
    // no call; a longer one (a long name, many alarms) is copied as it is.
    slot_word<ICS_SHORT_CLOSING> short_closings[8];
};

// The parts for someone born on `birth`, today `today`, each set of
// critical cycles' summary as given (unescaped) and the alarms on every
// event.
ics_event_parts ics_event_parts_of(const date_rec& birth, const system_date& today,
                                   const std::string (&summaries)[8], const std::vector<ics_alarm>& alarms);

// YYYYMMDD of a year of four digits, in place.
inline char* put_basic_date(char* p, const walk_date& date) {
    p = put_two_digits(p, date.year / 100);
    p = put_two_digits(p, date.year % 100);
    p = put_two_digits(p, date.month);
    return put_two_digits(p, date.day);
}

// The event's opening, up to and with DTEND (under 160 octets): the
// all-day event of `day`, DTEND `next`, the day after it. The closing of
// its cycles follows it.
inline char* put_ics_event_opening(char* p, const ics_event_parts& parts, const walk_date& day, const walk_date& next) {
    p = put_basic_date(put_word(p, parts.opening), day);
    p = put_basic_date(put_word(p, parts.after_uid_day), day);
    p = put_literal(p, "\r\nDTEND;VALUE=DATE:");
    p = put_basic_date(p, next);
    return put_literal(p, "\r\n");
}

// What a calendar holds when the range has no critical day, since a
// calendar must hold at least one component: the range [first, end) as a
// free/busy time with no busy period, which marks nothing in a calendar it
// is imported into. Its UID is made from the birth date and both bounds.
std::string ics_range_without_events(const date_rec& birth, const walk_date& first, const walk_date& end,
                                     const system_date& today);

// The last day an event may fall on: its DTEND, the next day, must still
// have a four-digit year.
inline constexpr date_rec ICS_LAST_DAY = {30, 12, 9999, 364, 1};
