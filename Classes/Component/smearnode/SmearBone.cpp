/*
 * A paintable canvas that hangs on an armature bone as its display 0 and follows the bone's pose.
 * Placement runs through updateArmatureTransform, which joins the skin transform from setSkinData
 * with the bone's current transform; the bone's additional-transform hooks lead there too. Strokes
 * arrive as world points and meet in the vector overload of draw, which refreshes the placement
 * before handing them to stampPoints. setBone has to come before updateArmatureTransform can be
 * used.
 */
#include "SmearBone.h"

#include <cmath>

#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/editor/Armature.h"
#include "engine/editor/Bone.h"

using engine::AffineTransform;
using engine::Sprite;
using engine::Vec2;

namespace {
const char* const kTag = "smear";
const char* const kNoBone = "Bone can't be null.";
}  // namespace

SmearBone::~SmearBone() = default;

SmearBone* SmearBone::createWithBone(engine::Bone* bone, Sprite* target, Sprite* paint) {
    auto* node = new SmearBone();
    if (node->initWithBone(bone, target, paint)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

SmearBone* SmearBone::createWithBone(engine::Bone* bone, const std::string& targetPath, const std::string& paintPath) {
    engine::RefPtr<Sprite> target, paint;
    if (!loadSprite(targetPath, "target", &target) || !loadSprite(paintPath, "brush", &paint)) return nullptr;
    return createWithBone(bone, target, paint);
}

bool SmearBone::initWithBone(engine::Bone* bone, Sprite* target, Sprite* paint) {
    if (!bone) {
        ENGINE_LOG(Error, kTag, "%s", kNoBone);
        return false;
    }
    // The canvas must be fully built before setBone, which hands it to the bone as a display.
    if (!SmearNode::init(target, paint)) return false;
    setBone(bone);
    return _bone != nullptr;
}

void SmearBone::onEnter() { SmearNode::onEnter(); }

void SmearBone::onExit() { SmearNode::onExit(); }

void SmearBone::setBone(engine::Bone* bone) {
    ENGINE_CHECK(bone, kNoBone);
    _bone = bone;
    engine::Armature* armature = bone->getArmature();
    // A snapshot for getArmatureTransform; strokes and positionInArmature go by the current
    // transforms instead.
    _armatureTransform = armature ? armature->getNodeToWorldAffineTransform() : AffineTransform::IDENTITY;
    _shownByArmature = armature != nullptr;
    bone->addDisplay(this, 0);
    bone->changeDisplayWithIndex(0, true);
    // Placed now, so that a stroke right after creation lands where the bone shows it.
    updateArmatureTransform();
}

engine::Bone* SmearBone::getBone() { return _bone; }

void SmearBone::setSkinData(const engine::BaseData& data) {
    _skinData = data;
    // The skin transform is the canvas's own placement from the data (the node's own rule).
    clearNodeToParentTransform();
    setScaleX(data.scaleX);
    setScaleY(data.scaleY);
    // The data counts skewY the other way round from the node: skewX 1.5708 and skewY -1.5708 both
    // become 90 degrees, and equal skews make a plain turn.
    setRotationSkewX(engine::radiansToDegrees(data.skewX));
    setRotationSkewY(-engine::radiansToDegrees(data.skewY));
    setPosition(data.x, data.y);
    // Read before updateArmatureTransform adds the bone's part, so it holds the skin's placement
    // alone.
    _skinTransform = SmearNode::getNodeToParentAffineTransform();
    updateArmatureTransform();
}

const engine::BaseData& SmearBone::getSkinData() { return _skinData; }

void SmearBone::updateArmatureTransform() {
    ENGINE_CHECK(_bone, kNoBone);
    setNodeToParentTransform(_skinTransform.concat(_bone->getNodeToArmatureAffineTransform()));
}

void SmearBone::setAdditionalTransform(const engine::Mat4*) { updateArmatureTransform(); }

void SmearBone::setAdditionalTransform(const AffineTransform&) { updateArmatureTransform(); }

Vec2 SmearBone::positionInArmature(const Vec2& point) const {
    // A display's parent pointer names its armature.
    engine::Node* armature = getParent();
    return armature ? armature->getWorldToNodeAffineTransform().apply(point) : point;
}

// --- drawing ------------------------------------------------------------------------------------

void SmearBone::draw(const Vec2& point) { draw(std::vector<Vec2>{point}); }

// Interpolates in world space and goes on through the vector overload, so the bone's pose is
// refreshed once for the whole stroke.
void SmearBone::draw(const Vec2& from, const Vec2& to) {
    draw(smearMath::interpolate(from, to, static_cast<float>(strokeSpacing())));
}

void SmearBone::draw(const std::vector<Vec2>& points) {
    // The canvas's parent pointer is the armature, so world → canvas already passes through the
    // armature's current transform; the bone's part is taken fresh from its last pose.
    if (boneLost()) _bone = nullptr;
    // With the bone gone the canvas keeps its last placement and can still be painted; the pointer
    // was dropped so that a deleted bone is not asked for its pose.
    if (_bone) updateArmatureTransform();
    stampPoints(points);
}

void SmearBone::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    engine::Director* director = engine::Director::getInstance();
    director->pushMatrix(engine::MatrixStackType::MODELVIEW);
    director->loadMatrix(engine::MatrixStackType::MODELVIEW, _modelViewTransform);
    if (_children.empty()) {
        if (renderer) draw(renderer, _modelViewTransform, flags);
    } else {
        // The loop below stops at the first child with a z-order of 0 or more, so it needs sorted
        // children: with -1, 0 and 2, the canvas is drawn after -1 and before 0 and 2.
        sortAllChildren();
        size_t i = 0;
        for (; i < _children.size(); ++i) {
            Node* child = _children.data()[i];
            if (child->getLocalZOrder() >= 0) break;
            child->visit(renderer, _modelViewTransform, flags);
        }
        if (renderer) draw(renderer, _modelViewTransform, flags);
        updateTransform();
        for (; i < _children.size(); ++i) _children.data()[i]->visit(renderer, _modelViewTransform, flags);
    }
    director->popMatrix(engine::MatrixStackType::MODELVIEW);
}

void SmearBone::updateTransform() {
    if (!isVisible()) {
        setScale(0.f);
        return;
    }
    // Mat4 is stored by columns: m[12] and m[13] are the translation, m[0] and m[1] the image of
    // the x axis, whose angle gives the turn.
    const engine::Mat4 m = getNodeToParentTransform();
    setPosition(m.m[12], m.m[13]);
    // atan2: a half turn must not read as no turn.
    setRotation(std::atan2(m.m[1], m.m[0]) * 57.29578f);
}

Sprite* SmearBone::getTargetByBone(engine::Bone* bone) {
    if (!bone) return nullptr;
    engine::Node* display = bone->getDisplayRenderNode();
    // For a canvas the new sprite shows the target picture, not the strokes painted so far.
    if (auto* canvas = dynamic_cast<SmearNode*>(display)) {
        Sprite* target = canvas->getTarget();
        return target && target->getTexture() ? Sprite::createWithSpriteFrame(target->getSpriteFrame()) : nullptr;
    }
    if (auto* sprite = dynamic_cast<Sprite*>(display))
        return sprite->getTexture() ? Sprite::createWithSpriteFrame(sprite->getSpriteFrame()) : nullptr;
    return nullptr;
}
