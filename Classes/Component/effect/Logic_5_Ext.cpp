/*
 * Gates Logic_5's moves behind a flag; presses and releases still reach the base while paused.
 */
#include "Logic_5_Ext.h"

Logic_5_Ext* Logic_5_Ext::createRuntime() { return makeRuntime<Logic_5_Ext>(); }

bool Logic_5_Ext::init() { return Logic_5::init(); }

void Logic_5_Ext::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    // Read on every move, so a pause set mid-stroke stops the next one.
    if (!_logicPause) Logic_5::touchMove(previous, current);
}

bool Logic_5_Ext::getLogicPause() { return _logicPause; }

void Logic_5_Ext::setLogicPause(bool paused) { _logicPause = paused; }
