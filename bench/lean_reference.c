/* The bound for the speed of `zorvantic values` and `zorvantic critical`: a
 * lean C program writing the same bytes, in every format, for the person of
 * bench/batch_vs_lean.sh (born 1943-03-09, counting from 1972-01-01).
 *
 * Why it is the least such a program does: each day it steps the date, the
 * weekday, the day count and the three phases by one (no division, no
 * calendar arithmetic but the month's length once a month; a list of
 * critical days steps one index into the phases' common repeat instead),
 * looks each cycle's value up by phase (the values repeat with the period:
 * 23 + 28 + 33 sines worked out once), and writes the record with its
 * numbers formatted by hand from that day's state, two digits a step, in
 * line at each field, straight into a 64 KiB buffer that write(2) empties,
 * as the program's record sink does. Only the fixed words (names, keys,
 * punctuation) are constants; no number's text is kept from one day to the
 * next. Nothing is checked or escaped: every field is a number or a fixed
 * name. A program that writes these bytes can skip none of it.
 *
 * Usage: lean_reference values|critical text|csv|json DAYS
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
static const int PERIODS[3] = {23, 28, 33};

enum { BUFFER_SIZE = 64 * 1024, LONGEST_RECORD = 512 };
static char buffer[BUFFER_SIZE];
static int failed;

/* Writes out buffer[0 .. used). */
static void flush(size_t used) {
    const char *from = buffer;
    while (!failed && from < buffer + used) {
        const ssize_t written = write(1, from, (size_t)(buffer + used - from));
        if (written <= 0) failed = 1;
        else from += written;
    }
}

/* A fixed word of known length: the compiler turns these into moves. */
#define PUT(literal) (memcpy(p, literal, sizeof literal - 1), p += sizeof literal - 1)
/* A word of a table whose slots are `slot` bytes wide: the whole slot is
 * copied (a move or two, no call), the pointer goes on by the word. */
#define PUT_SLOT(table, index, lengths) (memcpy(p, table[index], sizeof table[index]), p += lengths[index])

static const char DIGIT_PAIRS[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                  "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                  "8081828384858687888990919293949596979899";

static int digit_count(unsigned long value) {
    int count = 1;
    for (; value >= 10000; value /= 10000) count += 4;
    return count + (value >= 10) + (value >= 100) + (value >= 1000);
}

/* A whole number, formatted by hand, two digits a step from the right,
 * right-aligned in `width` columns. */
__attribute__((always_inline)) static inline char *put_number(char *p, long value, int width) {
    const int negative = value < 0;
    unsigned long magnitude = negative ? 0ul - (unsigned long)value : (unsigned long)value;
    const int length = digit_count(magnitude);
    /* The blanks before it: eight laid down in one move, as many kept as
     * the width wants (widths here are at most 7). */
    if (length + negative < width) {
        memcpy(p, "        ", 8);
        p += width - length - negative;
    }
    if (negative) *p++ = '-';
    char *digit = p + length;
    while (magnitude >= 100) {
        digit -= 2;
        memcpy(digit, DIGIT_PAIRS + 2 * (magnitude % 100), 2);
        magnitude /= 100;
    }
    if (magnitude >= 10) memcpy(digit - 2, DIGIT_PAIRS + 2 * magnitude, 2);
    else digit[-1] = (char)('0' + magnitude);
    return p + length;
}

static char *put_two_digits(char *p, int value) {
    memcpy(p, DIGIT_PAIRS + 2 * value, 2);
    return p + 2;
}

static int month_length(int month, int year) {
    static const int LENGTHS[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return LENGTHS[month] + (month == 2 && leap);
}

int main(int argc, char **argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: lean_reference values|critical text|csv|json DAYS\n");
        return 2;
    }
    const int values = strcmp(argv[1], "values") == 0;
    const char format = argv[2][0] == 'c' ? 'c' : argv[2][0] == 'j' ? 'j' : 't';
    const long days = atol(argv[3]);

    int percent[3][33];
    for (int k = 0; k < 3; ++k)
        for (int phase = 0; phase < PERIODS[k]; ++phase)
            percent[k][phase] = (int)lround(100.0 * sin(phase * 6.2831853072 / PERIODS[k]));
    /* The fixed words in slots: names, and the eight critical sets as each
     * format writes them. */
    char weekdays_ru[7][8], weekdays_en[7][4], months[13][8];
    size_t weekday_ru_length[7], weekday_en_length[7], month_length_bytes[13];
    for (int i = 0; i < 7; ++i) {
        strncpy(weekdays_ru[i], WEEKDAYS_RU[i], sizeof weekdays_ru[i]);
        strncpy(weekdays_en[i], WEEKDAYS_EN[i], sizeof weekdays_en[i]);
        weekday_ru_length[i] = strlen(WEEKDAYS_RU[i]);
        weekday_en_length[i] = strlen(WEEKDAYS_EN[i]);
    }
    for (int i = 0; i < 13; ++i) {
        strncpy(months[i], MONTHS[i], sizeof months[i]);
        month_length_bytes[i] = strlen(MONTHS[i]);
    }
    char json_sets[8][64], text_marks[8][16], value_tails[8][16], csv_flags[8][8];
    size_t json_length[8], marks_length[8], tail_length[8], flags_length[8];
    for (int bits = 0; bits < 8; ++bits) {
        memset(json_sets[bits], 0, sizeof json_sets[bits]);
        strcpy(json_sets[bits], ",\"critical\":[");
        text_marks[bits][0] = '\0';
        int first_key = 1;
        for (int k = 0; k < 3; ++k) {
            if ((bits >> k) & 1) {
                if (!first_key) strcat(json_sets[bits], ",");
                strcat(json_sets[bits], "\"");
                strcat(json_sets[bits], KEYS[k]);
                strcat(json_sets[bits], "\"");
                first_key = 0;
            }
            strcat(text_marks[bits], (bits >> k) & 1 ? MARKERS[k] : " ");
        }
        strcat(json_sets[bits], "]}");
        strcat(text_marks[bits], " ");
        strcpy(value_tails[bits], "  ");
        strcat(value_tails[bits], text_marks[bits]);
        size_t length = strlen(value_tails[bits]);
        while (length > 0 && value_tails[bits][length - 1] == ' ') value_tails[bits][--length] = '\0';
        strcat(value_tails[bits], "\n");
        snprintf(csv_flags[bits], sizeof csv_flags[bits], ",%d,%d,%d", bits & 1, bits >> 1 & 1, bits >> 2 & 1);
        json_length[bits] = strlen(json_sets[bits]);
        marks_length[bits] = strlen(text_marks[bits]);
        tail_length[bits] = strlen(value_tails[bits]);
        flags_length[bits] = strlen(csv_flags[bits]);
    }

    int day = 1, month = 1, year = 1972, wday = 6;
    int last_day = month_length(month, year); /* worked out once a month */
    long count = 10525;
    const long first = count;
    int phase[3] = {(int)(count % 23), (int)(count % 28), (int)(count % 33)};
    /* The phases come back together every 23 * 28 * 33 days: a list of
     * critical days steps one index into a table of that repeat's flag
     * bits, in place of three phases (the values need the phases). */
    enum { REPEAT = 23 * 28 * 33 };
    static unsigned char repeat_bits[REPEAT];
    for (int day = 0, p0 = 0, p1 = 0, p2 = 0; day < REPEAT; ++day) {
        repeat_bits[day] =
            (unsigned char)((p0 == 0 || p0 == 11) | (p1 == 0 || p1 == 14) << 1 | (p2 == 0 || p2 == 16) << 2);
        if (++p0 == 23) p0 = 0;
        if (++p1 == 28) p1 = 0;
        if (++p2 == 33) p2 = 0;
    }
    int repeat_day = (int)(count % REPEAT);
    long written = 0;
    char *p = buffer;
    char *const flush_at = buffer + BUFFER_SIZE - LONGEST_RECORD;

    if (values && format == 't') PUT("День                Дней   Физ   Эмо   Инт  Крит\n");
    if (values && format == 'c')
        PUT("date,weekday,days_from_birth,physical,emotional,intellectual,physical_critical,"
            "emotional_critical,intellectual_critical\r\n");
    if (!values && format == 'c')
        PUT("date,weekday,days_from_birth,days_from_start,physical,emotional,intellectual\r\n");
    for (long t = 0; t < days && !failed; ++t) {
        const int bits = values ? (phase[0] == 0 || phase[0] == 11) | (phase[1] == 0 || phase[1] == 14) << 1 |
                                      (phase[2] == 0 || phase[2] == 16) << 2
                                : repeat_bits[repeat_day];
        if (values || bits != 0) {
            if (format == 't') {
                /* "фэи Пнд  3 Jan 1972" or "Втр 11 Июл 1972    10717   -27  -100  -100  фэи" */
                if (!values) PUT_SLOT(text_marks, bits, marks_length);
                PUT_SLOT(weekdays_ru, wday, weekday_ru_length);
                PUT(" ");
                p = put_number(p, day, 2);
                PUT(" ");
                PUT_SLOT(months, month, month_length_bytes);
                PUT(" ");
                p = put_number(p, year, 0);
                if (values) {
                    PUT("  ");
                    p = put_number(p, count, 7);
                    for (int k = 0; k < 3; ++k) p = put_number(p, percent[k][phase[k]], 6);
                    PUT_SLOT(value_tails, bits, tail_length);
                } else {
                    PUT("\n");
                }
            } else if (format == 'c') {
                /* 1972-01-03,Mon,10527,-94,-22,0,0,0,1 or 1972-01-03,Mon,10527,2,0,0,1 */
                p = put_number(p, year, 0);
                PUT("-");
                p = put_two_digits(p, month);
                PUT("-");
                p = put_two_digits(p, day);
                PUT(",");
                PUT_SLOT(weekdays_en, wday, weekday_en_length);
                PUT(",");
                p = put_number(p, count, 0);
                PUT(",");
                if (values) {
                    p = put_number(p, percent[0][phase[0]], 0);
                    PUT(",");
                    p = put_number(p, percent[1][phase[1]], 0);
                    PUT(",");
                    p = put_number(p, percent[2][phase[2]], 0);
                } else {
                    p = put_number(p, count - first, 0);
                }
                PUT_SLOT(csv_flags, bits, flags_length);
                PUT("\r\n");
            } else {
                /* {"date":"1972-01-03","weekday":"Mon","days_from_birth":10527,"physical":-94,
                 *  "emotional":-22,"intellectual":0,"critical":["intellectual"]}, or with
                 *  "days_from_start":2 in place of the three values */
                if (written++ == 0) PUT("[\n{\"date\":\"");
                else PUT(",\n{\"date\":\"");
                p = put_number(p, year, 0);
                PUT("-");
                p = put_two_digits(p, month);
                PUT("-");
                p = put_two_digits(p, day);
                PUT("\",\"weekday\":\"");
                PUT_SLOT(weekdays_en, wday, weekday_en_length);
                PUT("\",\"days_from_birth\":");
                p = put_number(p, count, 0);
                if (values) {
                    PUT(",\"physical\":");
                    p = put_number(p, percent[0][phase[0]], 0);
                    PUT(",\"emotional\":");
                    p = put_number(p, percent[1][phase[1]], 0);
                    PUT(",\"intellectual\":");
                    p = put_number(p, percent[2][phase[2]], 0);
                } else {
                    PUT(",\"days_from_start\":");
                    p = put_number(p, count - first, 0);
                }
                PUT_SLOT(json_sets, bits, json_length);
            }
            if (p > flush_at) {
                flush((size_t)(p - buffer));
                p = buffer;
            }
        }
        if (++day > last_day) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
            last_day = month_length(month, year);
        }
        if (++wday > 6) wday = 0;
        ++count;
        if (values) {
            for (int k = 0; k < 3; ++k)
                if (++phase[k] == PERIODS[k]) phase[k] = 0;
        } else if (++repeat_day == REPEAT) {
            repeat_day = 0;
        }
    }
    if (format == 'j') {
        if (written == 0) PUT("[]\n");
        else PUT("\n]\n");
    }
    flush((size_t)(p - buffer));
    return failed ? 4 : 0;
}
