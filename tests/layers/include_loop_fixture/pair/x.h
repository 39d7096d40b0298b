// Half of a loop the check must find: x.h includes y, whose .cpp includes x.
#pragma once
#include "pair/y.h"
