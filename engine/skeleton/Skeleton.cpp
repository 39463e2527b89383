/*
 * Poses a skeleton built from shared setup data. Setup pose or other code sets the bones' local
 * values, and updateWorldTransform then turns them into world transforms, parents first; nothing
 * here refreshes those by itself after a later change. Slots refer to a bone and show an
 * attachment, which is looked up by slot index and name in the current skin and then in the
 * default skin.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kDegToRad = float(M_PI) / 180.f;
}

void spBone::setToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

// The position goes through the parent's whole transform whatever the inherit flags say. For a
// parent at the origin turned 90 degrees with scaleX 2, a child at x = 10, y = 0 lands at (0, 20).
void spBone::updateWorldTransform() {
    float rad = rotation * kDegToRad;
    float cs = std::cos(rad), sn = std::sin(rad);
    // Local linear part: rotation after scale.
    float la = cs * scaleX, lb = -sn * scaleY, lc = sn * scaleX, ld = cs * scaleY;
    if (!parent) {
        a = la;
        b = lb;
        c = lc;
        d = ld;
        // The skeleton's position is added at root bones only; children receive it through their
        // parent's worldX and worldY.
        worldX = x + (skeleton ? skeleton->x : 0.f);
        worldY = y + (skeleton ? skeleton->y : 0.f);
        worldRotation = rotation;
        worldScaleX = scaleX;
        worldScaleY = scaleY;
        return;
    }
    const spBone& p = *parent;
    worldX = p.a * x + p.b * y + p.worldX;
    worldY = p.c * x + p.d * y + p.worldY;
    worldRotation = data->inheritRotation ? p.worldRotation + rotation : rotation;
    worldScaleX = data->inheritScale ? p.worldScaleX * scaleX : scaleX;
    worldScaleY = data->inheritScale ? p.worldScaleY * scaleY : scaleY;
    // With both inherited, the matrix product keeps the skew that a rotated child gets under an
    // unevenly scaled parent. Otherwise the matrix is rebuilt from the summed angle and multiplied
    // scales, which carries no skew.
    if (data->inheritRotation && data->inheritScale) {
        a = p.a * la + p.b * lc;
        b = p.a * lb + p.b * ld;
        c = p.c * la + p.d * lc;
        d = p.c * lb + p.d * ld;
    } else {
        float wr = worldRotation * kDegToRad;
        float wc = std::cos(wr), ws = std::sin(wr);
        a = wc * worldScaleX;
        b = -ws * worldScaleY;
        c = ws * worldScaleX;
        d = wc * worldScaleY;
    }
}

Vec2 spBone::localToWorld(const Vec2& l) const { return Vec2(a * l.x + b * l.y + worldX, c * l.x + d * l.y + worldY); }

// Inverts localToWorld. A bone flattened by a zero scale has no inverse, so the result is the zero
// vector and not a division by zero.
Vec2 spBone::worldToLocal(const Vec2& w) const {
    float det = a * d - b * c;
    if (det == 0.f) return Vec2::ZERO;
    float dx = w.x - worldX, dy = w.y - worldY;
    return Vec2((d * dx - b * dy) / det, (a * dy - c * dx) / det);
}

// Restarts the attachment's clock even if the same attachment is set again.
void spSlot::setAttachment(spAttachment* attachment_) {
    attachment = attachment_;
    _attachmentSetAt = skeleton ? skeleton->time : 0.f;
}

float spSlot::getAttachmentTime() const { return (skeleton ? skeleton->time : 0.f) - _attachmentSetAt; }

// Stores a start moment instead of a running count: at skeleton time 5, setting 2 stores 3, and
// getAttachmentTime gives 2 and grows with the skeleton's time.
void spSlot::setAttachmentTime(float t) { _attachmentSetAt = (skeleton ? skeleton->time : 0.f) - t; }

void spSlot::setToSetupPose() {
    color = data->color;
    spAttachment* a = nullptr;
    // A name found in neither skin gives null, so the slot shows nothing.
    if (!data->attachmentName.empty() && skeleton) a = skeleton->getAttachment(data->index, data->attachmentName);
    setAttachment(a);
}

spSkeleton::spSkeleton(spSkeletonData* data_) : data(data_) {
    // Sized before any pointer is taken. Resizing bones or slots later could move the elements and
    // leave parent, bone and drawOrder pointing at freed memory.
    bones.resize(data->bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        spBone& b = bones[i];
        b.data = data->bones[i].get();
        b.skeleton = this;
        b.parent = b.data->parent ? &bones[size_t(b.data->parent->index)] : nullptr;
    }
    slots.resize(data->slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        spSlot& s = slots[i];
        s.data = data->slots[i].get();
        s.skeleton = this;
        s.bone = &bones[size_t(s.data->boneData->index)];
        drawOrder.push_back(&s);
    }
    setToSetupPose();
    updateWorldTransform();
}

void spSkeleton::updateWorldTransform() {
    // Parents come before their children.
    for (spBone& b : bones) b.updateWorldTransform();
}

// Resets local values only; call updateWorldTransform afterwards to move the bones' world
// transforms.
void spSkeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void spSkeleton::setBonesToSetupPose() {
    for (spBone& b : bones) b.setToSetupPose();
}

void spSkeleton::setSlotsToSetupPose() {
    // Rebuilds the order from the slots themselves, which undoes any reordering.
    drawOrder.clear();
    for (spSlot& s : slots) {
        drawOrder.push_back(&s);
        s.setToSetupPose();
    }
}

spBone* spSkeleton::findBone(const std::string& name) {
    int i = findBoneIndex(name);
    return i < 0 ? nullptr : &bones[size_t(i)];
}

int spSkeleton::findBoneIndex(const std::string& name) const { return data->findBoneIndex(name); }

spSlot* spSkeleton::findSlot(const std::string& name) {
    int i = findSlotIndex(name);
    return i < 0 ? nullptr : &slots[size_t(i)];
}

int spSkeleton::findSlotIndex(const std::string& name) const { return data->findSlotIndex(name); }

bool spSkeleton::setSkin(const std::string& skinName) {
    spSkin* s = data->findSkin(skinName);
    if (!s) return false;
    setSkin(s);
    return true;
}

// Passing null drops the skin but leaves the slots showing what they had. Choosing the current
// skin again does nothing.
void spSkeleton::setSkin(spSkin* newSkin) {
    if (newSkin == skin) return;
    if (newSkin) {
        if (skin) {
            // The old skin is passed along, so skin may be replaced only after this call.
            newSkin->attachAll(*this, *skin);
        } else {
            // With no earlier skin, slots take their setup attachment from the new one; where it
            // has none, the slot keeps its present attachment.
            for (spSlot& s : slots) {
                if (s.data->attachmentName.empty()) continue;
                if (spAttachment* a = newSkin->getAttachment(s.data->index, s.data->attachmentName)) s.setAttachment(a);
            }
        }
    }
    skin = newSkin;
}

spAttachment* spSkeleton::getAttachment(int slotIndex, const std::string& attachmentName) const {
    if (skin)
        if (spAttachment* a = skin->getAttachment(slotIndex, attachmentName)) return a;
    if (data->defaultSkin) return data->defaultSkin->getAttachment(slotIndex, attachmentName);
    return nullptr;
}

spAttachment* spSkeleton::getAttachment(const std::string& slotName, const std::string& attachmentName) const {
    int i = findSlotIndex(slotName);
    return i < 0 ? nullptr : getAttachment(i, attachmentName);
}

// An empty name clears the slot and counts as success. An unknown slot or attachment gives false
// and leaves the slot unchanged.
bool spSkeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    spSlot* s = findSlot(slotName);
    if (!s) return false;
    if (attachmentName.empty()) {
        s->setAttachment(nullptr);
        return true;
    }
    spAttachment* a = getAttachment(s->data->index, attachmentName);
    if (!a) return false;
    s->setAttachment(a);
    return true;
}

}  // namespace engine
