#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Attachment.h"

namespace engine {

struct spSkeleton;

// Setup pose of a bone. Angles in degrees, counter-clockwise; y up.
struct spBoneData {
    int index = 0;
    std::string name;
    spBoneData* parent = nullptr;
    float length = 0.f, x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
    bool inheritScale = true, inheritRotation = true;
};

enum class spBlendMode { Normal, Additive, Multiply, Screen };

struct spSlotData {
    int index = 0;
    std::string name;
    spBoneData* boneData = nullptr;
    Color4F color;
    std::string attachmentName;  // shown in the setup pose; empty for none
    spBlendMode blendMode = spBlendMode::Normal;
};

// Attachments by slot index and name. The skin owns them.
struct spSkin {
    std::string name;
    std::map<std::pair<int, std::string>, std::unique_ptr<spAttachment>> entries;

    explicit spSkin(std::string n) : name(std::move(n)) {}
    // Replaces an attachment of the same slot and name.
    spAttachment* addAttachment(int slotIndex, const std::string& attachmentName,
                                std::unique_ptr<spAttachment> attachment);
    spAttachment* getAttachment(int slotIndex, const std::string& attachmentName) const;
    // Slots showing an attachment of oldSkin get this skin's attachment of the same name, where
    // this skin has one.
    void attachAll(spSkeleton& skeleton, const spSkin& oldSkin) const;
};

// Everything read from a skeleton file, shared by the skeleton made from it.
struct spSkeletonData {
    std::vector<std::unique_ptr<spBoneData>> bones;  // parents before children
    std::vector<std::unique_ptr<spSlotData>> slots;  // in setup draw order
    std::vector<std::unique_ptr<spSkin>> skins;
    spSkin* defaultSkin = nullptr;
    std::vector<std::unique_ptr<spAnimation>> animations;
    float width = 0.f, height = 0.f;

    spBoneData* findBone(const std::string& name) const;
    int findBoneIndex(const std::string& name) const;
    spSlotData* findSlot(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    spSkin* findSkin(const std::string& name) const;
    spAnimation* findAnimation(const std::string& name) const;
};

}  // namespace engine
