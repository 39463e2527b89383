#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

// A placement: position, skews in radians, scales, a z-order and a colour. The x axis maps to
// scaleX · (cos skewY, sin skewY) and the y axis to scaleY · (sin skewX, cos skewX), so a turn of
// r radians clockwise is skewX = r, skewY = −r (the node rotation of r·57.29578 degrees).
struct BaseData {
    float x = 0.f, y = 0.f;
    int zOrder = 0;
    float skewX = 0.f, skewY = 0.f;
    float scaleX = 1.f, scaleY = 1.f;
    bool isUseColorInfo = false;
    uint8_t a = 255, r = 255, g = 255, b = 255;

    AffineTransform toAffine() const;
    // Reads position, skews and scales back out of a transform (zOrder and colour untouched).
    void setFromAffine(const AffineTransform& t);
};

enum class DisplayType {
    SPRITE = 0,  // a picture from an image file, shown by a Skin
    NODE = 1,    // any node given at run time
};

struct DisplayData {
    DisplayType type = DisplayType::SPRITE;
    std::string name;   // the image path of a picture
    BaseData skinData;  // where the picture sits in its bone's space
};

// A bone as designed: its setup placement (relative to the parent bone), its displays and the
// display shown at the start (−1 for none).
class BoneData : public Ref, public BaseData {
public:
    static BoneData* create() { return createObject<BoneData>(); }
    bool init() { return true; }

    std::string name;
    std::string parentName;
    int displayIndex = -1;
    std::vector<DisplayData> displays;
};

class ArmatureData : public Ref {
public:
    static ArmatureData* create() { return createObject<ArmatureData>(); }
    bool init() { return true; }

    // Replaces a bone of the same name (keeping its place in the order).
    void addBoneData(BoneData* bone);
    BoneData* getBoneData(const std::string& name) const;
    // In file order.
    const std::vector<RefPtr<BoneData>>& getBones() const { return _bones; }

    std::string name;

private:
    std::vector<RefPtr<BoneData>> _bones;
    std::unordered_map<std::string, size_t> _index;
};

enum class TweenEasing { LINEAR, QUAD_IN, QUAD_OUT, QUAD_IN_OUT, SINE_IN, SINE_OUT, SINE_IN_OUT };
float applyEasing(TweenEasing easing, float t);

// One key of a bone track. Placement values are relative to the bone's setup pose: x, y and the
// skews add to it, scales multiply it, z adds to its z-order; the opacity (a) is absolute.
struct FrameData : BaseData {
    int frameIndex = 0;
    int displayIndex = 0;
    bool tween = true;  // false holds the key's values until the next key
    TweenEasing easing = TweenEasing::LINEAR;
};

struct MovementBoneData {
    std::string name;
    std::vector<FrameData> frames;  // ascending frame index
};

class MovementData : public Ref {
public:
    static MovementData* create() { return createObject<MovementData>(); }
    bool init() { return true; }

    const MovementBoneData* getMovementBoneData(const std::string& bone) const;
    void addMovementBoneData(MovementBoneData track);

    std::string name;
    int duration = 0;    // frames
    int durationTo = 0;  // frames of blending from the previous pose
    bool loop = true;

private:
    std::vector<MovementBoneData> _tracks;
    std::unordered_map<std::string, size_t> _index;
};

class AnimationData : public Ref {
public:
    static AnimationData* create() { return createObject<AnimationData>(); }
    bool init() { return true; }

    void addMovement(MovementData* movement);
    MovementData* getMovement(const std::string& name) const;
    MovementData* getMovementAt(size_t index) const;
    size_t getMovementCount() const { return _movements.size(); }
    // In file order.
    std::vector<std::string> getMovementNames() const;

    std::string name;
    float frameRate = 24.f;

private:
    std::vector<RefPtr<MovementData>> _movements;
    std::unordered_map<std::string, size_t> _index;
};

}  // namespace engine
