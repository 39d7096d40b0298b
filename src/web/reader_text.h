// What a screen says, as text for the page's screen reader: its rows of
// characters, the frames' lines, shades and blocks left out (a reader would
// name each one); on a graphics screen only the texts written on it.
#pragma once

#include <string>

#include "console/screen_model.h"

// One line a row that holds anything, its blanks at either end and runs of
// blanks inside it taken down to one.
std::string reader_text(const screen_model& screen);
