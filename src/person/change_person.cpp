#include "person/change_person.h"

// Not built yet: returns to the menu at once.
void change_person(std::int16_t page) { (void)page; }
