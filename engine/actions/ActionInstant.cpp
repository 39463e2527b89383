/*
 * Implements actions that finish in one update: calling a function, showing or hiding a node,
 * removing it or placing it. The progress argument is ignored, so an action acts again at every
 * update it gets; the drive helper of Sequence and Spawn lets just one through per start. Show and
 * Hide reverse into each other, while the rest reverse into a copy of themselves.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/2d/Node.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& function) { return createObject<CallFunc>(function); }

bool CallFunc::init(const std::function<void()>& function) {
    _function = function;
    return true;
}

CallFunc* CallFunc::clone() const { return CallFunc::create(_function); }

CallFunc* CallFunc::reverse() const { return clone(); }

void CallFunc::update(float) {
    // Invoking an empty std::function throws std::bad_function_call, so an empty one is skipped.
    if (_function) _function();
}

Show* Show::create() { return createObject<Show>(); }

Show* Show::clone() const { return Show::create(); }

ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::update(float) {
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() { return createObject<Hide>(); }

Hide* Hide::clone() const { return Hide::create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createObject<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup) {
    _cleanup = cleanup;
    return true;
}

RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(_cleanup); }

RemoveSelf* RemoveSelf::reverse() const { return clone(); }

void RemoveSelf::update(float) {
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

Place* Place::create(const Vec2& position) { return createObject<Place>(position); }

bool Place::init(const Vec2& position) {
    _position = position;
    return true;
}

Place* Place::clone() const { return Place::create(_position); }

// The position held before the placement is not recorded, so there is nothing to go back to.
Place* Place::reverse() const { return clone(); }

void Place::update(float) {
    if (_target) _target->setPosition(_position);
}

}  // namespace engine
