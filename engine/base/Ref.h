#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <typename T>
class WeakPtr;

namespace detail {
// Shared by an object and the weak pointers to it: the object clears `alive` as it goes, the
// last of them deletes the link.
struct WeakLink {
    bool alive = true;
    unsigned int weakCount = 0;
};
// A weak pointer letting go of its link: the last one out after the object deletes it. Out of
// line so that, inlined into many copies of a weak pointer, the optimiser sees no delete it
// cannot pair (GCC 12 reported a use after free that cannot happen).
void releaseWeakLink(WeakLink* link);
}  // namespace detail

// Intrusive reference count. Objects start at 1 (owned by their creator); create() helpers
// autorelease that first reference so the caller only retains what it keeps.
class Ref {
public:
    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

public:
    virtual ~Ref();

private:
    template <typename T>
    friend class WeakPtr;
    // Made on the first weak pointer; expired before the destructors run.
    detail::WeakLink* weakLink();
    void expireWeakLink();

    unsigned int _referenceCount = 1;
    detail::WeakLink* _weakLink = nullptr;
};

// Objects autoreleased during a frame are released when the pool is drained, after rendering.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    void addObject(Ref* object);
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
    bool _clearing = false;
};

// Standard two-phase construction: new, init(args...), autorelease; null when init fails.
template <typename T, typename... Args>
T* createObject(Args&&... args) {
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine
