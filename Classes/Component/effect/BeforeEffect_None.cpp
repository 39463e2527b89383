/*
 * An effect whose execute leaves the tool's sprites, actions and lock untouched.
 */
#include "BeforeEffect_None.h"


BeforeEffect_None* BeforeEffect_None::createRuntime() { return makeRuntime<BeforeEffect_None>(); }

void BeforeEffect_None::execute(Tool*, bool) {

}
