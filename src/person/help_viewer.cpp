#include "person/help_viewer.h"

// Not built yet: returns to the menu at once.
void show_help(std::int16_t page) { (void)page; }
