#include "lists/critical_days.h"

// Not built yet: returns to the menu at once.
void list_critical_days(std::int16_t page, std::int16_t type) { (void)page; (void)type; }
