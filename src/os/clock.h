// Today's date on the host.
#pragma once

#include "console/platform.h"

system_date local_today();
