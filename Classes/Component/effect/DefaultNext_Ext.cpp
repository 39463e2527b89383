/*
 * Takes the same steps as DefaultNext with its own pulse figures.
 */
#include "DefaultNext_Ext.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

DefaultNext_Ext* DefaultNext_Ext::createRuntime() { return makeRuntime<DefaultNext_Ext>(); }

void DefaultNext_Ext::execute(Tool* tool, bool) {
    EffectShapes::show(tool->getNormalSprite(), true, tool->getSelectSprite(), false);
    tool->saveOriginPos();
    // 125 and 0.45 take the place of kPulseLow and kPulseFade.
    EffectShapes::pulse(tool->getNormalSprite(), 125, 0.45f);
}
