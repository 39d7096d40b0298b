// What the person's chart shows, for the page's screen reader, which says
// it in words (web/page/page.js) where the screen has curves and bars.
#pragma once

#include <string>

#include "console/screen_model.h"
#include "machine/machine.h"
#include "texts/language.h"

// Empty unless the screen is the chart of this person (its header, the one
// line that names the days, is theirs). Else tab-separated lines:
//   days   FIRST-DAY  COUNT
//   start  START      PHYSICAL EMOTIONAL INTELLECTUAL   (values in percent)
//   critical  DAY  BITS                   (each day of the chart with any:
//                                          1 physical, 2 emotional, 4 intellectual)
std::string chart_facts(const screen_model& screen, const person_rec& person, language speaks);
