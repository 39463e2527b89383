/*
 * Holds the in-memory form of an armature: bones in their setup pose, and movements made of one
 * key-frame track per bone. Each container keeps its entries in a vector, in order of insertion,
 * beside a map from name to slot. Adding under a known name overwrites the slot, so the order and
 * the stored indices stay valid. Placements convert to and from affine transforms, and applyEasing
 * bends a progress value along a curve.
 */
#include "engine/editor/ArmatureData.h"

#include <cmath>

namespace engine {

AffineTransform BaseData::toAffine() const {
    return {scaleX * std::cos(skewY), scaleX * std::sin(skewY), scaleY * std::sin(skewX), scaleY * std::cos(skewX),
            x, y};
}

void BaseData::setFromAffine(const AffineTransform& t) {
    x = t.tx;
    y = t.ty;
    // Scales come out non-negative, so a mirrored axis reads back as a skew turned by half a turn,
    // which gives the same matrix. With scaleX = −1 and skewY = 0, a is −1 and returns as scaleX 1
    // with skewY at π or −π.
    scaleX = std::sqrt(t.a * t.a + t.b * t.b);
    scaleY = std::sqrt(t.c * t.c + t.d * t.d);
    skewY = std::atan2(t.b, t.a);
    skewX = std::atan2(t.c, t.d);
}

void ArmatureData::addBoneData(BoneData* bone) {
    if (!bone) return;
    auto it = _index.find(bone->name);
    if (it != _index.end()) {
        _bones[it->second] = bone;
        return;
    }
    _index.emplace(bone->name, _bones.size());
    _bones.emplace_back(bone);
}

BoneData* ArmatureData::getBoneData(const std::string& boneName) const {
    auto it = _index.find(boneName);
    return it == _index.end() ? nullptr : _bones[it->second].get();
}

float applyEasing(TweenEasing easing, float t) {
    constexpr float kHalfPi = 1.57079632679f;
    switch (easing) {
        case TweenEasing::LINEAR: return t;
        case TweenEasing::QUAD_IN: return t * t;
        case TweenEasing::QUAD_OUT: return t * (2.f - t);
        // Both halves give 0.5 at t = 0.5, so the curve has no jump there; t = 0.25 gives 0.125.
        case TweenEasing::QUAD_IN_OUT: return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
        case TweenEasing::SINE_IN: return 1.f - std::cos(t * kHalfPi);
        case TweenEasing::SINE_OUT: return std::sin(t * kHalfPi);
        case TweenEasing::SINE_IN_OUT: return 0.5f * (1.f - std::cos(t * 2.f * kHalfPi));
    }
    return t;
}

const MovementBoneData* MovementData::getMovementBoneData(const std::string& bone) const {
    auto it = _index.find(bone);
    // The pointer leads into the vector, so adding another track may invalidate it.
    return it == _index.end() ? nullptr : &_tracks[it->second];
}

void MovementData::addMovementBoneData(MovementBoneData track) {
    auto it = _index.find(track.name);
    if (it != _index.end()) {
        _tracks[it->second] = std::move(track);
        return;
    }
    // The index copies the name before the track is moved from.
    _index.emplace(track.name, _tracks.size());
    _tracks.push_back(std::move(track));
}

void AnimationData::addMovement(MovementData* movement) {
    if (!movement) return;
    auto it = _index.find(movement->name);
    if (it != _index.end()) {
        _movements[it->second] = movement;
        return;
    }
    _index.emplace(movement->name, _movements.size());
    _movements.emplace_back(movement);
}

MovementData* AnimationData::getMovement(const std::string& movementName) const {
    auto it = _index.find(movementName);
    return it == _index.end() ? nullptr : _movements[it->second].get();
}

MovementData* AnimationData::getMovementAt(size_t i) const { return i < _movements.size() ? _movements[i].get() : nullptr; }

std::vector<std::string> AnimationData::getMovementNames() const {
    std::vector<std::string> names;
    names.reserve(_movements.size());
    for (const auto& m : _movements) names.push_back(m->name);
    return names;
}

}  // namespace engine
