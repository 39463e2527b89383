/*
 * Connects a skeleton node to its animation state: loading builds the mix data and the state on
 * top of the loaded skeleton data, and playback calls are forwarded to them. Events from the state
 * pass through one internal listener to the start, end and complete listeners of the node. Each
 * update advances the clocks, poses the bones and then recomputes world transforms. The state
 * exists only after a successful init, so the playback methods must not be called before that.
 */
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

// The node is built in two phases: a failed init deletes it and gives null, and a successful one
// hands it over autoreleased, so the caller must not delete it.
SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonFile,
                                                         const std::string& atlasFile, float scale) {
    auto* node = new SkeletonAnimation();
    if (node->initWithJsonFile(skeletonFile, atlasFile, scale)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool SkeletonAnimation::initWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    // The base init comes first because it provides _data, from which the mix data below is built.
    if (!SkeletonRenderer::initWithJsonFile(skeletonFile, atlasFile, scale)) return false;
    _stateData = std::make_unique<spAnimationStateData>(_data.get());
    _state = std::make_unique<spAnimationState>(_stateData.get());
    // Capturing this is sound because the node owns the state that holds the callback. The
    // listener members are read when an event arrives, so they can be set before or after init.
    _state->setListener([this](spTrackEntry* entry, spEventType type, int loopCount) {
        // Listeners may replace themselves: call a copy.
        switch (type) {
            case spEventType::Start:
                if (auto l = _startListener) l(entry);
                break;
            case spEventType::End:
                if (auto l = _endListener) l(entry);
                break;
            case spEventType::Complete:
                if (auto l = _completeListener) l(entry, loopCount);
                break;
        }
    });
    return true;
}

spAnimation* SkeletonAnimation::findAnimation(const std::string& name) const { return _data->findAnimation(name); }

bool SkeletonAnimation::setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration) {
    return _stateData->setMix(fromAnimation, toAnimation, duration);
}

spTrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    return _state->setAnimation(trackIndex, name, loop);
}

spTrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    return _state->addAnimation(trackIndex, name, loop, delay);
}

spTrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const { return _state->getCurrent(trackIndex); }

void SkeletonAnimation::clearTracks() { _state->clearTracks(); }

void SkeletonAnimation::clearTrack(int trackIndex) { _state->clearTrack(trackIndex); }

void SkeletonAnimation::update(float dt) {
    dt *= _timeScale;
    _skeleton->update(dt);
    _state->update(dt);
    _state->apply(*_skeleton);
    // World transforms derive from the local pose that apply has just written; computed earlier,
    // they would show the previous frame's pose.
    _skeleton->updateWorldTransform();
}

}  // namespace engine
