/*
 * Creates, checks and copies the touch, keyboard and custom event listeners. Each create goes
 * through createObject, and each clone starts from a fresh create and then carries over the
 * callbacks and settings, so registration, pause state, node and priority keep their defaults in
 * the copy.
 */
#include "engine/events/EventListener.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return createObject<EventListenerTouchOneByOne>(); }

// Only began is required: it decides whether a touch is claimed, so the other three callbacks
// would have nothing to follow without it and may stay empty.
bool EventListenerTouchOneByOne::checkAvailable() const { return static_cast<bool>(onTouchBegan); }

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    auto* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    // Touches already claimed by this listener stay with it; the copy begins with none.
    copy->setSwallowTouches(_swallowTouches);
    copy->setEnabled(isEnabled());
    return copy;
}

EventListenerKeyboard* EventListenerKeyboard::create() { return createObject<EventListenerKeyboard>(); }

// One callback is enough, so the other may be empty and has to be tested before a call: invoking
// an empty std::function throws.
bool EventListenerKeyboard::checkAvailable() const { return onKeyPressed || onKeyReleased; }

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    auto* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    copy->setEnabled(isEnabled());
    return copy;
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
    return createObject<EventListenerCustom>(eventName, callback);
}

bool EventListenerCustom::init(const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
    _eventName = eventName;
    _onCustomEvent = callback;
    return true;
}

bool EventListenerCustom::checkAvailable() const { return static_cast<bool>(_onCustomEvent); }

EventListenerCustom* EventListenerCustom::clone() const {
    // Name and callback have no setters and go in through create, which leaves only the enabled
    // flag to copy.
    auto* copy = create(_eventName, _onCustomEvent);
    copy->setEnabled(isEnabled());
    return copy;
}

}  // namespace engine
