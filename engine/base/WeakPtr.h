#pragma once
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

// Non-owning handle to a Ref object: get() gives the object while it lives and null once its
// last reference has gone (already inside its destructors). Work that may outlive its object
// (a posted reward, a late answer) holds the object this way and checks get() before use.
// Engine thread only: the object and its weak pointers must be made, copied, read and
// destroyed on the thread that releases the object.
template <typename T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* object) { attach(object); }  // NOLINT: implicit like a pointer
    WeakPtr(const WeakPtr& o) : _object(o._object), _link(o._link) {
        if (_link) ++_link->weakCount;
    }
    WeakPtr(WeakPtr&& o) noexcept : _object(std::exchange(o._object, nullptr)), _link(std::exchange(o._link, nullptr)) {}
    ~WeakPtr() { detach(); }

    WeakPtr& operator=(T* object) {
        detach();
        attach(object);
        return *this;
    }
    WeakPtr& operator=(const WeakPtr& o) {
        if (this != &o) {
            detail::WeakLink* link = o._link;
            if (link) ++link->weakCount;
            detach();
            _object = o._object;
            _link = link;
        }
        return *this;
    }
    WeakPtr& operator=(WeakPtr&& o) noexcept {
        if (this != &o) {
            detach();
            _object = std::exchange(o._object, nullptr);
            _link = std::exchange(o._link, nullptr);
        }
        return *this;
    }

    T* get() const { return _link && _link->alive ? _object : nullptr; }
    // True once the object it was given has gone (false for one that never had an object).
    bool expired() const { return _link && !_link->alive; }
    void reset() { detach(); }

private:
    void attach(T* object) {
        if (object == nullptr) return;
        _object = object;
        _link = static_cast<Ref*>(object)->weakLink();
        ++_link->weakCount;
    }
    void detach() {
        detail::WeakLink* link = std::exchange(_link, nullptr);
        _object = nullptr;
        detail::releaseWeakLink(link);
    }

    T* _object = nullptr;
    detail::WeakLink* _link = nullptr;
};

}  // namespace engine
