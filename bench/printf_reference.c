/* The reference for the speed of `zorvantic values` and `zorvantic critical`:
 * a plain C program writing the same bytes with printf, for the person of
 * bench/batch_vs_printf.sh (born 1943-03-09, counting from 1972-01-01).
 *
 * Why it is the least such a program does: it steps the date, the weekday
 * and the day count one day at a time (no calendar arithmetic per day),
 * looks each cycle's value up by phase (the values repeat with the period,
 * so a table of 23 + 28 + 33 sines worked out once is the least arithmetic
 * there is), tests the three critical phases, and formats each line with
 * one printf into stdio's buffer. Nothing is checked or escaped: every field
 * is a number or a fixed name.
 *
 * Usage: printf_reference values|critical text|csv|json DAYS
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char *const WEEKDAYS_RU[7] = {"Вск", "Пнд", "Втр", "Срд", "Чтв", "Птн", "Сбт"};
static const char *const WEEKDAYS_EN[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
static const char *const MONTHS[13] = {"",    "Jan", "Фев", "Мар", "Апр", "Май", "Июн",
                                       "Июл", "Авг", "Сен", "Окт", "Ноя", "Дек"};
static const char *const MARKERS[3] = {"ф", "э", "и"};
static const char *const KEYS[3] = {"physical", "emotional", "intellectual"};
static const int PERIODS[3] = {23, 28, 33};

static int month_length(int month, int year) {
    static const int LENGTHS[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return LENGTHS[month] + (month == 2 && leap);
}

int main(int argc, char **argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: printf_reference values|critical text|csv|json DAYS\n");
        return 2;
    }
    const int values = strcmp(argv[1], "values") == 0;
    const char format = argv[2][0] == 'c' ? 'c' : argv[2][0] == 'j' ? 'j' : 't';
    const long days = atol(argv[3]);
    static char buffer[64 * 1024];
    setvbuf(stdout, buffer, _IOFBF, sizeof buffer);

    int percent[3][33];
    for (int k = 0; k < 3; ++k)
        for (int phase = 0; phase < PERIODS[k]; ++phase)
            percent[k][phase] = (int)lround(100.0 * sin(phase * 6.2831853072 / PERIODS[k]));
    /* The critical sets as each format writes them. */
    char json_sets[8][48], text_marks[8][16], value_tails[8][16];
    for (int bits = 0; bits < 8; ++bits) {
        strcpy(json_sets[bits], "[");
        text_marks[bits][0] = '\0';
        for (int k = 0; k < 3; ++k) {
            if ((bits >> k) & 1) {
                if (json_sets[bits][1] != '\0') strcat(json_sets[bits], ",");
                strcat(json_sets[bits], "\"");
                strcat(json_sets[bits], KEYS[k]);
                strcat(json_sets[bits], "\"");
            }
            strcat(text_marks[bits], (bits >> k) & 1 ? MARKERS[k] : " ");
        }
        strcat(json_sets[bits], "]");
        strcpy(value_tails[bits], "  ");
        strcat(value_tails[bits], text_marks[bits]);
        size_t end = strlen(value_tails[bits]);
        while (end > 0 && value_tails[bits][end - 1] == ' ') value_tails[bits][--end] = '\0';
    }

    int day = 1, month = 1, year = 1972, wday = 6;
    long count = 10525;
    const long first = count;
    int phase[3] = {(int)(count % 23), (int)(count % 28), (int)(count % 33)};
    long written = 0;

    if (values && format == 't') printf("День                Дней   Физ   Эмо   Инт  Крит\n");
    if (values && format == 'c')
        printf("date,weekday,days_from_birth,physical,emotional,intellectual,physical_critical,"
               "emotional_critical,intellectual_critical\r\n");
    if (!values && format == 'c')
        printf("date,weekday,days_from_birth,days_from_start,physical,emotional,intellectual\r\n");
    for (long t = 0; t < days; ++t) {
        const int bits = (phase[0] == 0 || phase[0] == 11) | (phase[1] == 0 || phase[1] == 14) << 1 |
                         (phase[2] == 0 || phase[2] == 16) << 2;
        if (values || bits != 0) {
            const char *separator = written++ == 0 ? "[\n" : ",\n";
            if (values && format == 't')
                printf("%s %2d %s %d  %7ld%6d%6d%6d%s\n", WEEKDAYS_RU[wday], day, MONTHS[month], year, count,
                       percent[0][phase[0]], percent[1][phase[1]], percent[2][phase[2]], value_tails[bits]);
            else if (values && format == 'c')
                printf("%04d-%02d-%02d,%s,%ld,%d,%d,%d,%d,%d,%d\r\n", year, month, day, WEEKDAYS_EN[wday], count,
                       percent[0][phase[0]], percent[1][phase[1]], percent[2][phase[2]], bits & 1, bits >> 1 & 1,
                       bits >> 2 & 1);
            else if (values)
                printf("%s{\"date\":\"%04d-%02d-%02d\",\"weekday\":\"%s\",\"days_from_birth\":%ld,\"physical\":%d,"
                       "\"emotional\":%d,\"intellectual\":%d,\"critical\":%s}",
                       separator, year, month, day, WEEKDAYS_EN[wday], count, percent[0][phase[0]],
                       percent[1][phase[1]], percent[2][phase[2]], json_sets[bits]);
            else if (format == 't')
                printf("%s %s %2d %s %d\n", text_marks[bits], WEEKDAYS_RU[wday], day, MONTHS[month], year);
            else if (format == 'c')
                printf("%04d-%02d-%02d,%s,%ld,%ld,%d,%d,%d\r\n", year, month, day, WEEKDAYS_EN[wday], count,
                       count - first, bits & 1, bits >> 1 & 1, bits >> 2 & 1);
            else
                printf("%s{\"date\":\"%04d-%02d-%02d\",\"weekday\":\"%s\",\"days_from_birth\":%ld,"
                       "\"days_from_start\":%ld,\"critical\":%s}",
                       separator, year, month, day, WEEKDAYS_EN[wday], count, count - first, json_sets[bits]);
        }
        if (++day > month_length(month, year)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
        if (++wday > 6) wday = 0;
        ++count;
        for (int k = 0; k < 3; ++k)
            if (++phase[k] == PERIODS[k]) phase[k] = 0;
    }
    if (format == 'j') printf(written == 0 ? "[]\n" : "\n]\n");
    return fflush(stdout) == 0 ? 0 : 4;
}
