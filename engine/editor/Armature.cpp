/*
 * Builds a tree of bones from loaded armature data and keeps it posed. Each update advances the
 * animation, places the bones and then delivers the animation's events, in that order. The bones
 * are owned as scene children, while the name map, arrival list and cached order hold plain
 * pointers, so adding and removing must keep all of these in step.
 */
#include "engine/editor/Armature.h"

#include <algorithm>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/editor/ArmatureDataManager.h"

namespace engine {

Armature* Armature::create(const std::string& name) { return createObject<Armature>(name); }

bool Armature::init(const std::string& name) {
    if (!Node::init()) return false;
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    ArmatureData* data = manager->getArmatureData(name);
    if (!data) {
        ENGINE_LOG(Error, "armature", "armature %s is not loaded", name.c_str());
        return false;
    }
    setName(name);
    _armatureData = data;
    _animation = ArmatureAnimation::create(this);
    AnimationData* animation = manager->getAnimationData(name);
    // An armature without movements is still valid: it gets an empty set, and playing a name on it
    // just logs.
    _animation->setAnimationData(animation ? animation : AnimationData::create());
    // Must come before the bones are added, because addBone() passes fade and tint down only when
    // these flags are set.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);

    // Parents first, whatever the file order; a bone whose parent is missing (or that is caught
    // in a loop of parents) becomes a top bone.
    const auto& bones = data->getBones();
    std::unordered_set<std::string> placed;
    std::vector<BoneData*> waiting;
    for (const auto& b : bones) waiting.push_back(b.get());
    auto place = [&](BoneData* bd, const std::string& parent) {
        Bone* bone = Bone::create(bd->name);
        bone->setBoneData(bd);
        addBone(bone, parent);
        placed.insert(bd->name);
    };
    // Repeats passes until one places nothing. With the file order hand, arm, body, where hand
    // hangs on arm and arm on body, three passes place body, then arm, then hand. A loop of
    // parents makes no progress and ends the search.
    for (bool progress = true; progress && !waiting.empty();) {
        progress = false;
        for (auto it = waiting.begin(); it != waiting.end();) {
            BoneData* bd = *it;
            if (bd->parentName.empty() || placed.count(bd->parentName)) {
                place(bd, bd->parentName);
                it = waiting.erase(it);
                progress = true;
            } else {
                ++it;
            }
        }
    }
    for (BoneData* bd : waiting) {
        ENGINE_LOG(Warn, "armature", "%s: bone %s has no usable parent %s", name.c_str(), bd->name.c_str(),
                   bd->parentName.c_str());
        // The empty parent name makes a top bone even if the named parent was placed a moment ago,
        // so two bones that name each other both end up at the top.
        place(bd, "");
    }

    // The bones have to be placed first, since the box is measured from their displays.
    updateBones();
    _contentBox = displaysBox();
    setContentSize(_contentBox.size);
    // Puts the anchor on the bones' origin: a box at (-50, -20) sized 100 by 80 gives the anchor
    // (0.5, 0.25). An empty box would divide by zero, so the anchor is then left alone.
    if (_contentBox.size.width > 0.f && _contentBox.size.height > 0.f)
        setAnchorPoint(Vec2(-_contentBox.origin.x / _contentBox.size.width, -_contentBox.origin.y / _contentBox.size.height));
    return true;
}

// Code elsewhere may still hold the animation or a bone, so their plain back pointers are cleared.
// The bones are still alive here because the base class lets go of its children after this body.
Armature::~Armature() {
    if (_animation) _animation->_armature = nullptr;
    for (Bone* bone : _bonesByArrival) bone->setArmature(nullptr);
}

Bone* Armature::getBone(const std::string& name) const {
    auto it = _boneDic.find(name);
    return it == _boneDic.end() ? nullptr : it->second;
}

// Rebuilds the cached list only after a change. Pushing in reverse makes the earliest bone pop
// first: tops A and B, with C and D under A, give A, C, D, B. The reference is to the cache
// itself, so copy it before changing bones while walking it.
const std::vector<Bone*>& Armature::getBonesInOrder() const {
    if (!_orderDirty) return _bonesInOrder;
    _bonesInOrder.clear();
    // Depth first from each top bone, in arrival order.
    std::vector<Bone*> stack;
    for (auto it = _bonesByArrival.rbegin(); it != _bonesByArrival.rend(); ++it)
        if (!(*it)->getParentBone()) stack.push_back(*it);
    while (!stack.empty()) {
        Bone* bone = stack.back();
        stack.pop_back();
        _bonesInOrder.push_back(bone);
        const auto& children = bone->getChildBones();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    _orderDirty = false;
    return _bonesInOrder;
}

void Armature::addBone(Bone* bone, const std::string& parentName) {
    if (!bone || bone->getName().empty() || bone->getArmature() || _boneDic.count(bone->getName())) {
        ENGINE_LOG(Warn, "armature", "%s: bone %s cannot be added", getName().c_str(), bone ? bone->getName().c_str() : "");
        return;
    }
    bone->setArmature(this);
    // An unknown or empty parent name finds nothing, which makes the bone a top bone.
    bone->setParentBone(getBone(parentName));
    _boneDic.emplace(bone->getName(), bone);
    _bonesByArrival.push_back(bone);
    _orderDirty = true;
    Node::addChild(bone, bone->getLocalZOrder());
    // Hands over the armature's present fade and tint, so a bone added to a half-faded armature
    // need not wait for the next change to match it.
    if (_cascadeOpacityEnabled) bone->updateDisplayedOpacity(_displayedOpacity);
    if (_cascadeColorEnabled) bone->updateDisplayedColor(_displayedColor);
}

// Clears the bookkeeping only; the bone stays a scene child until the caller removes it through
// Node. Callers detach the child bones beforehand, so marking the order stale here covers those as
// well.
void Armature::forgetBone(Bone* bone) {
    _boneDic.erase(bone->getName());
    _bonesByArrival.erase(std::remove(_bonesByArrival.begin(), _bonesByArrival.end(), bone), _bonesByArrival.end());
    _orderDirty = true;
    bone->setParentBone(nullptr);
    bone->setArmature(nullptr);
}

void Armature::removeBone(Bone* bone, bool recursion) {
    if (!bone || bone->getArmature() != this) return;
    RefPtr<Bone> keep(bone);
    // A copy, since detaching or removing a child can change the list being walked.
    std::vector<Bone*> children = bone->getChildBones();
    // Child bones are scene children of the armature, not of their parent bone, so removing the
    // parent node would not take them along.
    for (Bone* child : children) {
        if (recursion)
            removeBone(child, true);
        else
            child->setParentBone(nullptr);
    }
    forgetBone(bone);
    Node::removeChild(bone, true);
}

// Keeps the bone lists right when a bone is removed through the general scene call. Its child
// bones become top bones, as in removeBone() without recursion.
void Armature::removeChild(Node* child, bool cleanup) {
    if (auto* bone = dynamic_cast<Bone*>(child); bone && bone->getArmature() == this) {
        RefPtr<Bone> keep(bone);
        for (Bone* c : std::vector<Bone*>(bone->getChildBones())) c->setParentBone(nullptr);
        forgetBone(bone);
    }
    Node::removeChild(child, cleanup);
}

void Armature::removeAllChildrenWithCleanup(bool cleanup) {
    // Walks a copy because forgetBone() erases from the list, and runs before the base call, which
    // may release the bones.
    for (Bone* bone : std::vector<Bone*>(_bonesByArrival)) forgetBone(bone);
    Node::removeAllChildrenWithCleanup(cleanup);
}

// Relies on the parents-first order: a child reads its parent's transform, which must already be
// this update's. Top bones get null and so are placed directly in the armature's space.
void Armature::updateBones() {
    for (Bone* bone : getBonesInOrder()) {
        Bone* parent = bone->getParentBone();
        bone->updateWorldTransform(parent ? &parent->getNodeToArmatureAffineTransform() : nullptr);
        bone->updateDisplay();
    }
}

void Armature::update(float dt) {
    // An event callback may drop the last outside reference to the armature.
    RefPtr<Armature> keep(this);
    _animation->update(dt);
    updateBones();
    _animation->dispatchEvents();
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Bones without a display, or with an empty one, do not count. The first box is taken as it is, so
// the default rectangle never widens the result.
Rect Armature::displaysBox() const {
    bool any = false;
    Rect box;
    for (Bone* bone : _bonesByArrival) {
        Node* display = bone->getDisplayRenderNode();
        if (!display || display->getContentSize().width <= 0.f || display->getContentSize().height <= 0.f) continue;
        Rect r = bone->getDisplayManager()->getBoundingBox();
        box = any ? box.unionWithRect(r) : r;
        any = true;
    }
    return box;
}

Rect Armature::getBoundingBox() const {
    Rect box = displaysBox();
    // With nothing to show, the result is an empty rectangle at the armature's position.
    if (box.size.width <= 0.f && box.size.height <= 0.f) return Rect(getPosition(), Size::ZERO);
    return getNodeToParentAffineTransform().applyToRect(box);
}

// For a content box at (-50, -20) the shift is (50, 20), the same point the default anchor marks,
// so the bones' origin lands on the node's position. The returned reference is to a member that
// the next call rewrites; copy it to keep a value.
const AffineTransform& Armature::getNodeToParentAffineTransform() const {
    // The node's own rule puts the content rectangle's corner at local (0, 0); the armature's
    // local space is the bones' space, whose box starts at the content box's origin.
    _shiftedTransform = Node::getNodeToParentAffineTransform().translate(-_contentBox.origin.x, -_contentBox.origin.y);
    return _shiftedTransform;
}

}  // namespace engine
