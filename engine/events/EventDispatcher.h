#pragma once
#include <memory>
#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;
class Node;

// Delivers touch, keyboard and custom events to listeners. Listeners with scene-graph priority
// follow their node's draw order (front-most first) and pause while the node is not running;
// fixed-priority listeners run before (negative) or after (positive) the scene graph, lower
// values first. Listeners may be added or removed during a dispatch; a removed listener is never
// called again. The dispatcher retains its listeners.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);  // not 0
    // A fixed-priority (1) listener for a custom event name; the handle removes it.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void setPriority(EventListener* listener, int fixedPriority);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    void dispatchEvent(Event* event);
    // Synchronous; user data is passed through untouched. Nested dispatch works.
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // A node's draw order changed (z-order, parent): its listeners are re-sorted before the
    // next dispatch.
    void setDirtyForNode(Node* node);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    bool _enabled = true;
};

}  // namespace engine
