// Folder src/texts: every text the screens show, side by side by language,
// the weekday and month names, the language of the run. Uses console.
//
// Every text the program shows, asked for by what it is for. The table in
// text_table.h holds each one in every language; the screens never name a
// language, they get the text of the one chosen for the run.
#pragma once

#include <cstdint>

#include "texts/language.h"
#include "texts/text_ids.h"

// The text in a language. The screens ask through the machine record,
// which knows the language of the run (machine/machine.h); the commands
// pass their own.
screen_text text_in(text_id id, language in);
// The k-th text of a family that follows `first` (menu entries, markers,
// labels, percentages): the text of first + k.
screen_text text_in(text_id first, int k, language in);

// The three-letter names every date is shown with; a number outside the
// range gives an empty text.
screen_text weekday_abbr(int wday, language in);
screen_text month_abbr(int month, language in);
