#pragma once
#include <string>
#include <vector>

#include "SmearNode.h"
#include "engine/base/Geometry.h"
#include "engine/editor/ArmatureData.h"

namespace engine {
class Bone;
class Renderer;
}  // namespace engine

// A smear canvas shown as display 0 of an armature bone: it moves, turns and scales with the bone
// and takes world points. Each stamp is mapped once, through the canvas's current transform chain
// (display sprite, canvas, bone, armature and whatever holds the armature), so strokes land under
// the finger however the armature was moved, scaled or turned since the canvas was made.
class SmearBone : public SmearNode {
public:
    // Null (logged) for a null bone or a canvas that cannot be made. The bone keeps the canvas.
    static SmearBone* createWithBone(engine::Bone* bone, engine::Sprite* target, engine::Sprite* paint);
    static SmearBone* createWithBone(engine::Bone* bone, const std::string& targetPath, const std::string& paintPath);
    ~SmearBone() override;

    void onEnter() override;
    void onExit() override;

    virtual bool initWithBone(engine::Bone* bone, engine::Sprite* target, engine::Sprite* paint);
    // Becomes the bone's display 0, shown at once (forced). A null bone is reported and ignored.
    virtual void setBone(engine::Bone* bone);
    virtual engine::Bone* getBone();
    virtual void setSkinData(const engine::BaseData& data);
    virtual const engine::BaseData& getSkinData();

    using SmearNode::draw;
    void draw(const engine::Vec2& point) override;
    void draw(const engine::Vec2& from, const engine::Vec2& to) override;
    void draw(const std::vector<engine::Vec2>& points) override;

    using SmearNode::visit;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    // Position and turn (atan2 of the node-to-parent transform) kept in step; scale 0 when hidden.
    void updateTransform() override;
    // The bone's hook: the matrix handed over is ignored; the canvas places itself by the bone's
    // node-to-armature transform and its skin transform.
    void setAdditionalTransform(const engine::Mat4* additional) override;
    void setAdditionalTransform(const engine::AffineTransform& additional) override;

    // node-to-parent = skin transform, then the bone's node-to-armature transform.
    void updateArmatureTransform();
    // A world point in the armature's space: the full inverse of the armature's current
    // node-to-world transform (the point itself for a bone of no armature).
    engine::Vec2 positionInArmature(const engine::Vec2& point) const;
    // The armature's node-to-world transform when the bone was set.
    const engine::AffineTransform& getArmatureTransform() const { return _armatureTransform; }
    const engine::AffineTransform& getSkinTransform() const { return _skinTransform; }

    // A new sprite showing what the bone shows: its sprite display's frame, or a canvas
    // display's target; null otherwise.
    static engine::Sprite* getTargetByBone(engine::Bone* bone);

protected:
    SmearBone() = default;

    // Bones detach their displays from the armature (parent pointer) when they go or replace them:
    // a canvas shown by an armature that has lost its parent has lost its bone too.
    bool boneLost() const { return _shownByArmature && !getParent(); }

    engine::Bone* _bone = nullptr;  // the bone owns its displays
    bool _shownByArmature = false;
    engine::BaseData _skinData;
    engine::AffineTransform _skinTransform;
    engine::AffineTransform _armatureTransform;
};
