/*
 * Places, shows and animates a tool's normal, select and use sprites through static helpers that
 * keep no state of their own. Layout helpers set positions at once; motion helpers build a tree of
 * actions and hand it to a sprite to run, or return it for the caller to run. A locked animation
 * takes two calls in order: stopAndLock first, then runLocked, whose closing call frees the lock.
 * Touch and window points are converted into the tool's space before a sprite moves to them.
 */
#include "EffectShapes.h"

#include "Tool.h"
#include "ToolManager.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/WeakPtr.h"
#include "engine/events/Touch.h"

using engine::Vec2;

void EffectShapes::layOut(Tool* tool, engine::Sprite* sprite, const Vec2& align) {
    const engine::Size& box = tool->getContentSize();
    const engine::Size& size = sprite->getContentSize();
    const Vec2& anchor = sprite->getAnchorPoint();
    // With a box 100 wide, a sprite 40 wide, anchor 0.5 and align 1, x = 100 + (0.5 - 1) * 40 =
    // 80, so the sprite spans 60 to 100 and the right edges meet.
    sprite->setPosition(Vec2(box.width * align.x + (anchor.x - align.x) * size.width,
                             box.height * align.y + (anchor.y - align.y) * size.height));
}

void EffectShapes::coverWith(engine::Sprite* sprite, const engine::Sprite* from) {
    sprite->setAnchorPoint(from->getAnchorPoint());
    sprite->setPosition(from->getPosition());
}

void EffectShapes::show(engine::Sprite* normal, bool n, engine::Sprite* select, bool s) {
    normal->setVisible(n);
    select->setVisible(s);
}

void EffectShapes::useOnRightEdge(Tool* tool) {
    engine::Sprite* use = tool->getUseSprite();
    use->setVisible(true);
    use->setPosition(Vec2(tool->getContentSize().width, use->getContentSize().height * use->getAnchorPoint().y));
}

bool EffectShapes::touchPoint(const Tool* tool, Vec2& out) {
    engine::Touch* touch = tool->getCurrentTouch();
    if (!touch) return false;
    out = tool->convertToNodeSpace(touch->getLocation());
    return true;
}

Vec2 EffectShapes::windowCentre(const Tool* tool) {
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    return tool->convertToNodeSpace(Vec2(win.width * 0.5f, win.height * 0.5f));
}

void EffectShapes::stop(Tool* tool) { tool->stopToolAction(); }

void EffectShapes::stopAndLock(Tool* tool) {
    tool->stopToolAction();
    tool->setActionLock(true);
}

engine::CallFunc* EffectShapes::endCall(Tool* tool, EndCall end, bool unlock) {
    // Weak: a tool that went before its animation ended is left alone.
    engine::WeakPtr<Tool> weak(tool);
    return engine::CallFunc::create([weak, end, unlock] {
        Tool* t = weak.get();
        if (!t) return;
        // `end` runs while the lock is still held, so whatever it changes is in place before the
        // tool is unlocked.
        if (end) end(t);
        if (unlock) t->setActionLock(false);
    });
}

void EffectShapes::runLocked(Tool* tool, engine::Sprite* sprite, engine::FiniteTimeAction* animation, EndCall end) {
    // The unlock is the last step of the sequence: if the sprite's actions are stopped midway,
    // neither `end` nor this unlock runs.
    sprite->runAction(engine::Sequence::create(animation, endCall(tool, end, true)));
}

void EffectShapes::runThen(Tool* tool, engine::Sprite* sprite, engine::FiniteTimeAction* animation, EndCall end) {
    sprite->runAction(engine::Sequence::create(animation, endCall(tool, end, false)));
}

bool EffectShapes::isActive(const Tool* tool) { return ToolManager::getInstance()->isActive(tool); }

bool EffectShapes::enterActiveToggle(Tool* tool, bool fromActive) {
    ToolManager* manager = ToolManager::getInstance();
    if (manager->isActive(tool)) {
        if (!fromActive) manager->exitActive();
        return false;
    }
    // Stopped before the tool becomes active, so the stop cannot cancel anything started from here
    // on, such as the look the caller plays on true.
    tool->stopToolAction();
    manager->enterActive(tool);
    return true;
}

