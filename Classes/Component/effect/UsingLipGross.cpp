/*
 * Starts a fade on the select sprite and a turn on the use sprite side by side, after earlier
 * actions are stopped.
 */
#include "UsingLipGross.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

UsingLipGross* UsingLipGross::createRuntime() { return makeRuntime<UsingLipGross>(); }

void UsingLipGross::execute(Tool* tool, bool) {
    EffectShapes::stop(tool);
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->runAction(FadeOut::create(0.15f));
    Sprite* use = tool->getUseSprite();
    use->setVisible(true);
    // Only the yes or no of touchPoint matters here; glideTurn is given the tool, not this point.
    Vec2 at;
    // Turned one way on the finger and the other way without one.
    use->runAction(EffectShapes::touchPoint(tool, at) ? EffectShapes::glideTurn(tool, 0.15f, 135.f)
                                                      : RotateTo::create(0.15f, -135.f));
}
