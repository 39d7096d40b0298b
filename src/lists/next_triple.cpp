#include "lists/next_triple.h"

// Not built yet: returns to the menu at once.
void find_next_triple(std::int16_t page) { (void)page; }
