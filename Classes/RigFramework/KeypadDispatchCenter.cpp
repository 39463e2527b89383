/*
 * Turns the release of the back key into a walk over the registered delegates. One keyboard
 * listener, owned by a process-wide center, feeds keyBackClicked, which works on the list that
 * addDelegate and removeDelegate maintain. The constructor only creates the listener; getInstance
 * puts it into the engine's dispatcher and checks on each call that it is still there.
 */
#include "KeypadDispatchCenter.h"

#include "KeypadDelegate.h"
#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {
const char* const kTag = "KeypadDispatchCenter";
KeypadDispatchCenter* s_center = nullptr;
}  // namespace

KeypadDispatchCenter* KeypadDispatchCenter::getInstance() {
    if (s_center == nullptr) s_center = new KeypadDispatchCenter();
    s_center->listen();
    return s_center;
}

KeypadDispatchCenter::KeypadDispatchCenter() {
    ENGINE_LOG(Debug, kTag, "%s", "KeypadDispatchCenter");
    _listener = EventListenerKeyboard::create();
    // Balanced by the release in the destructor. Holding its own reference lets the center
    // register the same listener again after the dispatcher has dropped it.
    _listener->retain();
    _listener->onKeyPressed = [](EventKeyboard::KeyCode code, Event*) {
        ENGINE_LOG(Debug, kTag, "%s %d onKeyPressed", "operator()", static_cast<int>(code));
    };
    _listener->onKeyReleased = [this](EventKeyboard::KeyCode code, Event*) {
        ENGINE_LOG(Debug, kTag, "%s %d onKeyReleased", "operator()", static_cast<int>(code));
        if (code == EventKeyboard::KeyCode::KEY_BACK) keyBackClicked();
    };
}

KeypadDispatchCenter::~KeypadDispatchCenter() {
    if (_listener->isRegistered()) Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
    _listener->release();
}

void KeypadDispatchCenter::listen() {
    if (!_listener->isRegistered())
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_listener, kListenerPriority);
}

void KeypadDispatchCenter::addDelegate(Ref* delegate) {
    if (delegate == nullptr || hasDelegate(delegate)) return;
    _delegates.pushBack(delegate);
}

void KeypadDispatchCenter::removeDelegate(Ref* delegate) { _delegates.eraseObject(delegate); }

bool KeypadDispatchCenter::hasDelegate(Ref* delegate) const { return _delegates.contains(delegate); }

void KeypadDispatchCenter::keyBackClicked() {
    // A handler may close popups or change scenes: walk a retained snapshot and skip whoever
    // left the list meanwhile.
    const Vector<Ref*> snapshot = _delegates;
    // Testing before the decrement keeps the unsigned index from wrapping: three entries are
    // visited as 2, 1, 0, and an empty list not at all.
    for (size_t i = snapshot.size(); i-- > 0;) {
        Ref* entry = snapshot.at(i);
        if (!_delegates.contains(entry)) continue;
        // The list holds plain Ref pointers, so an entry that is no KeypadDelegate casts to null
        // and is passed over.
        auto* delegate = dynamic_cast<KeypadDelegate*>(entry);
        if (delegate && delegate->onBackKeyDown()) return;
    }
}
