/*
 * Puts the machine into text mode, then hides its cursor.
 */
#include "dialog/screen_setup.h"

#include "console/platform.h"

void reset_text_screen(machine& m) {
    set_video_mode(m, TEXT_MODE);
    set_cursor_shape(m, CURSOR_HIDDEN_BIT, 7);
}
