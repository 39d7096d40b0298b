/*
 * Appends the date, English weekday and count from birth that open a day's record, stopping right
 * after the count: the caller adds the next comma and ends the record.
 */
#include "batch/day_fields.h"

#include "batch/text_forms.h"

void append_csv_day_fields(std::string& out, const day_walk& day) {
    append_iso_date(out, day.date);
    out += ',';
    out += english_weekday(day.wday);
    out += ',';
    append_number(out, day.count);
}

void append_json_day_fields(std::string& out, const day_walk& day) {
    out += "{\"date\":\"";
    append_iso_date(out, day.date);
    out += "\",\"weekday\":\"";
    out += english_weekday(day.wday);
    out += "\",\"days_from_birth\":";
    append_number(out, day.count);
}
