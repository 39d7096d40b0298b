#include "dialog/screen_setup.h"

#include "console/platform.h"

void reset_text_screen() {
    set_video_mode(TEXT_MODE);
    set_cursor_shape(CURSOR_HIDDEN_BIT, 7);
}
