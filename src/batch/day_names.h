// The weekday and month names and the cycle markers of the run's language
// as UTF-8, converted once: a long list repeats them on every line.
#pragma once

#include <string>

struct utf8_day_names {
    std::string weekdays[7];  // by weekday, 0 = Sunday
    std::string months[13];   // by month, 1 = January
    std::string marks[8];     // by flag bits: the three markers or blanks, as the lists show them
    std::string tails[8];     // two blanks and the marks, blanks at the end taken off
    utf8_day_names();
};
