/*
 * Finds the canvas a bone currently displays and runs the fade that empties a canvas. The fade
 * lives as one tagged action on the canvas image, and the tag is the only record of it: fadeOut,
 * finishFade and isFading all look it up there. Both ways of ending, by time or by finishFade, go
 * through settle.
 */
#include "LogicCanvas.h"

#include "SmearBone.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/WeakPtr.h"
#include "engine/editor/Armature.h"
#include "engine/editor/Bone.h"

SmearBone* LogicCanvas::displayOf(engine::Bone* bone) {
    return bone ? dynamic_cast<SmearBone*>(bone->getDisplayRenderNode()) : nullptr;
}

engine::Node* LogicCanvas::displayNode(engine::Armature* armature, const std::string& boneName) {
    engine::Bone* bone = armature ? armature->getBone(boneName) : nullptr;
    return bone ? bone->getDisplayRenderNode() : nullptr;
}

bool LogicCanvas::isShown(SmearBone* canvas) {
    if (!canvas || !canvas->getParent()) return false;
    engine::Bone* bone = canvas->getBone();
    return bone && bone->getDisplayRenderNode() == canvas;
}

namespace {
// Where every fade ends: the canvas emptied, its image opaque and white, out of the running
// state when the fade had entered it.
void settle(SmearNode* canvas, bool entered) {
    // Runs in one go, so no frame shows the old paint opaque again. The exit is paired with the
    // fade's own onEnter; a canvas that was running before stays running.
    canvas->clearSelf();
    canvas->getSprite()->setOpacity(255);
    canvas->getSprite()->setColor(engine::Color3B::WHITE);
    if (entered) canvas->onExit();
}
}  // namespace

void LogicCanvas::fadeOut(SmearNode* canvas, float duration) {
    engine::Sprite* image = canvas ? canvas->getSprite() : nullptr;
    if (!image) return;
    bool entered = false;
    // Stopping the action also drops its closing callback, so the duty to call onExit would be
    // lost unless the flag carries it over.
    if (image->getActionByTag(kFadeEnteredTag)) {
        // The earlier fade entered the canvas; this one inherits leaving it.
        image->stopActionByTag(kFadeEnteredTag);
        entered = true;
    } else if (image->getActionByTag(kFadeRunningTag)) {
        image->stopActionByTag(kFadeRunningTag);
    }
    if (!canvas->isRunning()) {
        canvas->onEnter();
        entered = true;
    }
    // The canvas may go while its image fades (the action keeps only the image alive).
    engine::WeakPtr<SmearNode> weak(canvas);
    // Fade and tint run side by side, so the callback comes after one duration, not two.
    auto* fade = engine::Sequence::createWithTwoActions(
        engine::Spawn::createWithTwoActions(engine::FadeOut::create(duration),
                                            engine::TintTo::create(duration, 0, 0, 0)),
        engine::CallFunc::create([weak, entered] {
            if (SmearNode* node = weak.get()) settle(node, entered);
        }));
    // The tag stores the flag for later calls, which cannot see what the lambda captured.
    fade->setTag(entered ? kFadeEnteredTag : kFadeRunningTag);
    image->runAction(fade);
}

void LogicCanvas::finishFade(SmearNode* canvas) {
    engine::Sprite* image = canvas ? canvas->getSprite() : nullptr;
    if (!image) return;
    // Must be read before the stop, which removes the action and its tag.
    const bool entered = image->getActionByTag(kFadeEnteredTag) != nullptr;
    if (!entered && !image->getActionByTag(kFadeRunningTag)) return;
    image->stopActionByTag(entered ? kFadeEnteredTag : kFadeRunningTag);
    settle(canvas, entered);
}

bool LogicCanvas::isFading(SmearNode* canvas) {
    engine::Sprite* image = canvas ? canvas->getSprite() : nullptr;
    return image && (image->getActionByTag(kFadeEnteredTag) || image->getActionByTag(kFadeRunningTag));
}
