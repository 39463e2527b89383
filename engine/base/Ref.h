#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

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
    unsigned int _referenceCount = 1;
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
