#include "MyLogic_11.h"

MyLogic_11* MyLogic_11::createRuntime() { return makeRuntime<MyLogic_11>(); }
