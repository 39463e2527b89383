/*
 * Implements the lookups over loaded skeleton data and the skin's attachment table. The data owns
 * its parts through unique pointers, and the finders hand out raw pointers, or null when a name is
 * unknown. Name searches are linear and stop at the first match.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/skeleton/Skeleton.h"

namespace engine {

// Replacing destroys the earlier attachment, so a slot must not still point to it. The returned
// pointer stays owned by the skin.
spAttachment* spSkin::addAttachment(int slotIndex, const std::string& attachmentName,
                                    std::unique_ptr<spAttachment> attachment) {
    auto& slot = entries[{slotIndex, attachmentName}];
    slot = std::move(attachment);
    return slot.get();
}

spAttachment* spSkin::getAttachment(int slotIndex, const std::string& attachmentName) const {
    auto it = entries.find({slotIndex, attachmentName});
    return it == entries.end() ? nullptr : it->second.get();
}

void spSkin::attachAll(spSkeleton& skeleton, const spSkin& oldSkin) const {
    for (const auto& [key, attachment] : oldSkin.entries) {
        int slotIndex = key.first;
        // The skin's indexes come from its data, so they are checked against this skeleton's slots
        // before use.
        if (slotIndex < 0 || size_t(slotIndex) >= skeleton.slots.size()) continue;
        spSlot& slot = skeleton.slots[size_t(slotIndex)];
        // Compared by address, not by name: a slot showing something else, or nothing, keeps what
        // it has.
        if (slot.attachment != attachment.get()) continue;
        if (spAttachment* replacement = getAttachment(slotIndex, key.second)) slot.setAttachment(replacement);
    }
}

spBoneData* spSkeletonData::findBone(const std::string& name) const {
    int i = findBoneIndex(name);
    return i < 0 ? nullptr : bones[size_t(i)].get();
}

int spSkeletonData::findBoneIndex(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i]->name == name) return int(i);
    return -1;
}

spSlotData* spSkeletonData::findSlot(const std::string& name) const {
    int i = findSlotIndex(name);
    return i < 0 ? nullptr : slots[size_t(i)].get();
}

int spSkeletonData::findSlotIndex(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i]->name == name) return int(i);
    return -1;
}

spSkin* spSkeletonData::findSkin(const std::string& name) const {
    for (const auto& s : skins)
        if (s->name == name) return s.get();
    return nullptr;
}

spAnimation* spSkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a->name == name) return a.get();
    return nullptr;
}

}  // namespace engine
