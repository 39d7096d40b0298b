// What a tap on each row of the screen stands for, so that a phone runs the
// program without its arrows: on the menu a tap on an entry's row is its
// digit and Enter; on a screen that waits for any key (the lists, the
// charts, the help's pages) a tap anywhere is a key; elsewhere a tap types
// nothing.
#pragma once

#include <string>

#include "console/screen_model.h"
#include "texts/language.h"

inline constexpr char TAP_NOTHING = ' ';
inline constexpr char TAP_ANY_KEY = '*';

// A character a row: the entry's digit ('1' .. '9'), TAP_ANY_KEY or
// TAP_NOTHING.
std::string tap_targets(const screen_model& screen, language speaks);