void EffectShapes::activeLook(Tool* tool) {
    engine::Sprite* select = tool->getSelectSprite();
    select->setVisible(true);
    tool->getUseSprite()->setVisible(true);
    // The target is counted from the stored origin, not from the present position, so repeated
    // calls do not drift upwards.
    select->runAction(engine::Spawn::create(engine::MoveTo::create(0.4f, tool->getOriginSelect() + Vec2(0, 40)),
                                            swayCall(select, 20.f, 0.5f)));
    // The fade is over at 0.6 s, so the last 0.2 s of the sinking is unseen.
    tool->getNormalSprite()->runAction(engine::Spawn::create(
        engine::MoveTo::create(0.8f, tool->getOriginDefault() - Vec2(0, 5)), engine::FadeOut::create(0.6f)));
}

void EffectShapes::pulse(engine::Sprite* sprite, uint8_t low, float fade) {
    // One cycle lasts 0.5 s plus twice `fade`: 2.2 s with kPulseFade.
    sprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(0.25f), engine::FadeTo::create(fade, low),
                                 engine::DelayTime::create(0.25f), engine::FadeIn::create(fade))));
}

void EffectShapes::sway(engine::Sprite* sprite, float angle, float quarter) {
    // The middle leg covers twice the angle in twice the time, which keeps the speed even. A
    // quarter of 0.5 s gives a 2 s cycle.
    sprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateTo::create(quarter, angle), engine::RotateTo::create(quarter * 2, -angle),
                                 engine::RotateTo::create(quarter, 0.f))));
}

engine::CallFunc* EffectShapes::swayCall(engine::Sprite* sprite, float angle, float quarter) {
    // The call runs as the sprite's own action, so the sprite is alive whenever it runs.
    return engine::CallFunc::create([sprite, angle, quarter] { sway(sprite, angle, quarter); });
}

void EffectShapes::liftAndSway(Tool* tool) {
    engine::Sprite* select = tool->getSelectSprite();
    show(tool->getNormalSprite(), false, select, true);
    tool->getUseSprite()->setVisible(true);
    // A sequence, where activeLook uses a spawn: the sway waits until the lift has ended.
    select->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, tool->getOriginSelect() + Vec2(0, 20)),
                                               swayCall(select, 15.f, 1.f)));
    tool->moveUseToTouchPos(true);
}

engine::FiniteTimeAction* EffectShapes::glideTurn(const Tool* tool, float t, float angle) {
    Vec2 to;
    // The touch point is read once, when the action is built; later finger moves do not change the
    // target.
    if (!touchPoint(tool, to)) return engine::RotateTo::create(t, angle);
    return engine::Spawn::create(engine::MoveTo::create(t, to), engine::RotateTo::create(t, angle));
}

void EffectShapes::showAndGlide(Tool* tool, float t, float angle, bool opaque) {
    engine::Sprite* use = tool->getUseSprite();
    // A fade may have left the sprite at opacity 0, and making it visible would not bring it back.
    if (opaque) use->setOpacity(255);
    use->setVisible(true);
    use->runAction(glideTurn(tool, t, angle));
}

void EffectShapes::showAndFade(engine::Sprite* sprite, float t) {
    sprite->setVisible(true);
    sprite->runAction(engine::FadeOut::create(t));
}

engine::FiniteTimeAction* EffectShapes::jumpAndBlink(const Vec2& to, float d) {
    // For d = 1 each pass takes 0.5 s: one jump beside two fades of 0.25 s. The jump's target is
    // absolute, so the second pass starts where the first ended and dips in place.
    auto* blink = engine::Sequence::create(engine::FadeTo::create(d / 4, 0), engine::FadeTo::create(d / 4, 255));
    return engine::Repeat::create(engine::Spawn::create(engine::JumpTo::create(d / 2, to, -40.f, 1), blink), 2);
}
