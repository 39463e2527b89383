/*
 * Builds and runs the animations that bring a tool's sprites back to their stored origins. One
 * function returns an action for the caller to run; the others start theirs at once on separate
 * sprites, so those overlap in time.
 */
#include "ReturnShapes.h"

#include "EffectShapes.h"
#include "Tool.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

FiniteTimeAction* ReturnShapes::useHomeUpright(const Tool* tool, float move, float turn) {
    // Both parts start together, so the whole lasts as long as the longer one: a move of 0.3 s and
    // a turn of 0.2 s take 0.3 s.
    return Spawn::create(MoveTo::create(move, tool->getOriginUse()), RotateTo::create(turn, 0.f));
}

void ReturnShapes::selectHomeThenNormal(Tool* tool, bool unlock) {
    tool->getUseSprite()->setVisible(false);
    // Takes 0.8 s before the hide, and the normal sprite shows after it, so the two are not seen
    // together.
    auto* home =
        Sequence::create(RotateTo::create(0.3f, 0.f), MoveTo::create(0.5f, tool->getOriginSelect()), Hide::create());
    EffectShapes::EndCall showNormal = [](Tool* t) { t->getNormalSprite()->setVisible(true); };
    if (unlock) {
        EffectShapes::runLocked(tool, tool->getSelectSprite(), home, showNormal);
    } else {
        EffectShapes::runThen(tool, tool->getSelectSprite(), home, showNormal);
    }
    // Starts alongside the sequence above and is done at 0.3 s, well before the normal sprite
    // shows.
    tool->getUseSprite()->runAction(MoveTo::create(0.3f, tool->getOriginUse()));
}

void ReturnShapes::leaveActiveLook(Tool* tool) {
    // The three sprites finish apart: use at 0.2 s, select at 0.4 s, normal at 0.9 s.
    tool->getSelectSprite()->runAction(
        Sequence::create(RotateTo::create(0.2f, 0.f), MoveTo::create(0.2f, tool->getOriginSelect())));
    tool->getUseSprite()->runAction(MoveTo::create(0.2f, tool->getOriginUse()));
    tool->getNormalSprite()->runAction(
        Spawn::create(MoveTo::create(0.5f, tool->getOriginDefault()), FadeIn::create(0.9f)));
}
