/*
 * Declares a skeleton node whose poses come from an animation state that it owns. The static
 * creators build and load a node, tracks are then filled through the set and add calls, and update
 * plays them. Listeners are stored on the node, apart from the state, and a single callback
 * installed at init reads them for each event.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace engine {

// A skeleton node that plays animations on tracks. Each update (once the node is running)
// advances the state by dt x time scale, poses the skeleton from every track and updates its
// world transforms.
class SkeletonAnimation : public SkeletonRenderer {
public:
    using StartListener = std::function<void(spTrackEntry* entry)>;
    using EndListener = std::function<void(spTrackEntry* entry)>;
    using CompleteListener = std::function<void(spTrackEntry* entry, int loopCount)>;

    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                 float scale = 1.f);
    // Same loader under a second name: the skeleton file must be JSON here too.
    static SkeletonAnimation* createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                             float scale = 1.f) {
        return createWithJsonFile(skeletonFile, atlasFile, scale);
    }
    bool initWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile, float scale = 1.f) override;
    ~SkeletonAnimation() override;

    // The node keeps ownership; null until init has succeeded.
    spAnimationState* getState() const { return _state.get(); }
    spAnimation* findAnimation(const std::string& name) const;
    // False when either animation is unknown.
    bool setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration);
    spTrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    spTrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0.f);
    spTrackEntry* getCurrent(int trackIndex = 0) const;
    void clearTracks();
    void clearTrack(int trackIndex = 0);

    // Each setter replaces the previous listener, and an empty function turns the event off. A
    // listener may call its own setter, since a copy of it is what runs.
    void setStartListener(StartListener listener) { _startListener = std::move(listener); }
    void setEndListener(EndListener listener) { _endListener = std::move(listener); }
    void setCompleteListener(CompleteListener listener) { _completeListener = std::move(listener); }

    void update(float dt) override;

protected:
    // Protected, so that outside code goes through the creators and does not get a node without a
    // state.
    SkeletonAnimation();

    // Declared before _state, which is built on a raw pointer to it: members are destroyed in
    // reverse order, so the state goes first.
    std::unique_ptr<spAnimationStateData> _stateData;
    std::unique_ptr<spAnimationState> _state;
    StartListener _startListener;
    EndListener _endListener;
    CompleteListener _completeListener;
};

}  // namespace engine
