/*
 * Creates the class and leaves all painting to Logic_10.
 */
#include "Logic_12.h"

Logic_12* Logic_12::createRuntime() { return makeRuntime<Logic_12>(); }

bool Logic_12::init() { return Logic_10::init(); }
