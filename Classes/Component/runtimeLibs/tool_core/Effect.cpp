/*
 * Registers the base effect under "Effect", so a table can name it; running it only logs.
 */
#include "Effect.h"

#include "engine/base/Log.h"

ClassBootLoader<Effect>* Effect::Effectgd = new ClassBootLoader<Effect>("Effect");

Effect* Effect::createRuntime() { return makeRuntime<Effect>(); }

bool Effect::init() { return true; }

void Effect::execute(Tool*, bool) { ENGINE_LOGD("Effect execute!"); }
