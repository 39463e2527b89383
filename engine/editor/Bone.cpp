/*
 * Poses one bone and draws its current display. Setup pose and movement pose combine in
 * updateWorldTransform, whose result is cached as the armature-space transform; updateDisplay then
 * hands that transform, the opacity and the colour to the display node. The display is not in the
 * bone's child list, so opacity, colour, drawing and cleanup are each passed on to it explicitly.
 * init() must succeed before other calls, since they use _displayManager unchecked.
 */
#include "engine/editor/Bone.h"

#include <algorithm>

#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/editor/Armature.h"

namespace engine {

Bone* Bone::create() { return createObject<Bone>(); }

Bone* Bone::create(const std::string& name) { return createObject<Bone>(name); }

bool Bone::init() { return init(""); }

bool Bone::init(const std::string& name) {
    if (!Node::init()) return false;
    setName(name);
    _displayManager = DisplayManager::create(this);
    return _displayManager != nullptr;
}

Bone::~Bone() {
    // The manager is null when Node::init() failed.
    if (_displayManager) _displayManager->detachNodes();
}

void Bone::setBoneData(BoneData* data) {
    if (!data) return;
    _boneData = data;
    if (getName().empty()) setName(data->name);
    setLocalZOrder(data->zOrder);
    while (_displayManager->getDisplayCount() > 0) _displayManager->removeDisplay(0);
    for (const DisplayData& display : data->displays) _displayManager->addDisplay(display, -1);
    // Comes last, as the index refers to the displays just added.
    _displayManager->changeDisplayWithIndex(data->displayIndex, false);
}

void Bone::setArmature(Armature* armature) {
    _armature = armature;
    _displayManager->attachNodesToArmature(armature);
}

void Bone::setParentBone(Bone* parent) {
    // Returning early keeps the bone from being listed twice among its parent's children.
    if (_parentBone == parent) return;
    if (_parentBone) {
        auto& siblings = _parentBone->_childBones;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _parentBone = parent;
    if (parent) parent->_childBones.push_back(this);
}

// The parent has to be updated first, as its transform is taken as given. Offsets add and scales
// multiply: setup x 10 with pose x 5 gives 15, and scales 2 and 0.5 give 1.
void Bone::updateWorldTransform(const AffineTransform* parentWorld) {
    BaseData local;
    if (_boneData) local = *_boneData;
    local.x += _tweenData.x;
    local.y += _tweenData.y;
    local.skewX += _tweenData.skewX;
    local.skewY += _tweenData.skewY;
    local.scaleX *= _tweenData.scaleX;
    local.scaleY *= _tweenData.scaleY;
    AffineTransform world = local.toAffine();
    if (parentWorld) world = world.concat(*parentWorld);
    // An unchanged transform leaves the node clean and skips the decomposition.
    if (world == _worldTransform) return;
    _worldTransform = world;
    _worldInfo.setFromAffine(world);
    markTransformDirty();
}

void Bone::applyTween(const FrameData& pose, bool keyChanged) {
    // The old values are saved before the pose overwrites them, to detect changes below.
    const int oldZ = _tweenData.zOrder;
    const uint8_t oldAlpha = _tweenData.a;
    _tweenData = pose;
    if (keyChanged) {
        if (!_displayManager->isForceChangeDisplay()) _displayManager->changeDisplayWithIndex(pose.displayIndex, false);
        // The key's z counts from the setup z-order: 3 with a key of 2 gives 5.
        if (pose.zOrder != oldZ) setLocalZOrder((_boneData ? _boneData->zOrder : 0) + pose.zOrder);
    }
    if (pose.a != oldAlpha) updateDisplay();
}

void Bone::setBlendFunc(const BlendFunc& blend) {
    _blendFunc = blend;
    _hasBlendFunc = true;
    if (auto* sprite = dynamic_cast<Sprite*>(getDisplayRenderNode())) sprite->setBlendFunc(blend);
}

void Bone::updateDisplay() {
    Node* display = getDisplayRenderNode();
    if (!display) return;
    const Mat4 transform = getNodeToArmatureTransform();
    display->setAdditionalTransform(&transform);
    // The product is formed as an int, so it can't overflow a byte: 200 with a pose opacity of 128
    // gives 100.
    display->updateDisplayedOpacity(static_cast<uint8_t>(_displayedOpacity * _tweenData.a / 255));
    display->updateDisplayedColor(_displayedColor);
}

void Bone::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    if (Node* display = getDisplayRenderNode())
        display->updateDisplayedOpacity(static_cast<uint8_t>(_displayedOpacity * _tweenData.a / 255));
}

void Bone::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    if (Node* display = getDisplayRenderNode()) display->updateDisplayedColor(_displayedColor);
}

void Bone::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    // Displays are placed in the armature's space: they get the armature's model-view.
    if (Node* display = getDisplayRenderNode()) display->visit(renderer, parentTransform, flags);
    if (_children.empty()) return;
    sortAllChildren();
    Director* director = Director::getInstance();
    director->pushMatrix(MatrixStackType::MODELVIEW);
    // Ordinary children, unlike the display, are placed in the bone's own space, so they get its
    // model-view.
    director->loadMatrix(MatrixStackType::MODELVIEW, _modelViewTransform);
    for (size_t i = 0; i < _children.size(); ++i) _children.data()[i]->visit(renderer, _modelViewTransform, flags);
    director->popMatrix(MatrixStackType::MODELVIEW);
}

void Bone::cleanup() {
    Node::cleanup();
    _displayManager->cleanupNodes();
}

}  // namespace engine
