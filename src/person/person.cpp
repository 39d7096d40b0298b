/*
 * Defines the shared person record, all zeros until it is filled.
 */
#include "person/person.h"

person_rec person = {};
