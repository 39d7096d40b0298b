/*
 * Fills the weekday table, Sunday at index 0, through one helper.
 */
#include "formats/day_fields.h"

namespace {
constexpr slot_word<4> english_weekday_word(const char (&name)[4]) {
    slot_word<4> word;
    // Stops before the terminating zero: "Sun" gives three bytes and length 3.
    for (int i = 0; i < 3; ++i) word.bytes[i] = name[i];
    word.length = 3;
    return word;
}
}  // namespace

const slot_word<4> ENGLISH_WEEKDAY_WORDS[7] = {
    english_weekday_word("Sun"), english_weekday_word("Mon"), english_weekday_word("Tue"),
    english_weekday_word("Wed"), english_weekday_word("Thu"), english_weekday_word("Fri"),
    english_weekday_word("Sat")};
