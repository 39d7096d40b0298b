// How the page starts the program: the language and the day taken as today.
#pragma once

#include <optional>
#include <string_view>

#include "console/platform.h"
#include "texts/language.h"

// "ru" or "en"; nullopt for anything else.
std::optional<language> page_language(std::string_view code);

// ?today= as YYYY-MM-DD, a real date from 1800 to 32767; nullopt for
// anything else.
std::optional<system_date> page_today(std::string_view text);
