#pragma once
#include <string>

namespace engine {
class Armature;
class Bone;
class Node;
}  // namespace engine

class SmearBone;
class SmearNode;

// What the canvas logics share about the smear canvases they paint and erase: whether a canvas
// they hold is still what its bone shows, the canvas a bone shows, and the fade that empties a
// painted canvas.
class LogicCanvas {
public:
    static constexpr float kFadeDuration = 0.3f;
    // The fade's action tags on the canvas image: one for a fade that entered the canvas into the
    // running state itself (and leaves it at the end), one for a canvas that was running already.
    static constexpr int kFadeEnteredTag = 0x5f17;
    static constexpr int kFadeRunningTag = 0x5f18;

    // The bone's current display when it is a canvas; null otherwise (or for no bone).
    static SmearBone* displayOf(engine::Bone* bone);
    // The canvas (of type T) the armature's bone of that name shows now; null when the bone shows
    // something else or there is no such bone. The logics compare what they hold with this before
    // every use, so a display the bone replaced is never drawn into: they take the new one.
    template <typename T>
    static T* shownOn(engine::Armature* armature, const std::string& boneName) {
        return dynamic_cast<T*>(displayNode(armature, boneName));
    }
    static engine::Node* displayNode(engine::Armature* armature, const std::string& boneName);
    // True while the canvas is the current display of its bone. A display the bone replaced or
    // a bone that went lets the canvas go (no armature as its parent), so this never reads a
    // bone that is gone: a logic then takes the bone's display afresh instead of drawing into a
    // canvas nobody sees.
    static bool isShown(SmearBone* canvas);

    // The canvas image fades out and tints to black over the duration (0.3 s); then the canvas is cleared and
    // shown opaque and white, still its bone's display and ready for the next press. A bone's
    // display is not in the running state, so the fade enters it for its length and leaves it at
    // the end. A fade still running on the canvas is stopped first and this one takes its place
    // (and its duty to leave the running state): two clears in a row end empty, opaque and white.
    static void fadeOut(SmearNode* canvas, float duration = kFadeDuration);
    // A running fade ended now, as if its time were up (paint laid on during a fade would
    // otherwise be wiped when it ends; a press or a new clear calls this first).
    static void finishFade(SmearNode* canvas);
    static bool isFading(SmearNode* canvas);
};
