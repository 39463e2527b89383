/*
 * Makes foam under a sponge, slowing down once many bubbles are held. The captured picture is
 * scaled like the bone, and a gate shared with a timed reopening limits the rate.
 */
#include "MyLogic_1.h"

#include "ToolBean.h"
#include "engine/editor/Armature.h"

MyLogic_1* MyLogic_1::createRuntime() { return makeRuntime<MyLogic_1>(); }

bool MyLogic_1::init() { return Logic_3::init(); }

void MyLogic_1::capture(engine::Sprite* sprite) {
    engine::Bone* bone = _armature->getBone(_data->boneName);
    const engine::BoneData* data = bone ? bone->getBoneData() : nullptr;
    // A missing bone or missing bone data falls back to scale 1, the plain content size.
    readSpritePixels(sprite, data ? data->scaleX : 1.f, data ? data->scaleY : 1.f);
}

void MyLogic_1::readSpritePixels(engine::Sprite* sprite, float scaleX, float scaleY) {
    captureFrame(sprite, scaleX, scaleY);
}

void MyLogic_1::createBubbles(const engine::Vec2& point) {
    const size_t held = _results.size();
    if (!_bubbleGate) return;
    // Counted before this move's bubble: with 199 held the gate stays open, with 200 it shuts for
    // 0.02 s.
    const bool slow = held >= kSlowFrom;
    if (slow) _bubbleGate = false;
    if (!makeFoam(point)) {
        // No bubble was made, so no reopening gets scheduled below; the gate must open here or
        // foam would stop.
        _bubbleGate = true;
        return;
    }
    if (slow) reopenAfter(kSlowSeconds);
}
