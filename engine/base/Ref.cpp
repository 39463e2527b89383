#include "engine/base/Ref.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Ref::~Ref() { expireWeakLink(); }

void Ref::retain() { ++_referenceCount; }

void Ref::release() {
    ENGINE_CHECK(_referenceCount > 0, "release of an object that has no references left");
    if (--_referenceCount == 0) {
        // Weak pointers read null from here on, also from inside the destructors that follow.
        expireWeakLink();
        delete this;
    }
}

detail::WeakLink* Ref::weakLink() {
    if (_weakLink == nullptr) _weakLink = new detail::WeakLink();
    return _weakLink;
}

void detail::releaseWeakLink(WeakLink* link) {
    if (link && --link->weakCount == 0 && !link->alive) delete link;
}

void Ref::expireWeakLink() {
    detail::WeakLink* link = _weakLink;
    if (link == nullptr) return;
    _weakLink = nullptr;
    link->alive = false;
    if (link->weakCount == 0) delete link;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::clear() {
    // Releasing may autorelease more objects (a destructor creating a temporary); those go
    // into the next frame's batch instead of being lost.
    std::vector<Ref*> batch;
    batch.swap(_objects);
    _clearing = true;
    for (Ref* object : batch) object->release();
    _clearing = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
