#pragma once
#include <functional>
#include <string>

#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace engine {

class EventDispatcher;
class Node;

// Base of the listeners the event dispatcher holds. A listener is registered with at most one
// dispatcher at a time, either for a node (scene-graph priority) or with a fixed priority.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    // Whether the listener has what it needs to be registered (its callbacks).
    virtual bool checkAvailable() const = 0;
    // An unregistered copy with the same callbacks and settings.
    virtual EventListener* clone() const = 0;

    // A disabled listener stays registered but is skipped.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    bool isRegistered() const { return _registered; }
    // Set by pauseEventListenersForTarget (its node's pause or exit). Apart from that, a
    // scene-graph listener is skipped while its node is not running.
    bool isPaused() const { return _paused; }
    // The node for scene-graph priority, null for fixed priority.
    Node* getSceneGraphPriority() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _registered = false;
    bool _paused = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    int _drawOrder = -1;  // position of its node in the last draw-order walk; higher is nearer the front
};

// Offered each touch on its own. Began answers whether the touch is claimed; moved, ended and
// cancelled then come only for claimed touches. A swallowing listener hides the touches it claims
// from the listeners after it; the flag may be changed inside began and counts for that touch.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    bool checkAvailable() const override;
    EventListenerTouchOneByOne* clone() const override;

    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

private:
    friend class EventDispatcher;
    bool _swallowTouches = false;
    Vector<Touch*> _claimedTouches;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    bool checkAvailable() const override;
    EventListenerKeyboard* clone() const override;

    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

// Hears the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, const std::function<void(EventCustom*)>& callback);
    bool init(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

    const std::string& getEventName() const { return _eventName; }

    bool checkAvailable() const override;
    EventListenerCustom* clone() const override;

    EventListenerCustom() : EventListener(Type::CUSTOM) {}

private:
    friend class EventDispatcher;
    std::string _eventName;
    std::function<void(EventCustom*)> _onCustomEvent;
};

}  // namespace engine
