#include "engine/actions/ActionManager.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/2d/Node.h"
#include "engine/base/Log.h"

namespace engine {

// Removal only marks entries while an update runs; they are swept (and released) after it.
// That keeps every target and action alive through its own step, whatever the step removes,
// and keeps indices stable while the update walks the lists.
struct ActionManager::Impl {
    struct Entry {
        Action* action;      // retained
        uint64_t addedIn;    // update serial during which it was added (0: outside updates)
        bool removed;
    };
    struct Element {
        Node* target;        // retained
        std::vector<Entry> entries;
        bool paused = false;
        bool removed = false;  // every entry gone; swept with them
        size_t live = 0;       // entries not removed
    };

    std::vector<Element*> order;  // elements in the order their targets first got an action
    std::unordered_map<const Node*, Element*> byTarget;
    uint64_t serial = 0;          // number of the running (or last) update
    unsigned long long steps = 0;  // action steps run
    bool updating = false;
    bool dirty = false;           // something is marked and waits for a sweep

    Element* find(const Node* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    void markEntry(Element* e, Entry& entry) {
        if (entry.removed) return;
        entry.removed = true;
        if (--e->live == 0) e->removed = true;
        dirty = true;
    }

    // Erases what is marked. Releases happen last, after the lists are consistent again, because
    // releasing a target or an action may run destructors that come back into the manager.
    void sweep() {
        if (!dirty || updating) return;
        dirty = false;
        std::vector<Ref*> toRelease;
        size_t keep = 0;
        for (Element* e : order) {
            size_t kept = 0;
            for (Entry& entry : e->entries) {
                if (entry.removed) toRelease.push_back(entry.action);
                else e->entries[kept++] = entry;
            }
            e->entries.resize(kept);
            if (e->removed) {
                byTarget.erase(e->target);
                toRelease.push_back(e->target);
                delete e;
            } else {
                order[keep++] = e;
            }
        }
        order.resize(keep);
        for (Ref* r : toRelease) r->release();
    }
};

ActionManager::ActionManager() : _impl(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    ENGINE_CHECK(action != nullptr, "addAction without an action");
    ENGINE_CHECK(target != nullptr, "addAction without a target");
    Impl::Element* e = _impl->find(target);
    if (e) {
        for (const Impl::Entry& entry : e->entries) {
            if (entry.action == action && !entry.removed) {
                ENGINE_ASSERT(false, "action already running on this target");
                return;
            }
        }
        if (e->removed) {  // emptied during this update: comes back with the caller's pause state
            e->removed = false;
            e->paused = paused;
        }
    } else {
        e = new Impl::Element;
        e->target = target;
        e->paused = paused;
        target->retain();
        _impl->order.push_back(e);
        _impl->byTarget.emplace(target, e);
    }
    action->retain();
    e->entries.push_back({action, _impl->updating ? _impl->serial : 0, false});
    ++e->live;
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Impl::Element* e = _impl->find(action->getOriginalTarget());
    if (!e) return;
    for (Impl::Entry& entry : e->entries) {
        if (entry.action == action && !entry.removed) {
            _impl->markEntry(e, entry);
            break;
        }
    }
    _impl->sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Impl::Element* e = _impl->find(target);
    if (!e) return;
    for (Impl::Entry& entry : e->entries) {
        if (!entry.removed && entry.action->getTag() == tag) {
            _impl->markEntry(e, entry);
            break;
        }
    }
    _impl->sweep();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Impl::Element* e = _impl->find(target);
    if (!e) return;
    for (Impl::Entry& entry : e->entries) {
        if (!entry.removed && entry.action->getTag() == tag) _impl->markEntry(e, entry);
    }
    _impl->sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Impl::Element* e = _impl->find(target);
    if (!e) return;
    for (Impl::Entry& entry : e->entries) _impl->markEntry(e, entry);
    _impl->sweep();
}

void ActionManager::removeAllActions() {
    for (Impl::Element* e : _impl->order) {
        for (Impl::Entry& entry : e->entries) _impl->markEntry(e, entry);
    }
    _impl->sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Impl::Element* e = _impl->find(target);
    if (!e) return nullptr;
    for (const Impl::Entry& entry : e->entries) {
        if (!entry.removed && entry.action->getTag() == tag) return entry.action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Impl::Element* e = _impl->find(target);
    return e ? e->live : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const Impl::Element* e : _impl->order) n += e->live;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Impl::Element* e = _impl->find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Impl::Element* e = _impl->find(target)) e->paused = false;
}

unsigned long long ActionManager::getStepCount() const { return _impl->steps; }

void ActionManager::update(float dt) {
    if (_impl->updating) return;  // a nested update would step actions twice in one frame
    _impl->updating = true;
    const uint64_t serial = ++_impl->serial;
    // Elements and entries added during this update are appended; they are skipped by the
    // serial check, so walking by index up to the live size is safe.
    for (size_t i = 0; i < _impl->order.size(); ++i) {
        Impl::Element* e = _impl->order[i];
        for (size_t j = 0; j < e->entries.size(); ++j) {
            if (e->paused || e->removed) break;
            Impl::Entry& entry = e->entries[j];
            if (entry.removed || entry.addedIn == serial) continue;
            Action* action = entry.action;
            ++_impl->steps;
            action->step(dt);
            // The entry may have moved (the step added actions) or been marked by the step.
            Impl::Entry& after = e->entries[j];
            if (!after.removed && action->isDone()) {
                action->stop();
                _impl->markEntry(e, e->entries[j]);
            }
        }
    }
    _impl->updating = false;
    _impl->sweep();
}

}  // namespace engine
