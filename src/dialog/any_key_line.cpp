/*
 * Places the line through put_text and returns without waiting for a key.
 */
#include "dialog/any_key_line.h"

#include "console/text_io.h"
#include "texts/screen_texts.h"

void show_any_key_line(machine& m, std::int16_t page) { put_text(m, page, text_of(m, text_id::any_key), 26, 24, ATTR_NORMAL); }
