/*
 * Gates Logic_6's moves behind a flag, leaving its press and release handling as inherited.
 */
#include "Logic_6_Ext.h"

Logic_6_Ext* Logic_6_Ext::createRuntime() { return makeRuntime<Logic_6_Ext>(); }

bool Logic_6_Ext::init() { return Logic_6::init(); }

void Logic_6_Ext::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    // Resuming mid-stroke needs no new press: the next move goes through.
    if (!_logicPause) Logic_6::touchMove(previous, current);
}

bool Logic_6_Ext::getLogicPause() { return _logicPause; }

void Logic_6_Ext::setLogicPause(bool paused) { _logicPause = paused; }
