#include "texts/screen_texts.h"

#include "texts/text_table.h"

screen_text text_in(text_id id, language in) {
    const table_text& text = TEXT_TABLE[static_cast<int>(id)].by_language[static_cast<int>(in)];
    return {text.c_str(), text.length};
}

screen_text text_of(text_id id) { return text_in(id, current_language()); }

screen_text text_of(text_id first, int k) { return text_of(static_cast<text_id>(static_cast<int>(first) + k)); }

screen_text weekday_abbr(int wday) {
    if (wday < 0 || wday > 6) return {"", 0};
    return text_of(text_id::weekday_sun, wday);
}

screen_text month_abbr(int month) {
    if (month < 1 || month > 12) return {"", 0};
    return text_of(text_id::month_jan, month - 1);
}
