// Folder src/person: the person record and its header line, entries 5 and 6
// that change it. Uses dialog and below.
//
// The one person whose cycles are shown. Only the start-up dialog and the
// start-date and personal-data entries write it; every other feature reads.
#pragma once

#include <cstdint>

#include "calendar/date.h"
#include "console/text_io.h"

struct person_rec {
    line_buffer name;
    date_rec birth;
    date_rec start;  // never earlier than birth
    std::int16_t birth_wday;
    std::int16_t start_wday;
};

extern person_rec person;
