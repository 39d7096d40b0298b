// How the page starts the program: the language and the day taken as today.
#pragma once

#include <optional>
#include <string_view>

#include "console/platform.h"
#include "shell/program.h"
#include "texts/language.h"

// "ru" or "en"; nullopt for anything else.
std::optional<language> page_language(std::string_view code);

// ?today= as YYYY-MM-DD, a real date from 1800 to 32767; nullopt for
// anything else.
std::optional<system_date> page_today(std::string_view text);

// Why the page's person (?name=, ?birth=, ?start=) cannot answer the
// start-up dialog, as the page tells it.
enum class answers_fault { none, name, birth, birth_after_today, start, start_before_birth };

// The start-up dialog's answers from the page's person, by the prompts'
// rules: the name as a typed line would hold it (the PC's letters, Latin
// and Cyrillic, at most 79), the birth date as YYYY-MM-DD not after today,
// the start date (today when empty) not before the birth. `fault` says
// why not when there are none.
std::optional<startup_answers> page_answers(std::string_view name, std::string_view birth, std::string_view start,
                                            system_date today, answers_fault& fault);
