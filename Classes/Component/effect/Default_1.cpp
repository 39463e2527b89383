/*
 * Saves the origins that tap effects later hop back to.
 */
#include "Default_1.h"

#include "Tool.h"

Default_1* Default_1::createRuntime() { return makeRuntime<Default_1>(); }

void Default_1::execute(Tool* tool, bool) {
    tool->saveOriginPos();
}
