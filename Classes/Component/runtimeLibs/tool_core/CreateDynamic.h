#pragma once
#include "engine/base/Ref.h"

// The creator stored in the registry for T: T's own createRuntime().
template <typename T>
class CreateDynamic {
public:
    static engine::Ref* CreateDynamicClass() { return T::createRuntime(); }
};

// The body every createRuntime() shares: a new T, its init(); autoreleased on success, destroyed
// and null on failure.
template <typename T>
T* makeRuntime() {
    T* object = new T();
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}
