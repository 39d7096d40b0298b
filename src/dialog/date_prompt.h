// Folder src/dialog: what the entries share (date prompts and scanner,
// any-key line, screen set-up). Uses machine, texts, calendar, console.
//
// The one procedure through which every date is asked: prompt, read a line,
// scan, validate, and ask again with a message on row 23 until accepted.
#pragma once

#include <cstdint>

#include "calendar/date.h"
#include "texts/screen_texts.h"
#include "machine/machine.h"

enum class extra_date_test { none, not_after_today, not_before_birth };

struct date_prompt_settings {
    std::int16_t row;
    text_id prompt;
    bool empty_means_today;
    text_id incomplete_format;
    text_id invalid_format;
    extra_date_test extra_test;
    text_id extra_format;  // unread when extra_test is none
};

extern const date_prompt_settings STARTUP_BIRTH_PROMPT;
extern const date_prompt_settings STARTUP_START_PROMPT;
extern const date_prompt_settings NEW_START_PROMPT;
extern const date_prompt_settings NEW_BIRTH_PROMPT;
extern const date_prompt_settings SECOND_BIRTH_PROMPT;

// Returns the accepted date, complete with yday and days_left. `birth` is
// what a prompt that refuses dates before the birth date compares with; the
// other prompts leave it unread. Today comes from the platform's clock.
date_rec ask_date(machine& m, std::int16_t page, const date_prompt_settings& settings, const date_rec& birth);

// The two-digit year rule of every typed date: a year below 100 means
// 19YY. A negative year below 100 is widened too, in 16 bits, as the typed
// fields are.
std::int16_t typed_year(std::int16_t year);

// A line read as the prompts read a typed date: three numbers D/M/Y, a year
// below 100 meaning 19YY, a real calendar date from 1800 on. True when
// accepted, with `date` complete; false leaves `date` as it was. The extra
// tests of a prompt (not after today, not before birth) are the caller's.
bool read_typed_date(const char* line, date_rec& date);
