#include "shell/person.h"

person_rec person = {};
