/*
 * Finds texts by using id and language directly as table indexes; table_is_complete() guarantees
 * the row order.
 */
#include "texts/screen_texts.h"

#include "texts/text_table.h"

screen_text text_in(text_id id, language in) {
    const table_text& text = TEXT_TABLE[static_cast<int>(id)].by_language[static_cast<int>(in)];
    return {text.c_str(), text.length};
}

screen_text text_in(text_id first, int k, language in) {
    return text_in(static_cast<text_id>(static_cast<int>(first) + k), in);
}

screen_text weekday_abbr(int wday, language in) {
    // Without this check, 7 would run on into month_jan.
    if (wday < 0 || wday > 6) return {"", 0};
    return text_in(text_id::weekday_sun, wday, in);
}

screen_text month_abbr(int month, language in) {
    if (month < 1 || month > 12) return {"", 0};
    // Months count from 1, offsets from 0: 3 gives month_mar.
    return text_in(text_id::month_jan, month - 1, in);
}
