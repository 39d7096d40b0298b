/* The bound for the speed of `zorvantic values` and `zorvantic critical`: a
 * lean C program writing the same bytes, in every format, for the person of
 * bench/batch_vs_lean.sh (born 1943-03-09, counting from 1972-01-01, today
 * 2026-12-22).
 *
 * Why it is the least such a program does. Every text a day's record holds
 * is kept as text and stepped, never formatted from a number:
 * - the days from birth and from the start are decimal odometers: a step
 *   adds one to the last digit and carries, which is one byte written nine
 *   days in ten;
 * - the date is stepped by a calendar counter (the day, the month's
 *   length once a month, the year's text once a year), its digits taken
 *   from a table of two-digit texts;
 * - each cycle's value repeats with its period, so its text is made once
 *   per phase (23 + 28 + 33 texts, each format's width) and looked up;
 * - a list of critical days steps one index into the phases' common repeat
 *   (23 * 28 * 33 days) in place of three phases;
 * - the fixed words (names, keys, the calendar's summaries escaped and
 *   folded, its lines shared by every event) are made once;
 * and each record is copied straight into one 64 KiB buffer, which write(2)
 * empties. Nothing is checked or escaped per day. A program writing these
 * bytes can skip none of it.
 *
 * Usage: lean_reference values|critical text|csv|json|ics DAYS [VERSION]
 * (VERSION: the program's, which the calendar's PRODID names.)
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static const char *const WEEKDAYS_RU[7] = {"Вск", "Пнд", "Втр", "Срд", "Чтв", "Птн", "Сбт"};
static const char *const WEEKDAYS_EN[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
static const char *const MONTHS[13] = {"",    "Jan", "Фев", "Мар", "Апр", "Май", "Июн",
                                       "Июл", "Авг", "Сен", "Окт", "Ноя", "Дек"};
static const char *const MARKERS[3] = {"ф", "э", "и"};
static const char *const KEYS[3] = {"physical", "emotional", "intellectual"};
static const char *const NAMES_RU[3] = {"физический", "эмоциональный", "интеллектуальный"};
static const int PERIODS[3] = {23, 28, 33};

enum { BUFFER_SIZE = 64 * 1024, LONGEST_RECORD = 1024, SLOT = 16 };
static char buffer[BUFFER_SIZE + LONGEST_RECORD];
static int failed;

static void flush(size_t used) {
    const char *from = buffer;
    while (!failed && from < buffer + used) {
        const ssize_t written = write(1, from, (size_t)(buffer + used - from));
        if (written <= 0) failed = 1;
        else from += written;
    }
}

/* A text of at most SLOT bytes, copied as a whole slot (a move or two, no
 * call); the pointer goes on by its length. */
struct word {
    char bytes[SLOT];
    size_t length;
};
static void set_word(struct word *w, const char *text) {
    memset(w->bytes, 0, SLOT);
    w->length = strlen(text);
    memcpy(w->bytes, text, w->length);
}
#define PUT(literal) (memcpy(p, literal, sizeof literal - 1), p += sizeof literal - 1)
#define PUT_WORD(w) (memcpy(p, (w).bytes, SLOT), p += (w).length)

/* A decimal odometer: the digits of a count, stepped by one. */
struct odometer {
    char digits[SLOT];
    size_t length;
};
static void set_odometer(struct odometer *o, long value) {
    memset(o->digits, 0, SLOT);
    o->length = (size_t)snprintf(o->digits, SLOT, "%ld", value);
}
static inline void step_odometer(struct odometer *o) {
    size_t i = o->length;
    while (i > 0 && o->digits[i - 1] == '9') o->digits[--i] = '0';
    if (i > 0) {
        ++o->digits[i - 1];
    } else {
        memmove(o->digits + 1, o->digits, o->length++);
        o->digits[0] = '1';
    }
}
/* Forward by `n` days at once: a list of critical days moves its counts
 * only to the days it lists. */
static inline void advance_odometer(struct odometer *o, unsigned n) {
    size_t i = o->length;
    unsigned carry = n;
    while (carry != 0 && i > 0) {
        const unsigned digit = (unsigned)(o->digits[i - 1] - '0') + carry;
        o->digits[--i] = (char)('0' + digit % 10);
        carry = digit / 10;
    }
    while (carry != 0) {
        memmove(o->digits + 1, o->digits, o->length++);
        o->digits[0] = (char)('0' + carry % 10);
        carry /= 10;
    }
}
#define PUT_ODOMETER(o) (memcpy(p, (o).digits, SLOT), p += (o).length)
/* Right-aligned in `width` columns: eight blanks laid down, as many kept. */
#define PUT_ODOMETER_IN(o, width)                                            \
    (memcpy(p, "        ", 8), p += (o).length < (width) ? (width) - (o).length : 0, PUT_ODOMETER(o))

