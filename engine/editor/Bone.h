#pragma once
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/ArmatureData.h"
#include "engine/editor/DisplayManager.h"
#include "engine/renderer/Types.h"

namespace engine {

class Armature;

// One bone of an armature: a child of the armature in the scene graph (so it sorts by z with the
// armature's other children and is found by name), with a parent bone in the bone tree. Its place
// is its setup pose (the bone data) combined with the pose of the playing movement (the tween
// data); the node's own position, scale and rotation are not used. The bone's node-to-parent
// transform is its node-to-armature transform.
class Bone : public Node {
public:
    Bone() = default;
    static Bone* create();
    static Bone* create(const std::string& name);
    bool init() override;
    bool init(const std::string& name);
    ~Bone() override;

    // Setup pose, z-order and displays (the data's first display shown unless it says otherwise).
    void setBoneData(BoneData* data);
    BoneData* getBoneData() const { return _boneData; }

    Armature* getArmature() const { return _armature; }
    Bone* getParentBone() const { return _parentBone; }
    const std::vector<Bone*>& getChildBones() const { return _childBones; }

    // The pose of the playing movement, relative to the setup pose.
    const FrameData& getTweenData() const { return _tweenData; }
    // The bone's place in the armature's space after the last update: x and y are its position.
    BaseData* getWorldInfo() { return &_worldInfo; }
    const BaseData* getWorldInfo() const { return &_worldInfo; }
    const AffineTransform& getNodeToArmatureAffineTransform() const { return _worldTransform; }
    Mat4 getNodeToArmatureTransform() const { return Mat4::fromAffine(_worldTransform); }
    const AffineTransform& getNodeToParentAffineTransform() const override { return _worldTransform; }

    // --- displays ------------------------------------------------------------------------
    DisplayManager* getDisplayManager() const { return _displayManager; }
    void addDisplay(const DisplayData& data, int index) { _displayManager->addDisplay(data, index); }
    void addDisplay(Node* display, int index) { _displayManager->addDisplay(display, index); }
    void removeDisplay(int index) { _displayManager->removeDisplay(index); }
    void changeDisplayWithIndex(int index, bool force) { _displayManager->changeDisplayWithIndex(index, force); }
    Node* getDisplayRenderNode() const { return _displayManager->getDisplayRenderNode(); }
    DisplayType getDisplayRenderNodeType() const { return _displayManager->getDisplayRenderNodeType(); }

    // A blend function for the bone's pictures: every sprite display it shows (now and later)
    // takes it. Without one, displays keep their own.
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    bool hasBlendFunc() const { return _hasBlendFunc; }

    // Hands the current display the bone's transform (its hook), colour and opacity.
    void updateDisplay();

    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    // Draws the current display with the armature's model-view, then any own children.
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    // Also stops what runs on the display nodes.
    void cleanup() override;


private:
    friend class Armature;
    friend class ArmatureAnimation;

    void setArmature(Armature* armature);
    void setParentBone(Bone* parent);
    // Recomputes the armature-space transform from the parent's (null for a top bone).
    void updateWorldTransform(const AffineTransform* parentWorld);
    // A new pose from the animation; keyChanged tells that a new key frame was reached, which
    // may switch the display and the z-order.
    void applyTween(const FrameData& pose, bool keyChanged);

    RefPtr<BoneData> _boneData;
    RefPtr<DisplayManager> _displayManager;
    Armature* _armature = nullptr;
    Bone* _parentBone = nullptr;
    std::vector<Bone*> _childBones;

    BlendFunc _blendFunc;
    bool _hasBlendFunc = false;
    FrameData _tweenData;  // identity until a movement poses the bone
    BaseData _worldInfo;
    AffineTransform _worldTransform;

    // Animation bookkeeping: the pose a blend starts from and the key frame last reached.
    FrameData _blendFrom;
    int _lastKey = -2;
};

}  // namespace engine
