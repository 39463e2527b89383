/*
 * Keeps listeners by kind of event and calls them in priority order: negative fixed priorities,
 * then scene-graph listeners from front to back, then positive fixed priorities. Sorting is lazy:
 * changes only mark a list or bump a version, and the next dispatch sorts what is out of date. A
 * dispatch walks a snapshot, so callbacks may add or remove listeners and start further
 * dispatches; removed ones stay allocated until the outermost dispatch ends. A touch that began is
 * remembered by the listeners that claimed it, and its later moves and end go to them alone.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/2d/Node.h"
#include "engine/events/Touch.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// The listeners of one kind of event (touch, keyboard, or one custom event name).
struct ListenerList {
    std::vector<EventListener*> fixed;  // by fixed priority, lower first, once sorted
    std::vector<EventListener*> graph;  // front-most node first, once sorted
    bool fixedDirty = false;
    // Equal to graphVersion when graph is in order. It starts at 0 and graphVersion at 1, so a new
    // list gets sorted at its first dispatch.
    unsigned int graphSortedVersion = 0;

    bool empty() const { return fixed.empty() && graph.empty(); }
};

// Does nothing when the listener is not there. The others keep their relative order, so removing
// from a sorted list does not call for a new sort.
void eraseOne(std::vector<EventListener*>& v, EventListener* l) {
    auto it = std::find(v.begin(), v.end(), l);
    if (it != v.end()) v.erase(it);
}

}  // namespace

struct EventDispatcher::Impl {
    ListenerList touch;
    ListenerList keyboard;
    std::unordered_map<std::string, ListenerList> custom;
    // Listeners of each kind by node. Entries are erased when they become empty, so the mere
    // presence of a key tells walkMembers that the node has listeners. The nodes are not retained
    // here: a node's listeners have to be removed before it is destroyed.
    std::unordered_map<Node*, std::vector<EventListener*>> byNode;

    // Bumped whenever the draw order of listener nodes may have changed.
    unsigned int graphVersion = 1;

    // Dispatches (and bulk removals) in progress. While above zero, removed listeners are kept
    // alive in toRelease, because a running dispatch still walks a snapshot that names them.
    int depth = 0;
    // One snapshot per nesting depth, reused by later dispatches. They are held by pointer because
    // a nested dispatch may grow the outer vector while the enclosing one still holds a reference
    // to its own snapshot.
    std::vector<std::unique_ptr<std::vector<EventListener*>>> snapshots;
    std::vector<EventListener*> toRelease;
    // A stack shared by the nested walkMembers calls, which saves an allocation per node.
    std::vector<Node*> scratch;
    std::vector<Node*> roots;
    // The touch listeners holding at least one claimed touch: a move, end or cancel goes to a
    // few of them, not past every touch listener (a screen of many touchable nodes).
    std::vector<EventListenerTouchOneByOne*> claiming;

    // With create false, an unknown custom event name gives null instead of leaving an empty list
    // in the map.
    ListenerList* listFor(EventListener* l, bool create) {
        switch (l->getType()) {
            case EventListener::Type::TOUCH_ONE_BY_ONE: return &touch;
            case EventListener::Type::KEYBOARD: return &keyboard;
            case EventListener::Type::CUSTOM: {
                const std::string& name = static_cast<EventListenerCustom*>(l)->getEventName();
                if (create) return &custom[name];
                auto it = custom.find(name);
                return it == custom.end() ? nullptr : &it->second;
            }
        }
        return nullptr;
    }

    // The retain is the dispatcher's own reference, given back in remove or, during a dispatch, in
    // leave. A new listener always starts unpaused, even on a node whose other listeners are
    // paused.
    void add(EventListener* l, Node* node, int fixedPriority) {
        l->retain();
        l->_registered = true;
        l->_paused = false;
        l->_node = node;
        l->_fixedPriority = fixedPriority;
        ListenerList* list = listFor(l, true);
        if (node) {
            list->graph.push_back(l);
            byNode[node].push_back(l);
            ++graphVersion;
        } else {
            list->fixed.push_back(l);
            list->fixedDirty = true;
        }
    }

    // Undoes add in every index the listener is in. The flag is cleared first, so a repeated call
    // does nothing and a running dispatch skips the listener in its snapshot.
    void remove(EventListener* l) {
        if (!l || !l->_registered) return;
        l->_registered = false;
        if (ListenerList* list = listFor(l, false)) {
            eraseOne(l->_node ? list->graph : list->fixed, l);
            // A custom event's list goes with its last listener, so list must not be used after
            // this.
            if (l->getType() == EventListener::Type::CUSTOM && list->empty())
                custom.erase(static_cast<EventListenerCustom*>(l)->getEventName());
        }
        if (l->_node) {
            auto it = byNode.find(l->_node);
            if (it != byNode.end()) {
                eraseOne(it->second, l);
                if (it->second.empty()) byNode.erase(it);
            }
            l->_node = nullptr;
        }
        if (l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
            static_cast<EventListenerTouchOneByOne*>(l)->_claimedTouches.clear();
            forgetClaims(static_cast<EventListenerTouchOneByOne*>(l));
        }
        // The release may destroy the listener, so it comes last, and it waits while some snapshot
        // or bulk removal can still name it.
        if (depth > 0)
            toRelease.push_back(l);
        else
            l->release();
    }

    void enter() { ++depth; }
    // Only the outermost call releases: going from depth 2 to 1 leaves toRelease for the enclosing
    // dispatch. Each enter needs exactly one leave.
    void leave() {
        if (--depth > 0) return;
        // Releasing may destroy objects whose destructors talk to us again; take the list first.
        while (!toRelease.empty()) {
            std::vector<EventListener*> batch;
            batch.swap(toRelease);
            for (EventListener* l : batch) l->release();
        }
    }

    // Draw order, as the renderer draws: in the tree, children with negative z, the node, then
    // the other children, each group by z and then by arrival; then by global z, equal values
    // keeping that order, within each draw-order group (which goes whole at its node's global z).
    // Only nodes with listeners are placed.
    struct Placed {
        float globalZ;
        Node* node;
    };
    static void byGlobalZ(std::vector<Placed>& placed) {
        std::stable_sort(placed.begin(), placed.end(),
                         [](const Placed& a, const Placed& b) { return a.globalZ < b.globalZ; });
    }

    // A draw-order group is sorted by itself first, then its members all take the group's global
    // z. With the group at 5 and members at 9 and 1, the members come out as 1, 9, both marked 5,
    // and the later stable sort keeps them in that sequence.
    void walk(Node* node, std::vector<Placed>& out) {
        if (!node->isDrawOrderGroup()) {
            walkMembers(node, out);
            return;
        }
        std::vector<Placed> inner;
        walkMembers(node, inner);
        byGlobalZ(inner);
        for (const Placed& p : inner) out.push_back({node->getGlobalZOrder(), p.node});
    }

    // Appends the subtree in tree order. Children with local z −1, 0 and 2 give: the −1 child's
    // subtree, the node itself, then the subtrees of 0 and 2.
    void walkMembers(Node* node, std::vector<Placed>& out) {
        const size_t begin = scratch.size();
        for (Node* child : node->getChildren()) scratch.push_back(child);
        const size_t end = scratch.size();
        // These iterators are good only until the recursion below, which pushes onto scratch and
        // may reallocate it. From there on the children are reached by index.
        auto first = scratch.begin() + static_cast<std::ptrdiff_t>(begin);
        auto last = scratch.begin() + static_cast<std::ptrdiff_t>(end);
        auto drawnBefore = [](const Node* a, const Node* b) {
            if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
            return a->getOrderOfArrival() < b->getOrderOfArrival();
        };
        // Nodes keep their children in this order already; sort only what is not.
        if (!std::is_sorted(first, last, drawnBefore)) std::stable_sort(first, last, drawnBefore);
        size_t i = begin;
        for (; i < end && scratch[i]->getLocalZOrder() < 0; ++i) walk(scratch[i], out);
        if (byNode.count(node)) out.push_back({node->getGlobalZOrder(), node});
        for (; i < end; ++i) walk(scratch[i], out);
        // Drops this call's children, so the caller finds its own range as it left it.
        scratch.resize(begin);
    }

    // Numbers the listener nodes in draw order and sorts the list by falling number: what is drawn
    // last lies in front and is called first. Listeners of one node share a number, and the stable
    // sort leaves them in the order they were added.
    void sortGraph(ListenerList& list) {
        if (list.graphSortedVersion == graphVersion) return;
        list.graphSortedVersion = graphVersion;
        // A lone listener needs no numbering. Adding a second one bumps graphVersion, so the sort
        // is not missed then.
        if (list.graph.size() < 2) return;
        roots.clear();
        for (EventListener* l : list.graph) {
            l->_drawOrder = -1;
            Node* root = l->_node;
            while (root->getParent()) root = root->getParent();
            // Listener nodes may belong to separate trees, so each distinct top node is collected
            // once and walked once.
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
        }
        // Each root is drawn by a render of its own: its global z-orders stay within it.
        int counter = 0;
        std::vector<Placed> placed;
        for (Node* root : roots) {
            placed.clear();
            walk(root, placed);
            byGlobalZ(placed);
            for (const Placed& p : placed) {
                const int mine = counter++;
                // The lookup does not create an entry, since walkMembers places only nodes that
                // have one. It also numbers the node's listeners of other kinds, which does no
                // harm: their lists are numbered afresh before their own sort.
                for (EventListener* l : byNode[p.node]) l->_drawOrder = mine;
            }
        }
        std::stable_sort(list.graph.begin(), list.graph.end(),
                         [](const EventListener* a, const EventListener* b) { return a->_drawOrder > b->_drawOrder; });
    }

    void sortFixed(ListenerList& list) {
        if (!list.fixedDirty) return;
        list.fixedDirty = false;
        std::stable_sort(list.fixed.begin(), list.fixed.end(), [](const EventListener* a, const EventListener* b) {
            return a->_fixedPriority < b->_fixedPriority;
        });
    }

    // Keeps the rule that a listener is in claiming exactly while it holds a touch: it enters with
    // the first one and leaves with the last. Claiming the same touch twice changes nothing.
    void claim(EventListenerTouchOneByOne* l, Touch* t) {
        if (l->_claimedTouches.contains(t)) return;
        if (l->_claimedTouches.empty()) claiming.push_back(l);
        l->_claimedTouches.pushBack(t);
    }
    void unclaim(EventListenerTouchOneByOne* l, Touch* t) {
        l->_claimedTouches.eraseObject(t);
        if (l->_claimedTouches.empty()) forgetClaims(l);
    }
    void forgetClaims(EventListenerTouchOneByOne* l) {
        auto it = std::find(claiming.begin(), claiming.end(), l);
        if (it != claiming.end()) claiming.erase(it);
    }

    // Sorts the list and copies it, in calling order, into this depth's snapshot; enters a dispatch.
    std::vector<EventListener*>& beginDispatch(ListenerList& list) {
        sortFixed(list);
        sortGraph(list);
        std::vector<EventListener*>& snap = nextSnapshot();
        // Relies on the sorted fixed list: everything before the first positive priority is
        // negative, as 0 is refused on entry. Priorities 3, −5 and 1 give the order −5, scene
        // graph, 1, 3.
        auto split = std::find_if(list.fixed.begin(), list.fixed.end(),
                                  [](const EventListener* l) { return l->_fixedPriority > 0; });
        snap.insert(snap.end(), list.fixed.begin(), split);
        snap.insert(snap.end(), list.graph.begin(), list.graph.end());
        snap.insert(snap.end(), split, list.fixed.end());
        enter();
        return snap;
    }
    // For a move, end or cancel: only the listeners that claimed one of the touches. One of them
    // needs no order; more go through the whole list in calling order.
    std::vector<EventListener*>& beginClaimedDispatch(const std::vector<Touch*>& touches) {
        EventListener* only = nullptr;
        for (EventListenerTouchOneByOne* l : claiming) {
            bool holds = false;
            for (Touch* t : touches) holds = holds || l->_claimedTouches.contains(t);
            if (!holds) continue;
            // A second holder makes calling order matter, so the whole sorted list is used;
            // dispatchTouch then skips the listeners without a claim.
            if (only) return beginDispatch(touch);
            only = l;
        }
        // With no holder the snapshot stays empty, but the dispatch is still entered, because the
        // caller leaves in either case.
        std::vector<EventListener*>& snap = nextSnapshot();
        if (only) snap.push_back(only);
        enter();
        return snap;
    }
    // Must run before enter: the current depth is the index, 0 for an outermost dispatch and 1 for
    // one started from its callbacks.
    std::vector<EventListener*>& nextSnapshot() {
        if (static_cast<size_t>(depth) >= snapshots.size())
            snapshots.push_back(std::make_unique<std::vector<EventListener*>>());
        std::vector<EventListener*>& snap = *snapshots[static_cast<size_t>(depth)];
        snap.clear();
        return snap;
    }

    // Asked again right before each callback, since an earlier callback may have removed, disabled
    // or paused the listener or taken its node off stage. The registered flag has to be tested
    // too: remove clears the node, and a listener without a node would otherwise pass as a fixed
    // one.
    static bool available(const EventListener* l) {
        return l->_registered && l->_enabled && !l->_paused && (!l->_node || l->_node->isRunning());
    }

    // Copies the listeners out instead of removing them on the way, because remove edits these
    // vectors and may erase the map entry.
    void collectForTarget(Node* node, bool recursive, std::vector<EventListener*>& out) {
        auto it = byNode.find(node);
        if (it != byNode.end()) out.insert(out.end(), it->second.begin(), it->second.end());
        if (recursive)
            for (Node* child : node->getChildren()) collectForTarget(child, true, out);
    }

    // Affects the listeners registered at this moment, not ones added to the node later.
    void setPausedForTarget(Node* node, bool recursive, bool paused) {
        auto it = byNode.find(node);
        if (it != byNode.end())
            for (EventListener* l : it->second) l->_paused = paused;
        if (recursive)
            for (Node* child : node->getChildren()) setPausedForTarget(child, true, paused);
    }

    // Counting as a dispatch keeps each listener in the vector allocated until all are removed.
    // Otherwise releasing one could destroy an object that takes a later one with it, and the loop
    // would reach a dead pointer.
    void removeAll(const std::vector<EventListener*>& listeners) {
        enter();
        for (EventListener* l : listeners) remove(l);
        leave();
    }

    void dispatchTouch(EventTouch* event);
    void dispatchKeyboard(EventKeyboard* event);
    void dispatchCustom(EventCustom* event);
};

namespace {

// Keeps a listener's node alive through its callback: the callback may remove it.
struct TargetGuard {
    Node* node;
    explicit TargetGuard(Node* n) : node(n) { if (node) node->retain(); }
    ~TargetGuard() { if (node) node->release(); }
};

}  // namespace

// Offers each touch in turn to the snapshot. A beginning touch goes to available listeners until
// one claims and swallows it; a move, end or cancel goes to the listeners holding that touch. One
// snapshot serves all touches of the event, so a listener added by a callback is not called for
// this event.
void EventDispatcher::Impl::dispatchTouch(EventTouch* event) {
    if (touch.empty()) return;
    const EventTouch::EventCode code = event->getEventCode();
    const std::vector<Touch*>& touches = event->getTouches();
    std::vector<EventListener*>& snap =
        code == EventTouch::EventCode::BEGAN ? beginDispatch(touch) : beginClaimedDispatch(touches);
    for (size_t t = 0; t < touches.size(); ++t) {
        Touch* theTouch = touches[t];
        // Stopping applies to one touch, so the next touch in the same event starts fresh.
        event->resetStopped();
        for (EventListener* base : snap) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            if (code == EventTouch::EventCode::BEGAN) {
                if (!available(l) || !l->onTouchBegan) continue;
                event->setCurrentTarget(l->_node);
                // The guard ends before the claim is recorded. If giving up the node gets the
                // listener removed, the registered test below sees it and no claim is left on a
                // removed listener.
                bool claimed;
                {
                    TargetGuard guard(l->_node);
                    claimed = l->onTouchBegan(theTouch, event);
                }
                if (claimed && l->_registered) claim(l, theTouch);
                // Only a claim swallows: a listener that returns false lets the touch through,
                // whatever its swallow setting.
                if (claimed && l->isSwallowTouches()) break;
            } else {
                // Tested anew for each touch, as an earlier callback may have removed the
                // listener, and because the snapshot can hold listeners that claimed another touch
                // or none.
                if (!l->_registered || !l->_claimedTouches.contains(theTouch)) continue;
                const bool finished = code != EventTouch::EventCode::MOVED;
                // Keep the touch alive past the end of the claim for the callback.
                theTouch->retain();
                // The claim ends before the callback and also when the listener is unavailable, so
                // a paused listener loses its touch without being told. A dispatch started from
                // the callback no longer finds this claim.
                if (finished) unclaim(l, theTouch);
                if (available(l)) {
                    event->setCurrentTarget(l->_node);
                    TargetGuard guard(l->_node);
                    const auto& callback = code == EventTouch::EventCode::MOVED   ? l->onTouchMoved
                                           : code == EventTouch::EventCode::ENDED ? l->onTouchEnded
                                                                                  : l->onTouchCancelled;
                    if (callback) callback(theTouch, event);
                }
                theTouch->release();
            }
            if (event->isStopped()) break;
        }
    }
    // The event belongs to the sender and may outlast the node it last pointed to.
    event->setCurrentTarget(nullptr);
    leave();
}

void EventDispatcher::Impl::dispatchKeyboard(EventKeyboard* event) {
    if (keyboard.empty()) return;
    std::vector<EventListener*>& snap = beginDispatch(keyboard);
    for (EventListener* base : snap) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (!available(l)) continue;
        event->setCurrentTarget(l->_node);
        TargetGuard guard(l->_node);
        const auto& callback = event->isPressed() ? l->onKeyPressed : l->onKeyReleased;
        if (callback) callback(event->getKeyCode(), event);
        if (event->isStopped()) break;
    }
    event->setCurrentTarget(nullptr);
    leave();
}

// Works from the name in the event; a name without listeners has no list and costs one lookup.
void EventDispatcher::Impl::dispatchCustom(EventCustom* event) {
    auto it = custom.find(event->getEventName());
    if (it == custom.end()) return;
    // The list may go away during the dispatch; only the snapshot is used from here on.
    std::vector<EventListener*>& snap = beginDispatch(it->second);
    for (EventListener* base : snap) {
        auto* l = static_cast<EventListenerCustom*>(base);
        if (!available(l)) continue;
        event->setCurrentTarget(l->_node);
        TargetGuard guard(l->_node);
        l->_onCustomEvent(event);
        if (event->isStopped()) break;
    }
    event->setCurrentTarget(nullptr);
    leave();
}

EventDispatcher::EventDispatcher() : _impl(std::make_unique<Impl>()) {}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    ENGINE_CHECK(listener && node, "a scene-graph listener needs a listener and a node");
    ENGINE_CHECK(!listener->isRegistered(), "the listener is already registered");
    ENGINE_CHECK(listener->checkAvailable(), "the listener has no callback");
    _impl->add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    ENGINE_CHECK(listener, "null listener");
    ENGINE_CHECK(fixedPriority != 0, "fixed priority 0 belongs to the scene graph");
    ENGINE_CHECK(!listener->isRegistered(), "the listener is already registered");
    ENGINE_CHECK(listener->checkAvailable(), "the listener has no callback");
    _impl->add(listener, nullptr, fixedPriority);
}

// Registers at priority 1, so the callback runs after negative priorities and scene-graph
// listeners of the same event. The returned pointer is what removeEventListener takes.
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    ENGINE_CHECK(listener && listener->checkAvailable(), "a custom listener needs a callback", nullptr);
    _impl->add(listener, nullptr, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) { _impl->remove(listener); }

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    std::vector<EventListener*> listeners;
    _impl->collectForTarget(target, recursive, listeners);
    if (!listeners.empty()) _impl->removeAll(listeners);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    auto it = _impl->custom.find(eventName);
    if (it == _impl->custom.end()) return;
    // Copied because removing the last listener erases this map entry, after which the iterator is
    // no longer valid.
    std::vector<EventListener*> listeners = it->second.fixed;
    listeners.insert(listeners.end(), it->second.graph.begin(), it->second.graph.end());
    _impl->removeAll(listeners);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> listeners;
    auto gather = [&listeners](const ListenerList& list) {
        listeners.insert(listeners.end(), list.fixed.begin(), list.fixed.end());
        listeners.insert(listeners.end(), list.graph.begin(), list.graph.end());
    };
    gather(_impl->touch);
    gather(_impl->keyboard);
    for (const auto& entry : _impl->custom) gather(entry.second);
    _impl->removeAll(listeners);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    if (target) _impl->setPausedForTarget(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    if (target) _impl->setPausedForTarget(target, recursive, false);
}

// Takes effect at the next dispatch that sorts the list; a running one keeps the order of its
// snapshot. Scene-graph listeners are left alone, as their order comes from the nodes.
void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    ENGINE_CHECK(fixedPriority != 0, "fixed priority 0 belongs to the scene graph");
    if (!listener || !listener->isRegistered() || listener->getSceneGraphPriority()) return;
    if (listener->_fixedPriority == fixedPriority) return;
    listener->_fixedPriority = fixedPriority;
    if (ListenerList* list = _impl->listFor(listener, false)) list->fixedDirty = true;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    switch (event->getType()) {
        // The enabled switch holds back touch and keyboard events only; custom events are
        // delivered regardless.
        case Event::Type::TOUCH:
            if (_enabled) _impl->dispatchTouch(static_cast<EventTouch*>(event));
            break;
        case Event::Type::KEYBOARD:
            if (_enabled) _impl->dispatchKeyboard(static_cast<EventKeyboard*>(event));
            break;
        case Event::Type::CUSTOM:
            _impl->dispatchCustom(static_cast<EventCustom*>(event));
            break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // Lives on the stack and is delivered before this returns, so listeners must not keep the
    // pointer.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

// Whichever node changed, each list is sorted again at its next dispatch. Many changes between two
// dispatches therefore cost one sort per list used.
void EventDispatcher::setDirtyForNode(Node* node) { ++_impl->graphVersion; }

}  // namespace engine
