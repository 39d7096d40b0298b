#include "formats/ics.h"

#include "formats/text_forms.h"
#include "texts/language.h"

namespace {

constexpr std::size_t MAX_LINE_OCTETS = 75;

// The language of the calendar's texts, as the product identifier ends.
std::string language_tag(language speaks) {
    std::string tag = LANGUAGE_CODES[static_cast<int>(speaks)];
    for (char& c : tag) c = static_cast<char>(c - 'a' + 'A');
    return tag;
}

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
            out += "\\n";
        } else if (byte >= 0x20 && byte != 0x7F) {
            out += c;
        }
    }
    return out;
}

std::string ics_fold(std::string_view line) {
    std::string out;
    std::size_t room = MAX_LINE_OCTETS;
    while (line.size() > room) {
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

std::string ics_calendar_begin(std::string_view version, language speaks) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + ics_fold("PRODID:-//Zorvantic//Zorvantic " + std::string(version) + "//" + language_tag(speaks)) +
           "CALSCALE:GREGORIAN\r\n";
}

std::string ics_calendar_end() { return "END:VCALENDAR\r\n"; }

std::string ics_event(const date_rec& birth, const walk_date& day, const system_date& today, std::string_view summary) {
    walk_date next = day;
    walk_date_next_day(next);
    std::string out = "BEGIN:VEVENT\r\n";
    out += ics_fold("UID:" + basic_date(walk_date_of(birth)) + "-" + basic_date(day) + "@zorvantic");
    out += ics_fold("DTSTAMP:" + basic_date({today.day, today.month, today.year}) + "T000000Z");
    out += ics_fold("DTSTART;VALUE=DATE:" + basic_date(day));
    out += ics_fold("DTEND;VALUE=DATE:" + basic_date(next));
    out += ics_fold("SUMMARY:" + ics_text(summary));
    out += "TRANSP:TRANSPARENT\r\nEND:VEVENT\r\n";
    return out;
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
