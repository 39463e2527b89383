#pragma once
#include <string>

#include "engine/2d/Sprite.h"
#include "engine/editor/ArmatureData.h"

namespace engine {

class Bone;

// The picture display of an armature bone: a sprite placed in its bone's space by its skin data
// (position, scales and skews). Its frame can be replaced (setSpriteFrame, setTexture) while it
// keeps that placement.
class Skin : public Sprite {
public:
    // An empty skin, to be given a frame.
    static Skin* create();
    // Null when the file cannot be loaded.
    static Skin* create(const std::string& filename);
    static Skin* createWithSpriteFrame(SpriteFrame* frame);
    static Skin* createWithSpriteFrameName(const std::string& name);

    // Places the skin: position (x, y), scales, rotation skews of skewX and −skewY in degrees.
    void setSkinData(const BaseData& data);
    const BaseData& getSkinData() const { return _skinData; }

    void setBone(Bone* bone) { _bone = bone; }
    Bone* getBone() const { return _bone; }
    // Hands the skin its bone's transform again.
    void updateArmatureTransform();

    const std::string& getDisplayName() const { return _displayName; }
    void setDisplayName(const std::string& name) { _displayName = name; }

protected:
    Skin() = default;

private:
    BaseData _skinData;
    Bone* _bone = nullptr;  // the bone holds its displays
    std::string _displayName;
};

}  // namespace engine
