/*
 * Forwards to UsingShadow_10::play, so a change there changes this effect too.
 */
#include "UsingShadow_13.h"

#include "UsingShadow_10.h"

UsingShadow_13* UsingShadow_13::createRuntime() { return makeRuntime<UsingShadow_13>(); }

void UsingShadow_13::execute(Tool* tool, bool fromActive) { UsingShadow_10::play(tool, fromActive); }
