/*
 * Turns batches of pointer points into touch events. A down adds a Touch to the table, a move
 * updates it, and an end or cancel updates it and takes it out; the touches a batch affected then
 * go out together in one event. Points that match no tracked touch are dropped, so a pointer
 * refused at its down stays silent until it goes down again.
 */
#include "engine/events/TouchInput.h"

#include "engine/2d/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/base/Log.h"

namespace engine {

TouchInput::TouchInput(EventDispatcher* dispatcher) : _dispatcher(dispatcher) {
    // Retained for the lifetime of this object and released in the destructor; a null dispatcher
    // is looked up at each delivery instead.
    if (_dispatcher) _dispatcher->retain();
}

TouchInput::~TouchInput() {
    if (_dispatcher) _dispatcher->release();
}

Touch* TouchInput::find(int id) const {
    for (Touch* t : _touches)
        if (t->getId() == id) return t;
    return nullptr;
}

void TouchInput::touchesBegan(const std::vector<Point>& points) {
    std::vector<Touch*> began;
    for (const Point& p : points) {
        if (find(p.id)) continue;  // already down: a repeated down is noise
        // The table is tested for every point, so this also holds within one batch: with
        // multi-touch off and pointers 1 and 2 down together, 1 is taken and 2 ends the loop.
        if (!_multipleTouch && !_touches.empty()) break;
        if (_touches.size() >= static_cast<size_t>(EventTouch::MAX_TOUCHES)) {
            ENGINE_LOGW("touch %d ignored: %d touches are down already", p.id, EventTouch::MAX_TOUCHES);
            break;
        }
        auto* touch = new Touch();
        if (p.viewLocation) touch->setTouchInfo(p.id, p.location, *p.viewLocation);
        else touch->setTouchInfo(p.id, p.location);
        _touches.pushBack(touch);
        // Gives up the reference from new; the table's own reference now keeps the touch alive.
        touch->release();
        began.push_back(touch);
    }
    if (!began.empty()) deliver(static_cast<int>(EventTouch::EventCode::BEGAN), began);
}

void TouchInput::touchesMoved(const std::vector<Point>& points) { finishOrMove(points, Phase::MOVED); }
void TouchInput::touchesEnded(const std::vector<Point>& points) { finishOrMove(points, Phase::ENDED); }
void TouchInput::touchesCancelled(const std::vector<Point>& points) { finishOrMove(points, Phase::CANCELLED); }

void TouchInput::finishOrMove(const std::vector<Point>& points, Phase phase) {
    // Held here until delivered: finished touches leave the table first, so that a listener
    // that asks sees only the pointers still down.
    Vector<Touch*> touches;
    for (const Point& p : points) {
        Touch* touch = find(p.id);
        // The contains test matters for moves: a second point with the same id would overwrite the
        // previous location, so the first one in the batch counts.
        if (!touch || touches.contains(touch)) continue;  // not ours (filtered or unknown)
        if (p.viewLocation) touch->moveTo(p.location, *p.viewLocation);
        else touch->moveTo(p.location);
        touches.pushBack(touch);
        // Must come after the pushBack above, whose reference keeps the touch alive once the table
        // lets go.
        if (phase != Phase::MOVED) _touches.eraseObject(touch);
    }
    if (touches.empty()) return;
    const EventTouch::EventCode code = phase == Phase::MOVED   ? EventTouch::EventCode::MOVED
                                       : phase == Phase::ENDED ? EventTouch::EventCode::ENDED
                                                               : EventTouch::EventCode::CANCELLED;
    deliver(static_cast<int>(code), touches.data());
}

// The event code travels as an int because the header does not include Event.h; it is cast back
// here.
void TouchInput::deliver(int code, const std::vector<Touch*>& touches) {
    EventDispatcher* dispatcher = _dispatcher ? _dispatcher : Director::getInstance()->getEventDispatcher();
    if (!dispatcher) return;
    // Lives on the stack and is gone once dispatchEvent returns, so a listener must not keep a
    // pointer to it.
    EventTouch event;
    event.setEventCode(static_cast<EventTouch::EventCode>(code));
    event.setTouches(touches);
    dispatcher->dispatchEvent(&event);
}

}  // namespace engine
