/*
 * Shows all three sprites, fits use to select, then saves the origins.
 */
#include "Default_Oil.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"

Default_Oil* Default_Oil::createRuntime() { return makeRuntime<Default_Oil>(); }

void Default_Oil::execute(Tool* tool, bool) {
    EffectShapes::show(tool->getNormalSprite(), true, tool->getSelectSprite(), true);
    tool->getUseSprite()->setVisible(true);
    // Select leads and use follows, the reverse of DefaultShadow_6.
    EffectShapes::coverWith(tool->getUseSprite(), tool->getSelectSprite());
    tool->saveOriginPos();
}
