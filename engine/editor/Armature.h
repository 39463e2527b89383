#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/ArmatureAnimation.h"
#include "engine/editor/ArmatureData.h"
#include "engine/editor/Bone.h"

namespace engine {

// An editor armature: bones in a tree, each showing one of its displays, posed by movements.
// The armature's local space is the bones' space: its bones and its ordinary children (colour
// layers, clipping nodes, particles) are all its scene-graph children, drawn, hit-tested and
// sorted by z together. Its content size is the box of its displays at creation, and the default
// anchor puts the armature's origin at its position; setAnchorPoint moves within that box.
// Fading or tinting the armature carries down to its displays.
class Armature : public Node {
public:
    // The armature of that name from the data manager; null (logged) when none is loaded.
    static Armature* create(const std::string& name);
    bool init(const std::string& name);
    ~Armature() override;

    // Null when the armature has no such bone.
    Bone* getBone(const std::string& name) const;
    // Every bone by name (ascending).
    const std::map<std::string, Bone*>& getBoneDic() const { return _boneDic; }
    // Bones are ordered parents first (the order in which they are placed).
    const std::vector<Bone*>& getBonesInOrder() const;

    // Adds a bone made in code under the named parent (a top bone when the name is empty or
    // unknown). Refused for a nameless bone, a taken name or a bone of another armature.
    void addBone(Bone* bone, const std::string& parentName);
    // With recursion the bone's descendants go too; without, they become top bones.
    void removeBone(Bone* bone, bool recursion);

    ArmatureAnimation* getAnimation() const { return _animation; }
    ArmatureData* getArmatureData() const { return _armatureData; }

    // Places every bone from the current pose and hands each display its bone's transform.
    // Every update does it; call it after changing poses by hand.
    void updateBones();

    void update(float dt) override;
    void onEnter() override;
    // The box of the current displays, in the parent's space.
    Rect getBoundingBox() const override;
    const AffineTransform& getNodeToParentAffineTransform() const override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;


private:
    Rect displaysBox() const;
    void forgetBone(Bone* bone);

    RefPtr<ArmatureData> _armatureData;
    RefPtr<ArmatureAnimation> _animation;
    std::map<std::string, Bone*> _boneDic;   // the bones are held as children
    std::vector<Bone*> _bonesByArrival;
    mutable std::vector<Bone*> _bonesInOrder;
    mutable bool _orderDirty = true;
    Rect _contentBox;  // in the bones' space
    mutable AffineTransform _shiftedTransform;
};

}  // namespace engine
