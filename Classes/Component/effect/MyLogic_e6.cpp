/*
 * Inherits its whole touch behaviour from Logic_6, adding its own creation and registration.
 */
#include "MyLogic_e6.h"

MyLogic_e6* MyLogic_e6::createRuntime() { return makeRuntime<MyLogic_e6>(); }

bool MyLogic_e6::init() { return Logic_6::init(); }
