/*
 * Makes sprites that sit in a bone's space. The factories pass a new skin and their own init call
 * to one helper, which returns it autoreleased or deletes it. Skin data sets the sprite's own
 * placement, and the bone's transform is then added on top.
 */
#include "engine/editor/Skin.h"

#include "engine/editor/Bone.h"

namespace engine {

namespace {
template <typename F>
Skin* make(Skin* skin, F&& init) {
    if (init(skin)) {
        skin->autorelease();
        return skin;
    }
    delete skin;
    return nullptr;
}
}  // namespace

Skin* Skin::create() { return make(new Skin(), [](Skin* s) { return s->init(); }); }

Skin* Skin::create(const std::string& filename) {
    Skin* skin = make(new Skin(), [&](Skin* s) { return s->initWithFile(filename); });
    if (skin) skin->_displayName = filename;
    return skin;
}

Skin* Skin::createWithSpriteFrame(SpriteFrame* frame) {
    return make(new Skin(), [&](Skin* s) { return s->initWithSpriteFrame(frame); });
}

Skin* Skin::createWithSpriteFrameName(const std::string& name) {
    Skin* skin = make(new Skin(), [&](Skin* s) { return s->initWithSpriteFrameName(name); });
    if (skin) skin->_displayName = name;
    return skin;
}

void Skin::setSkinData(const BaseData& data) {
    // Skews arrive in radians: a skewY of 0.5 sets about −28.6 degrees.
    _skinData = data;
    setPosition(data.x, data.y);
    setScale(data.scaleX, data.scaleY);
    setRotationSkewX(radiansToDegrees(data.skewX));
    setRotationSkewY(-radiansToDegrees(data.skewY));
    updateArmatureTransform();
}

void Skin::updateArmatureTransform() {
    // Without a bone, the additional transform set earlier stays as it is.
    if (!_bone) return;
    const Mat4 transform = _bone->getNodeToArmatureTransform();
    setAdditionalTransform(&transform);
}

}  // namespace engine
