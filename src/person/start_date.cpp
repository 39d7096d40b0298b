#include "person/start_date.h"

// Not built yet: returns to the menu at once.
std::int16_t set_start_date(std::int16_t page) { (void)page; return 0; }
