// Dates as the tests write them, checked as the calendar checks them.
#pragma once

#include "calendar/date.h"

// A date that must pass date_check (the test fails if it does not), with
// its day of the year and days left filled in.
date_rec checked_date(int day, int month, int year);
