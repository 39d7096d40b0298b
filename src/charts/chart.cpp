#include "charts/chart.h"

// Not built yet: returns to the menu at once.
void show_chart() {}
