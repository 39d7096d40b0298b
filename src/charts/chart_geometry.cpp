/*
 * Turns a cycle value into a pixel row, and a start date into the day its window opens.
 */
#include "charts/chart_geometry.h"

#include "charts/extended_steps.h"

std::int16_t band_row(double value, std::int16_t baseline) {
    return scaled_row<chart_extended>(value, BAND_SCALE, baseline);
}

date_rec chart_first_day(const date_rec& start) {
    date_rec day = start;
    // May fall below 1: 3 January gives -4, which date_fix_underflow turns into 27 December.
    day.day = static_cast<std::int16_t>(day.day - DAYS_BEFORE_START);
    date_fix_underflow(day);
    return day;
}
