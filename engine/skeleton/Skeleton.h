#pragma once
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct spSkeleton;

// A bone's current pose (local, relative to its parent) and its world transform in skeleton
// space: world point = (a·x + b·y + worldX, c·x + d·y + worldY) for a point (x, y) of the bone.
struct spBone {
    spBoneData* data = nullptr;
    spSkeleton* skeleton = nullptr;
    spBone* parent = nullptr;
    float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, worldX = 0.f, worldY = 0.f;
    float worldRotation = 0.f, worldScaleX = 1.f, worldScaleY = 1.f;

    void setToSetupPose();
    // Needs the parent's world transform to be current.
    void updateWorldTransform();
    Vec2 localToWorld(const Vec2& local) const;
    Vec2 worldToLocal(const Vec2& world) const;
};

// What a bone shows: a colour (multiplied into its attachment; alpha 0 draws nothing) and the
// current attachment (null for none).
struct spSlot {
    spSlotData* data = nullptr;
    spBone* bone = nullptr;
    spSkeleton* skeleton = nullptr;
    Color4F color;
    spAttachment* attachment = nullptr;

    void setAttachment(spAttachment* attachment_);
    // Seconds since the attachment was set.
    float getAttachmentTime() const;
    void setAttachmentTime(float t);
    void setToSetupPose();

private:
    float _attachmentSetAt = 0.f;
};

// One posable instance of skeleton data. Bones and slots keep their addresses for the
// skeleton's life.
struct spSkeleton {
    explicit spSkeleton(spSkeletonData* data);
    spSkeleton(const spSkeleton&) = delete;
    spSkeleton& operator=(const spSkeleton&) = delete;

    spSkeletonData* data;
    std::vector<spBone> bones;
    std::vector<spSlot> slots;
    std::vector<spSlot*> drawOrder;
    spSkin* skin = nullptr;
    Color4F color;
    float time = 0.f;
    float x = 0.f, y = 0.f;

    spBone* getRootBone() { return bones.empty() ? nullptr : &bones[0]; }
    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    spBone* findBone(const std::string& name);
    int findBoneIndex(const std::string& name) const;
    spSlot* findSlot(const std::string& name);
    int findSlotIndex(const std::string& name) const;

    // Answers whether the skin exists; an unknown name changes nothing. With a skin already set,
    // slots showing its attachments take the new skin's attachments of the same names; without
    // one, slots take the new skin's attachments of their setup names.
    bool setSkin(const std::string& skinName);
    void setSkin(spSkin* newSkin);
    // Looks in the current skin, then in the default skin; null when neither has it.
    spAttachment* getAttachment(int slotIndex, const std::string& attachmentName) const;
    spAttachment* getAttachment(const std::string& slotName, const std::string& attachmentName) const;
    // An empty name clears the slot; false when the slot or the attachment is unknown.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);

    void update(float delta) { time += delta; }
};

}  // namespace engine
