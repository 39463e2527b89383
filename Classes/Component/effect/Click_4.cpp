/*
 * Forwards to Click_1::play, so a change there alters both effects.
 */
#include "Click_4.h"

#include "Click_1.h"

Click_4* Click_4::createRuntime() { return makeRuntime<Click_4>(); }

void Click_4::execute(Tool* tool, bool) { Click_1::play(tool); }
