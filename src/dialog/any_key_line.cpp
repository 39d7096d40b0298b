#include "dialog/any_key_line.h"

#include "console/cp866.h"
#include "console/text_io.h"

namespace {
constexpr auto ANY_KEY_TEXT = CP866("Любая кнопка-продолжение ");
}

void show_any_key_line(std::int16_t page) { put_text(page, ANY_KEY_TEXT, 26, 24, ATTR_NORMAL); }
