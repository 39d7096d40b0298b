#include "charts/compatibility.h"

// Not built yet: returns to the menu at once.
void compatibility_test(std::int16_t page) { (void)page; }
