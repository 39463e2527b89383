/*
 * Keeps the list of things one bone can show and the index of the one being shown. Entries arrive
 * through the two addDisplay methods; a picture entry has no node until nodeFor first needs it,
 * while an entry given a node holds it from the start. Changing the index, or replacing the entry
 * at it, goes through showCurrent, which refreshes _current and then has the bone update. Entries
 * hold references to their nodes but _current is a plain pointer, so code that drops the current
 * entry must also reset or refresh _current.
 */
#include "engine/editor/DisplayManager.h"

#include "engine/base/Log.h"
#include "engine/editor/Armature.h"
#include "engine/editor/Bone.h"
#include "engine/editor/Skin.h"

namespace engine {

namespace {

// A picture the file could not give still takes its place: an empty skin, to get a frame later.
Node* makePicture(const DisplayData& data, Bone* bone) {
    // An empty name skips both the lookup and the warning. A name that fails to load is logged and
    // kept on the empty skin.
    Skin* skin = data.name.empty() ? nullptr : Skin::create(data.name);
    if (!skin) {
        if (!data.name.empty())
            ENGINE_LOG(Warn, "armature", "bone %s: picture %s not found", bone->getName().c_str(), data.name.c_str());
        skin = Skin::create();
        skin->setDisplayName(data.name);
    }
    skin->setBone(bone);
    skin->setSkinData(data.skinData);
    return skin;
}

}  // namespace

DisplayManager* DisplayManager::create(Bone* bone) { return createObject<DisplayManager>(bone); }

bool DisplayManager::init(Bone* bone) {
    _bone = bone;
    return bone != nullptr;
}

DisplayManager::~DisplayManager() { detachNodes(); }

Node* DisplayManager::nodeFor(Entry& entry) {
    if (!entry.node) {
        entry.node = makePicture(entry.data, _bone);
        adopt(entry.node);
    }
    return entry.node;
}

void DisplayManager::adopt(Node* node) {
    Armature* armature = _bone ? _bone->getArmature() : nullptr;
    Node* parent = node->getParent();
    // A parent pointer alone proves nothing here, since adopted displays carry one without being
    // in the child list; only membership in that list makes a real child.
    const bool realChild = parent && parent->getChildren().contains(node);
    if (realChild && parent == armature) return;
    // A node that was a child somewhere leaves that tree: a display is drawn by its bone.
    if (realChild) node->removeFromParentAndCleanup(false);
    node->setParent(armature);
}

void DisplayManager::letGo(Node* node) {
    if (!node) return;
    Node* parent = node->getParent();
    if (parent && !parent->getChildren().contains(node)) node->setParent(nullptr);
}

void DisplayManager::attachNodesToArmature(Armature* armature) {
    for (Entry& e : _entries)
        if (e.node && !(e.node->getParent() && e.node->getParent()->getChildren().contains(e.node)))
            e.node->setParent(armature);
}

void DisplayManager::cleanupNodes() {
    for (Entry& e : _entries)
        if (e.node) e.node->cleanup();
}

void DisplayManager::detachNodes() {
    for (Entry& e : _entries) letGo(e.node);
}

void DisplayManager::addDisplay(const DisplayData& data, int index) {
    Entry entry{data, nullptr};
    if (index < 0 || index >= static_cast<int>(_entries.size())) {
        _entries.push_back(std::move(entry));
        return;
    }
    letGo(_entries[index].node);
    _entries[index] = std::move(entry);
    // The old node may be gone now, so _current has to be refreshed before it is used.
    if (index == _currentIndex) showCurrent();
}

void DisplayManager::addDisplay(Node* display, int index) {
    if (!display) return;
    // adopt may take the node out of its old parent, which could hold the last reference.
    RefPtr<Node> keep(display);
    DisplayData data;
    data.type = DisplayType::NODE;
    const bool replacing = index >= 0 && index < static_cast<int>(_entries.size());
    if (auto* skin = dynamic_cast<Skin*>(display)) {
        // A skin sits where the picture it replaces sat (or the bone's first picture).
        data.type = DisplayType::SPRITE;
        data.name = skin->getDisplayName();
        // A replaced picture gives its own placement. Replacing a node display, or appending,
        // falls back to the first picture in the list, and with none the default skinData stays.
        const DisplayData* place = replacing && _entries[index].data.type == DisplayType::SPRITE ? &_entries[index].data : nullptr;
        for (size_t i = 0; !place && i < _entries.size(); ++i)
            if (_entries[i].data.type == DisplayType::SPRITE) place = &_entries[i].data;
        if (place) data.skinData = place->skinData;
        skin->setBone(_bone);
        skin->setSkinData(data.skinData);
    }
    adopt(display);
    Entry entry{data, display};
    if (!replacing) {
        _entries.push_back(std::move(entry));
        return;
    }
    // When the same node is put back at its own index, letGo would clear the parent pointer adopt
    // has just set.
    if (_entries[index].node != display) letGo(_entries[index].node);
    _entries[index] = std::move(entry);
    if (index == _currentIndex) showCurrent();
}

void DisplayManager::removeDisplay(int index) {
    if (index < 0 || index >= static_cast<int>(_entries.size())) return;
    letGo(_entries[index].node);
    // Later entries move down one: with 2 current, removing 0 makes 1 current and the same node
    // stays shown. Removing the current entry may free its node, so _current is cleared with it.
    _entries.erase(_entries.begin() + index);
    if (index == _currentIndex) {
        _currentIndex = -1;
        _current = nullptr;
    } else if (index < _currentIndex) {
        --_currentIndex;
    }
}

void DisplayManager::changeDisplayWithIndex(int index, bool force) {
    if (index < -1 || index >= static_cast<int>(_entries.size())) {
        ENGINE_LOG(Warn, "armature", "bone %s has no display %d", _bone ? _bone->getName().c_str() : "?", index);
        return;
    }
    // Stored before the early return, so asking for the current index again without force still
    // lifts a forced change; a refused index leaves the flag alone.
    _forceChangeDisplay = force;
    if (index == _currentIndex && !force) return;
    _currentIndex = index;
    showCurrent();
}

void DisplayManager::showCurrent() {
    _current = _currentIndex < 0 ? nullptr : nodeFor(_entries[_currentIndex]);
    if (!_current || !_bone) return;
    if (_bone->hasBlendFunc())
        if (auto* sprite = dynamic_cast<Sprite*>(_current)) sprite->setBlendFunc(_bone->getBlendFunc());
    _bone->updateDisplay();
}

DisplayType DisplayManager::getDisplayRenderNodeType() const {
    return _currentIndex < 0 ? DisplayType::NODE : _entries[_currentIndex].data.type;
}

// The result points into _entries, so adding or removing a display can leave it dangling.
const DisplayData* DisplayManager::getDisplayData(int index) const {
    return index < 0 || index >= static_cast<int>(_entries.size()) ? nullptr : &_entries[index].data;
}

Node* DisplayManager::getDisplayNode(int index) {
    return index < 0 || index >= static_cast<int>(_entries.size()) ? nullptr : nodeFor(_entries[index]);
}

Rect DisplayManager::getBoundingBox() const { return _current ? _current->getBoundingBox() : Rect::ZERO; }

}  // namespace engine
