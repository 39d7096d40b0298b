// The files the page offers: its person's critical days as a calendar and
// values as CSV, the very bytes `critical --format ics` and `values
// --format csv` write for them (the commands' own days, in the run's
// language), and the screen as a PNG.
#pragma once

#include <string>

#include "console/platform.h"
#include "console/screen_model.h"
#include "machine/machine.h"
#include "texts/language.h"

enum class page_file { critical_days = 1, values = 2, screen = 3 };

struct offered_file {
    const char* name;  // as the browser saves it
    const char* type;  // its media type
    std::string bytes;
};

// A number the page sent, when it names a file.
bool page_file_named(int number, page_file& file);

// Whether the person is there to be written: the start-up dialog has given them.
bool person_given(const person_rec& person);

offered_file make_page_file(page_file file, const person_rec& person, system_date today, language speaks,
                            const screen_model& screen);
