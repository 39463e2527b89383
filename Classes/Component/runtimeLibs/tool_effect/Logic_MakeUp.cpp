/*
 * Starts the chosen number at 1 and stores whatever updateIndex passes later.
 */
#include "Logic_MakeUp.h"

Logic_MakeUp* Logic_MakeUp::createRuntime() { return makeRuntime<Logic_MakeUp>(); }

bool Logic_MakeUp::init() {
    _index = 1;
    return OperateLogic::init();
}

void Logic_MakeUp::updateIndex(long index) { _index = index; }
