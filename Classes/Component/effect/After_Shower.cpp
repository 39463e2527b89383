/*
 * Overlaps the locked flight home with a delayed fade of the normal sprite, which outlasts it.
 */
#include "After_Shower.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

After_Shower* After_Shower::createRuntime() { return makeRuntime<After_Shower>(); }

void After_Shower::execute(Tool* tool, bool) {
    EffectShapes::stopAndLock(tool);
    Sprite* normal = tool->getNormalSprite();
    // Made transparent before it is made visible, so it does not flash up at once.
    normal->setOpacity(0);
    normal->setVisible(true);
    EffectShapes::runLocked(tool, tool->getUseSprite(), MoveTo::create(0.5f, tool->getOriginUse()), [](Tool* t) {
        t->getUseSprite()->setVisible(false);
        EffectShapes::show(t->getNormalSprite(), true, t->getSelectSprite(), true);
    });
    // The fade runs from 0.4 s to 0.9 s; when the flight ends at 0.5 s it is about a fifth done.
    normal->runAction(Sequence::create(DelayTime::create(0.4f), FadeIn::create(0.5f)));
}
