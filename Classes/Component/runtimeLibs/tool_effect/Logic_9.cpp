/*
 * Clears the painting after Logic_1 has finished handling the release.
 */
#include "Logic_9.h"

Logic_9* Logic_9::createRuntime() { return makeRuntime<Logic_9>(); }

bool Logic_9::init() { return Logic_1::init(); }

void Logic_9::touchEnd(const engine::Vec2& point) {
    Logic_1::touchEnd(point);
    clearResults();
}
