/*
 * Builds iCalendar text as strings that are simply joined, so each finished line must bring its
 * own CR LF. Summaries are escaped first and folded second, because the escapes add octets that
 * the fold has to count. Alarms go from text to days and a minute, then to a signed offset in
 * minutes, then to a duration. What repeats across events is prepared once, indexed by the
 * critical bits.
 */
#include "formats/ics.h"

#include "calendar/time_of_day.h"
#include "formats/text_forms.h"
#include "texts/language.h"

namespace {

constexpr std::size_t MAX_LINE_OCTETS = 75;

// The language of the calendar's texts, as the product identifier ends.
std::string language_tag(language speaks) {
    std::string tag = LANGUAGE_CODES[static_cast<int>(speaks)];
    // Shifts by the distance between the cases, so it holds only for codes made of the letters a
    // to z.
    for (char& c : tag) c = static_cast<char>(c - 'a' + 'A');
    return tag;
}

// UTF-8 continuation bytes have the form 10xxxxxx, 0x80 to 0xBF.
bool continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string ics_text(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == ';' || c == ',') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            // Only the line feed is written out; the CR of a CR LF is dropped below, so the pair
            // gives one break.
            out += "\\n";
        } else if (byte >= 0x20 && byte != 0x7F) {
            // The unsigned value matters: bytes from 0x80 up belong to UTF-8 characters and must
            // pass, where a signed char would compare below 0x20.
            out += c;
        }
    }
    return out;
}

std::string ics_fold(std::string_view line) {
    std::string out;
    std::size_t room = MAX_LINE_OCTETS;
    while (line.size() > room) {
        // line[cut] is the first byte of the next piece, in range because the line is longer than
        // the room. If a two-byte character sits at indexes 74 and 75, cut steps back from 75 to
        // 74 and the character moves down whole.
        std::size_t cut = room;
        while (cut > 0 && continuation_byte(line[cut])) --cut;
        // Bytes that are not UTF-8 (a run of continuation bytes as long as
        // a line) have no character boundary to fold at: fold them where
        // the room ends rather than not at all.
        if (cut == 0) cut = room;
        out.append(line.substr(0, cut));
        out += "\r\n ";
        line.remove_prefix(cut);
        room = MAX_LINE_OCTETS - 1;  // the leading space counts
    }
    out.append(line);
    return out + "\r\n";
}

std::optional<ics_alarm> ics_alarm_named(std::string_view text) {
    ics_alarm alarm = {0, 0};
    if (!text.empty() && text.front() == '-') {
        const std::size_t d = text.find('d');
        // The d at index 2 to 4 leaves one to three digits, so the sum below cannot overflow. For
        // "-1d20:00" d is 2, the days are 1, and "20:00" is left for the time.
        if (d == std::string_view::npos || d < 2 || d > 4) return std::nullopt;
        for (std::size_t i = 1; i < d; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            alarm.days_before = alarm.days_before * 10 + (text[i] - '0');
        }
        if (alarm.days_before < 1 || alarm.days_before > ICS_MOST_DAYS_BEFORE) return std::nullopt;
        text.remove_prefix(d + 1);
    }
    const std::optional<int> minute = minute_of_day(text);
    if (!minute) return std::nullopt;
    alarm.minute = *minute;
    return alarm;
}

std::string ics_trigger(const ics_alarm& alarm) {
    // Minutes from the event's midnight, negative before it. Seven days before at 09:00 is 540 -
    // 10080 = -9540, which splits into 6 days and 900 minutes: "-P6DT15H".
    const int offset = alarm.minute - alarm.days_before * MINUTES_A_DAY;
    // Without this case a zero offset would come out as a bare "P", which is no duration.
    if (offset == 0) return "PT0S";
    const int size = offset < 0 ? -offset : offset;
    std::string out = offset < 0 ? "-P" : "P";
    if (size >= MINUTES_A_DAY) out += std::to_string(size / MINUTES_A_DAY) + "D";
    const int hours = size % MINUTES_A_DAY / 60;
    const int minutes = size % 60;
    // The T may stand only before a time part: one day before at 00:00 is "-P1D".
    if (hours != 0 || minutes != 0) out += "T";
    if (hours != 0) out += std::to_string(hours) + "H";
    if (minutes != 0) out += std::to_string(minutes) + "M";
    return out;
}

std::string ics_alarms(const std::vector<ics_alarm>& alarms, std::string_view summary) {
    std::string out;
    // Folded once for all the alarms; ics_fold has already ended it with CR LF, so TRIGGER can
    // follow directly.
    const std::string description = ics_fold("DESCRIPTION:" + ics_text(summary));
    for (const ics_alarm& alarm : alarms)
        out += "BEGIN:VALARM\r\nACTION:DISPLAY\r\n" + description + "TRIGGER:" + ics_trigger(alarm) +
               "\r\nEND:VALARM\r\n";
    return out;
}

std::string ics_calendar_begin(std::string_view version, language speaks) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + ics_fold("PRODID:-//Zorvantic//Zorvantic " + std::string(version) + "//" + language_tag(speaks)) +
           "CALSCALE:GREGORIAN\r\n";
}

std::string ics_calendar_end() { return "END:VCALENDAR\r\n"; }

ics_event_parts ics_event_parts_of(const date_rec& birth, const system_date& today,
                                   const std::string (&summaries)[8], const std::vector<ics_alarm>& alarms) {
    ics_event_parts parts;
    // UID:YYYYMMDD-YYYYMMDD@zorvantic and the other lines are at most 42
    // octets: none is ever folded.
    parts.opening.set("BEGIN:VEVENT\r\nUID:" + basic_date(walk_date_of(birth)) + "-");
    parts.after_uid_day.set("@zorvantic\r\nDTSTAMP:" + basic_date({today.day, today.month, today.year}) +
                            "T000000Z\r\nDTSTART;VALUE=DATE:");
    // Starts at 1: closings[0] stays empty, as a day with no critical cycle has no event.
    for (int bits = 1; bits < 8; ++bits) {
        parts.closings[bits] = ics_fold("SUMMARY:" + ics_text(summaries[bits])) + "TRANSP:TRANSPARENT\r\n" +
                               ics_alarms(alarms, summaries[bits]) + "END:VEVENT\r\n";
        // Strictly below 256, since a slot keeps its length in one byte and 256 would be stored as
        // 0. A longer closing leaves its slot empty and stands only in closings.
        if (parts.closings[bits].size() < ICS_SHORT_CLOSING) parts.short_closings[bits].set(parts.closings[bits]);
    }
    return parts;
}

std::string ics_range_without_events(const date_rec& birth, const walk_date& first, const walk_date& end,
                                     const system_date& today) {
    std::string out = "BEGIN:VFREEBUSY\r\n";
    out += ics_fold("UID:" + basic_date(walk_date_of(birth)) + "-" + basic_date(first) + "-" + basic_date(end) +
                    "@zorvantic");
    out += ics_fold("DTSTAMP:" + basic_date({today.day, today.month, today.year}) + "T000000Z");
    // A free/busy time's bounds are UTC times, not dates.
    out += ics_fold("DTSTART:" + basic_date(first) + "T000000Z");
    out += ics_fold("DTEND:" + basic_date(end) + "T000000Z");
    out += "END:VFREEBUSY\r\n";
    return out;
}
