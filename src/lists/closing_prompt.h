// The closing line of the list screens, always written on display page 0
// whatever page the screen itself is drawn on.
#pragma once

void show_closing_prompt();
