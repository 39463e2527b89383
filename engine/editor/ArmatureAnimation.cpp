/*
 * Moves a movement forward in fractional frames and turns its key-framed tracks into bone poses.
 * Playing stores each bone's present pose, and updates then pass through an optional blend, a
 * start on frame 0 and the normal advance, posing the bones each time. Events are only queued
 * during an update; the armature has them dispatched once its bones are placed. A generation
 * counter ties each event to the play that raised it.
 */
#include "engine/editor/ArmatureAnimation.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/editor/Armature.h"

namespace engine {

namespace {

constexpr double kEpsilon = 1e-6;  // frames: an end this close counts as reached
constexpr int kMaxWrapEvents = 64;  // one giant step does not flood the callback

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Starts from a copy of the second pose, so fields not blended here, such as the display index,
// come from it at once whatever t is.
FrameData mix(const FrameData& from, const FrameData& to, float t) {
    FrameData out = to;
    out.x = lerp(from.x, to.x, t);
    out.y = lerp(from.y, to.y, t);
    out.skewX = lerp(from.skewX, to.skewX, t);
    out.skewY = lerp(from.skewY, to.skewY, t);
    out.scaleX = lerp(from.scaleX, to.scaleX, t);
    out.scaleY = lerp(from.scaleY, to.scaleY, t);
    out.a = static_cast<uint8_t>(std::lround(lerp(from.a, to.a, t)));
    return out;
}

}  // namespace

ArmatureAnimation* ArmatureAnimation::create(Armature* armature) { return createObject<ArmatureAnimation>(armature); }

bool ArmatureAnimation::init(Armature* armature) {
    // A plain pointer, because the armature holds this object and a counted reference back would
    // keep both alive for good. The armature's destructor clears it.
    _armature = armature;
    return true;
}

// Forgets the movement of the former data, so updates and gotos do nothing until the next play.
void ArmatureAnimation::setAnimationData(AnimationData* data) {
    _data = data;
    stop();
    _movement = nullptr;
    _movementID.clear();
}

// Needs at least one key; the caller checks that. With keys at 0, 10 and 20, frame 15 reports key
// 1 and blends halfway towards key 2 before easing. A frame ahead of the first key takes that
// key's pose.
FrameData ArmatureAnimation::evaluate(const MovementBoneData& track, double frame, int* keyIndex) {
    const auto& frames = track.frames;
    size_t i = 0;
    while (i + 1 < frames.size() && frames[i + 1].frameIndex <= frame) ++i;
    if (keyIndex) *keyIndex = static_cast<int>(i);
    const FrameData& key = frames[i];
    if (!key.tween || i + 1 >= frames.size() || frame <= key.frameIndex) return key;
    const FrameData& next = frames[i + 1];
    // The frame lies strictly between the two keys here, so the divisor is above zero.
    const float t = static_cast<float>((frame - key.frameIndex) / (next.frameIndex - key.frameIndex));
    FrameData out = mix(key, next, applyEasing(key.easing, t));
    // These fields cannot be blended and mix() took them from the next key. Restoring them keeps a
    // new display or z order from showing before its key is reached.
    out.displayIndex = key.displayIndex;
    out.zOrder = key.zOrder;
    out.frameIndex = key.frameIndex;
    return out;
}

void ArmatureAnimation::play(const std::string& name, int durationTo, int loop) {
    MovementData* movement = _data ? _data->getMovement(name) : nullptr;
    if (!movement) {
        ENGINE_LOG(Warn, "armature", "armature %s has no movement %s", _armature ? _armature->getName().c_str() : "?",
                   name.c_str());
        return;
    }
    // Events still queued from the previous play no longer match this number and will be dropped.
    ++_generation;
    _movement = movement;
    _movementID = name;
    _loop = loop < 0 ? movement->loop : loop > 0;
    _blendDuration = durationTo < 0 ? movement->durationTo : durationTo;
    _blendElapsed = 0.0;
    _blending = _blendDuration > 0.0;
    // Without a blend the start still waits for the next update, so START is told after the bones
    // have taken frame 0.
    _startPending = !_blending;
    _time = 0.0;
    _playing = true;
    _paused = false;
    _complete = false;
    if (_armature)
        for (Bone* bone : _armature->getBonesInOrder()) {
            // The last applied pose becomes the blend's starting point. The key index -2 matches
            // neither a real key nor the -1 used for no key, so the first pose of a track counts
            // as a key change.
            bone->_blendFrom = bone->_tweenData;
            bone->_lastKey = -2;
        }
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    MovementData* movement = index >= 0 && _data ? _data->getMovementAt(static_cast<size_t>(index)) : nullptr;
    if (!movement) {
        ENGINE_LOG(Warn, "armature", "armature %s has no movement number %d",
                   _armature ? _armature->getName().c_str() : "?", index);
        return;
    }
    play(movement->name, durationTo, loop);
}

// Keeps the movement and its time, so gotoAndPlay() can pick it up again, while resume() alone
// does not restart it.
void ArmatureAnimation::stop() {
    _playing = false;
    _paused = false;
    _blending = false;
    _startPending = false;
}

// Cancels a blend or waiting start, so START is not queued for this jump. The generation stays the
// same, which leaves events already queued valid.
void ArmatureAnimation::gotoAndPlay(int frameIndex) {
    if (!_movement) return;
    _time = std::max(0, std::min(frameIndex, _movement->duration));
    _blending = false;
    _startPending = false;
    _playing = true;
    _paused = false;
    _complete = false;
    poseBones(1.f);
    if (_armature) _armature->updateBones();
}

void ArmatureAnimation::gotoAndPause(int frameIndex) {
    gotoAndPlay(frameIndex);
    // Set afterwards because gotoAndPlay() clears it.
    _paused = _movement != nullptr;
}

// Stores the name and generation now, since a callback may change both before this event is
// delivered.
void ArmatureAnimation::queue(MovementEventType type) { _events.push_back({type, _movementID, _generation}); }

void ArmatureAnimation::begin() {
    _time = 0.0;
    queue(START);
}

void ArmatureAnimation::update(float dt) {
    if (!_movement || !_playing || _paused || !_armature) return;
    const double advance = std::max(0.0, double(dt) * _data->frameRate * _speedScale);

    // Time left over from the blend is dropped. With a blend of 5 frames and 3 frames per update,
    // the first update poses at 0.6, the second starts on frame 0 and the third shows frame 3.
    if (_blending) {
        _blendElapsed += advance;
        if (_blendElapsed + kEpsilon < _blendDuration) {
            poseBones(static_cast<float>(_blendElapsed / _blendDuration));
            return;
        }
        _blending = false;
        _startPending = true;
    }
    if (_startPending) {
        _startPending = false;
        begin();
    } else {
        _time += advance;
    }

    const double duration = _movement->duration;
    if (_time + kEpsilon >= duration) {
        // With duration 10, time 24 means two wraps and leaves 4. A looping movement of length
        // zero takes neither branch: it plays on without events, and nothing is divided by zero.
        if (_loop && duration > 0.0) {
            const int wraps = static_cast<int>(std::floor((_time + kEpsilon) / duration));
            _time = std::max(0.0, _time - wraps * duration);
            // Only the events are capped; the time above has already dropped all the wraps.
            for (int i = 0; i < std::min(wraps, kMaxWrapEvents); ++i) queue(LOOP_COMPLETE);
        } else if (!_loop) {
            _time = duration;
            _playing = false;
            _complete = true;
            queue(COMPLETE);
        }
    }
    // Also runs when the movement has just ended, so its last frame is shown.
    poseBones(1.f);
}

void ArmatureAnimation::poseBones(float blend) {
    if (!_armature || !_movement) return;
    for (Bone* bone : _armature->getBonesInOrder()) {
        const MovementBoneData* track = _movement->getMovementBoneData(bone->getName());
        // A bone without keys in this movement gets a default pose but keeps its current display,
        // rather than holding the pose of the previous movement.
        FrameData target;
        int key = -1;
        if (track && !track->frames.empty())
            target = evaluate(*track, _time, &key);
        else
            target.displayIndex = bone->getDisplayManager()->getCurrentDisplayIndex();
        // Compares indexes only, so a loop over a track with a single key does not count as a key
        // change at the wrap.
        const bool keyChanged = track && key != bone->_lastKey;
        bone->_lastKey = key;
        bone->applyTween(blend < 1.f ? mix(bone->_blendFrom, target, blend) : target, keyChanged);
    }
}

void ArmatureAnimation::dispatchEvents() {
    if (_events.empty()) return;
    std::vector<PendingEvent> events;
    // Empties the queue before the first callback runs, so events added meanwhile wait for the
    // next dispatch and cannot disturb this walk.
    events.swap(_events);
    for (const PendingEvent& e : events) {
        // A callback that played another movement ends the tale of the one it replaced.
        if (e.generation != _generation) break;
        MovementEventCallback callback = _callback;
        if (callback) callback(_armature, e.type, e.movement);
        // The pointer becomes null when the armature is destroyed, and the remaining events then
        // have no subject.
        if (!_armature) break;
    }
}

}  // namespace engine
