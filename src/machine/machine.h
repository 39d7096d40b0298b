// Folder src/machine: the one record of the emulated PC's state that every
// function of the program is handed. Uses texts, calendar, console.
//
// The machine: the PC (display, cursor, the host behind the keyboard, clock
// and disk) and the program's own state on it: the person shown, the curve
// pen and the language of the run. Every function that draws, asks or reads a key takes it; no
// state lives anywhere else, so a frontend, a command or a test makes a
// machine, plugs a host in and runs any feature on it.
#pragma once

#include <cstdint>
#include <functional>

#include "calendar/date.h"
#include "console/platform.h"
#include "console/text_io.h"
#include "texts/language.h"
#include "texts/screen_texts.h"

// The one person whose cycles are shown. Only the start-up dialog and the
// start-date and personal-data entries write it; every other feature reads.
struct person_rec {
    line_buffer name;
    date_rec birth;
    date_rec start;  // never earlier than birth
    std::int16_t birth_wday;
    std::int16_t start_wday;
};

inline constexpr int PEN_COUNT = 100;

// The curve pen's numbered slots: the last point of pen n is (x[n], y[n]).
// Every pen starts at (0, 0), as on a machine just switched on, and keeps
// its point from one chart to the next.
struct pen_state {
    std::int16_t x[PEN_COUNT];
    std::int16_t y[PEN_COUNT];
};

struct machine : pc {
    language speaks = language::russian;
    person_rec person = {};
    pen_state pen = {};
};

// The person's dates are set with their weekdays, so that the two never
// disagree whoever sets them.
inline void set_birth(person_rec& person, const date_rec& birth) {
    person.birth = birth;
    person.birth_wday = weekday_of(birth);
}
inline void set_start(person_rec& person, const date_rec& start) {
    person.start = start;
    person.start_wday = weekday_of(start);
}

// What a frontend runs on a machine it has plugged its host into: the
// program (shell/program.h) with what it was started with, or a test's own
// screen. Returns the exit status.
using program_body = std::function<int(machine& m)>;

// The texts of the screens, in the language of the run.
inline screen_text text_of(const machine& m, text_id id) { return text_in(id, m.speaks); }
inline screen_text text_of(const machine& m, text_id first, int k) { return text_in(first, k, m.speaks); }
inline screen_text weekday_abbr(const machine& m, int wday) { return weekday_abbr(wday, m.speaks); }
inline screen_text month_abbr(const machine& m, int month) { return month_abbr(month, m.speaks); }
