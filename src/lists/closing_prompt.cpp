/*
 * Draws one fixed line from column 26 on row 24.
 */
#include "lists/closing_prompt.h"

#include "console/cp866.h"
#include "console/text_io.h"

namespace {
constexpr auto ANY_KEY_TEXT = CP866("Любая кнопка-продолжение ");
}

void show_closing_prompt() { put_text(0, ANY_KEY_TEXT, 26, 24, ATTR_NORMAL); }
