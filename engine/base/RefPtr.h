#pragma once
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

// Retaining handle for members: holds one reference for as long as it points at an object.
// Tag for taking over the reference a new object was made with (no extra retain).
struct AdoptRef {};
inline constexpr AdoptRef adoptRef{};

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    // Takes over the caller's reference: `RefPtr<X> x(new X(), adoptRef)` ends with one count.
    RefPtr(T* p, AdoptRef) : _p(p) {}
    RefPtr(T* p) : _p(p) { if (_p) _p->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(T* p) {
        if (p) p->retain();
        T* old = std::exchange(_p, p);
        if (old) old->release();
        return *this;
    }
    RefPtr& operator=(const RefPtr& o) { return *this = o._p; }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            T* old = std::exchange(_p, std::exchange(o._p, nullptr));
            if (old) old->release();
        }
        return *this;
    }

    void reset() {
        if (T* old = std::exchange(_p, nullptr)) old->release();
    }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    operator T*() const { return _p; }  // NOLINT: lets a handle pass where a pointer is expected

private:
    T* _p = nullptr;
};

}  // namespace engine
