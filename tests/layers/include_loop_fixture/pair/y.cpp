#include "pair/y.h"
#include "pair/x.h"