static int month_length(int month, int year) {
    static const int LENGTHS[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return LENGTHS[month] + (month == 2 && leap);
}

/* One content line folded at 75 octets, never inside a UTF-8 character,
 * continuation lines starting with a blank: done once per summary. */
static void fold_into(char *out, const char *line) {
    size_t room = 75, length = strlen(line);
    *out = '\0';
    while (length > room) {
        size_t cut = room;
        while (cut > 0 && (line[cut] & 0xC0) == 0x80) --cut;
        strncat(out, line, cut);
        strcat(out, "\r\n ");
        line += cut;
        length -= cut;
        room = 74;
    }
    strcat(out, line);
    strcat(out, "\r\n");
}

int main(int argc, char **argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: lean_reference values|critical text|csv|json|ics DAYS [VERSION]\n");
        return 2;
    }
    const int values = strcmp(argv[1], "values") == 0;
    const char format = argv[2][0] == 'c' ? 'c' : argv[2][0] == 'j' ? 'j' : argv[2][0] == 'i' ? 'i' : 't';
    const long days = atol(argv[3]);
    const char *version = argc > 4 ? argv[4] : "";

    /* Two-digit texts: "01".."99" for ISO dates, " 1".."31" for the lists. */
    char pairs[100][2], padded[32][2];
    for (int i = 0; i < 100; ++i) pairs[i][0] = (char)('0' + i / 10), pairs[i][1] = (char)('0' + i % 10);
    for (int i = 0; i < 32; ++i) padded[i][0] = i < 10 ? ' ' : (char)('0' + i / 10), padded[i][1] = (char)('0' + i % 10);

    /* Each cycle's value by phase, as text: plain for CSV and JSON, in six
     * columns for the text. */
    struct word value_plain[3][33], value_text[3][33];
    for (int k = 0; k < 3; ++k)
        for (int phase = 0; phase < PERIODS[k]; ++phase) {
            char text[SLOT];
            const int percent = (int)lround(100.0 * sin(phase * 6.2831853072 / PERIODS[k]));
            snprintf(text, sizeof text, "%d", percent);
            set_word(&value_plain[k][phase], text);
            snprintf(text, sizeof text, "%6d", percent);
            set_word(&value_text[k][phase], text);
        }
    struct word weekdays_ru[7], weekdays_en[7], months[13];
    for (int i = 0; i < 7; ++i) set_word(&weekdays_ru[i], WEEKDAYS_RU[i]), set_word(&weekdays_en[i], WEEKDAYS_EN[i]);
    for (int i = 0; i < 13; ++i) set_word(&months[i], MONTHS[i]);

    /* The eight critical sets as each format writes them. */
    struct word text_marks[8], value_tails[8], csv_flags[8];
    char json_sets[8][64];
    size_t json_length[8];
    static char ics_closing[8][512];
    size_t ics_closing_length[8];
    for (int bits = 0; bits < 8; ++bits) {
        char marks[SLOT] = "", tail[SLOT] = "  ", flags[SLOT], summary[256] = "SUMMARY:Критический день:";
        strcpy(json_sets[bits], ",\"critical\":[");
        int first = 1;
        for (int k = 0; k < 3; ++k) {
            if ((bits >> k) & 1) {
                if (!first) strcat(json_sets[bits], ",");
                strcat(json_sets[bits], "\"");
                strcat(json_sets[bits], KEYS[k]);
                strcat(json_sets[bits], "\"");
                strcat(summary, first ? " " : "\\, ");
                strcat(summary, NAMES_RU[k]);
                first = 0;
            }
            strcat(marks, (bits >> k) & 1 ? MARKERS[k] : " ");
        }
        strcat(json_sets[bits], "]}");
        json_length[bits] = strlen(json_sets[bits]);
        strcat(marks, " ");
        set_word(&text_marks[bits], marks);
        strcat(tail, marks);
        size_t length = strlen(tail);
        while (length > 0 && tail[length - 1] == ' ') tail[--length] = '\0';
        strcat(tail, "\n");
        set_word(&value_tails[bits], tail);
        snprintf(flags, sizeof flags, ",%d,%d,%d\r\n", bits & 1, bits >> 1 & 1, bits >> 2 & 1);
        set_word(&csv_flags[bits], flags);
        fold_into(ics_closing[bits], summary);
        strcat(ics_closing[bits], "TRANSP:TRANSPARENT\r\nEND:VEVENT\r\n");
        ics_closing_length[bits] = strlen(ics_closing[bits]);
    }
    static const char ICS_OPENING[] = "BEGIN:VEVENT\r\nUID:19430309-";
    static const char ICS_AFTER_UID[] = "@zorvantic\r\nDTSTAMP:20261222T000000Z\r\nDTSTART;VALUE=DATE:";

    int day = 1, month = 1, year = 1972, wday = 6;
    int last_day = month_length(month, year);
    struct word year_text;
    char year_digits[SLOT];
    snprintf(year_digits, sizeof year_digits, "%d", year);
    set_word(&year_text, year_digits);
    long count = 10525;
    struct odometer from_birth, from_start;
    set_odometer(&from_birth, count);
    set_odometer(&from_start, 0);
    int phase[3] = {(int)(count % 23), (int)(count % 28), (int)(count % 33)};
    enum { REPEAT = 23 * 28 * 33 };
    static unsigned char repeat_bits[REPEAT];
    for (int d = 0, p0 = 0, p1 = 0, p2 = 0; d < REPEAT; ++d) {
        repeat_bits[d] = (unsigned char)((p0 == 0 || p0 == 11) | (p1 == 0 || p1 == 14) << 1 | (p2 == 0 || p2 == 16) << 2);
        if (++p0 == 23) p0 = 0;
        if (++p1 == 28) p1 = 0;
        if (++p2 == 33) p2 = 0;
    }
    /* A list of critical days jumps from one listed day to the next: the
     * days between are never looked at. gap[r]: the days from repeat day r
     * to the next one listed (the list here: at least one cycle critical). */
    static unsigned short gap[REPEAT];
    {
        int next = REPEAT;
        while (repeat_bits[next % REPEAT] == 0) ++next; /* the first listed day of the next repeat */
        for (int d = REPEAT - 1; d >= 0; --d) {
            gap[d] = (unsigned short)(next - d);
            if (repeat_bits[d] != 0) next = d;
        }
    }
    int repeat_day = (int)(count % REPEAT);
    long written = 0;
    char *p = buffer;

    if (values && format == 't') PUT("День                Дней   Физ   Эмо   Инт  Крит\n");
    if (values && format == 'c')
        PUT("date,weekday,days_from_birth,physical,emotional,intellectual,physical_critical,"
            "emotional_critical,intellectual_critical\r\n");
    if (!values && format == 'c')
        PUT("date,weekday,days_from_birth,days_from_start,physical,emotional,intellectual\r\n");
    if (format == 'i') {
        p += sprintf(p, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n");
        char prodid[128];
        snprintf(prodid, sizeof prodid, "PRODID:-//Zorvantic//Zorvantic %s//RU", version);
        fold_into(p, prodid);
        p += strlen(p);
        PUT("CALSCALE:GREGORIAN\r\n");
    }
    long t = 0;
    /* A list starts on its first listed day. */
    unsigned jump = !values && repeat_bits[repeat_day] == 0 ? gap[repeat_day] : 0;
    while (t < days && !failed) {
        if (jump != 0) {
            /* `jump` days on: the date by whole months, the weekday, the
             * repeat and the counts. */
            t += jump;
            day += (int)jump;
            while (day > last_day) {
                day -= last_day;
                if (++month > 12) {
                    month = 1;
                    snprintf(year_digits, sizeof year_digits, "%d", ++year);
                    set_word(&year_text, year_digits);
                }
                last_day = month_length(month, year);
            }
            wday = (int)((wday + jump) % 7);
            repeat_day += (int)jump;
            if (repeat_day >= REPEAT) repeat_day -= REPEAT;
            if (format == 'c' || format == 'j') { /* the only ones that write the counts */
                advance_odometer(&from_birth, jump);
                advance_odometer(&from_start, jump);
            }
            jump = 0;
            if (t >= days) break;
        }
        const int bits = values ? (phase[0] == 0 || phase[0] == 11) | (phase[1] == 0 || phase[1] == 14) << 1 |
                                      (phase[2] == 0 || phase[2] == 16) << 2
                                : repeat_bits[repeat_day];
        if (values || bits != 0) {
            if (format == 't') {
                /* "фэи Пнд  3 Jan 1972" or "Втр 11 Июл 1972    10717   -27  -100  -100  фэи" */
                if (!values) PUT_WORD(text_marks[bits]);
                PUT_WORD(weekdays_ru[wday]);
                *p++ = ' ';
                memcpy(p, padded[day], 2), p += 2;
                *p++ = ' ';
                PUT_WORD(months[month]);
                *p++ = ' ';
                PUT_WORD(year_text);
                if (values) {
                    PUT("  ");
                    PUT_ODOMETER_IN(from_birth, 7u);
                    for (int k = 0; k < 3; ++k) PUT_WORD(value_text[k][phase[k]]);
                    PUT_WORD(value_tails[bits]);
                } else {
                    *p++ = '\n';
                }
            } else if (format == 'c') {
                /* 1972-01-03,Mon,10527,-94,-22,0,0,0,1 or 1972-01-03,Mon,10527,2,0,0,1 */
                PUT_WORD(year_text);
                *p++ = '-';
                memcpy(p, pairs[month], 2), p += 2;
                *p++ = '-';
                memcpy(p, pairs[day], 2), p += 2;
                *p++ = ',';
                PUT_WORD(weekdays_en[wday]);
                *p++ = ',';
                PUT_ODOMETER(from_birth);
                *p++ = ',';
                if (values) {
                    PUT_WORD(value_plain[0][phase[0]]);
                    *p++ = ',';
                    PUT_WORD(value_plain[1][phase[1]]);
                    *p++ = ',';
                    PUT_WORD(value_plain[2][phase[2]]);
                } else {
                    PUT_ODOMETER(from_start);
                }
                PUT_WORD(csv_flags[bits]);
            } else if (format == 'j') {
                if (written++ == 0) PUT("[\n{\"date\":\"");
                else PUT(",\n{\"date\":\"");
                PUT_WORD(year_text);
                *p++ = '-';
                memcpy(p, pairs[month], 2), p += 2;
                *p++ = '-';
                memcpy(p, pairs[day], 2), p += 2;
                PUT("\",\"weekday\":\"");
                PUT_WORD(weekdays_en[wday]);
                PUT("\",\"days_from_birth\":");
                PUT_ODOMETER(from_birth);
                if (values) {
                    PUT(",\"physical\":");
                    PUT_WORD(value_plain[0][phase[0]]);
                    PUT(",\"emotional\":");
                    PUT_WORD(value_plain[1][phase[1]]);
                    PUT(",\"intellectual\":");
                    PUT_WORD(value_plain[2][phase[2]]);
                } else {
                    PUT(",\"days_from_start\":");
                    PUT_ODOMETER(from_start);
                }
                memcpy(p, json_sets[bits], 64), p += json_length[bits];
            } else {
                /* The event: its two dates, the rest made once. */
                const int next_day = day < last_day ? day + 1 : 1;
                const int next_month = day < last_day ? month : month % 12 + 1;
                const int next_year = day < last_day || month < 12 ? year : year + 1;
                PUT(ICS_OPENING);
                memcpy(p, year_text.bytes, 4), p += 4;
                memcpy(p, pairs[month], 2), p += 2;
                memcpy(p, pairs[day], 2), p += 2;
                PUT(ICS_AFTER_UID);
                memcpy(p, year_text.bytes, 4), p += 4;
                memcpy(p, pairs[month], 2), p += 2;
                memcpy(p, pairs[day], 2), p += 2;
                PUT("\r\nDTEND;VALUE=DATE:");
                memcpy(p, pairs[next_year / 100], 2), p += 2;
                memcpy(p, pairs[next_year % 100], 2), p += 2;
                memcpy(p, pairs[next_month], 2), p += 2;
                memcpy(p, pairs[next_day], 2), p += 2;
                PUT("\r\n");
                memcpy(p, ics_closing[bits], ics_closing_length[bits]), p += ics_closing_length[bits];
            }
            if (p >= buffer + BUFFER_SIZE) {
                flush((size_t)(p - buffer));
                p = buffer;
            }
        }
        if (!values) {
            jump = gap[repeat_day];
            continue;
        }
        ++t;
        if (++day > last_day) {
            day = 1;
            if (++month > 12) {
                month = 1;
                snprintf(year_digits, sizeof year_digits, "%d", ++year);
                set_word(&year_text, year_digits);
            }
            last_day = month_length(month, year);
        }
        if (++wday > 6) wday = 0;
        step_odometer(&from_birth);
        for (int k = 0; k < 3; ++k)
            if (++phase[k] == PERIODS[k]) phase[k] = 0;
    }
    if (format == 'j') {
        if (written == 0) PUT("[]\n");
        else PUT("\n]\n");
    }
    if (format == 'i') PUT("END:VCALENDAR\r\n");
    flush((size_t)(p - buffer));
    return failed ? 4 : 0;
}
