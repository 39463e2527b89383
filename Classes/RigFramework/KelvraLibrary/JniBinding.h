#pragma once
#include <jni.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "JNIHelper.h"

// What a bridge keeps of its Java object: global references to the object and its class and the
// IDs of its methods. Binding is all or nothing: every method is looked up first, and the object
// is kept only when all are found; otherwise the bridge stays unbound (and a binding it had is
// dropped), so that it answers its defaults.
//
// nativeInit runs on a Java thread while the engine thread may be calling the bridge. A binding is
// therefore built whole and then published at once; a call takes a snapshot and uses its object
// and methods together. A replaced binding lives on until the last snapshot of it is gone, so
// its global references are never deleted under a call that still uses them.
class JniBinding {
    struct Bound;

public:
    // One published binding, or none (then object and methods are null).
    class Snapshot {
    public:
        Snapshot() = default;
        explicit operator bool() const { return _bound != nullptr; }
        jobject object() const;
        jmethodID method(size_t index) const;

    private:
        friend class JniBinding;
        explicit Snapshot(std::shared_ptr<const Bound> bound) : _bound(std::move(bound)) {}
        std::shared_ptr<const Bound> _bound;
    };

    JniBinding(const JniMethodInfo* table, size_t count);
    ~JniBinding() = default;
    JniBinding(const JniBinding&) = delete;
    JniBinding& operator=(const JniBinding&) = delete;

    struct Lines {
        const char* classMissing;  // the object has no class (or there is no object)
        const char* cacheFailed;   // no global reference could be made
    };
    bool bind(JNIEnv* env, jobject object, const Lines& lines);
    void unbind();

    // Any thread.
    Snapshot get() const;
    bool bound() const { return static_cast<bool>(get()); }
    const JniMethodInfo& info(size_t index) const { return _table[index]; }

private:
    struct Bound {
        jclass clazz = nullptr;
        jobject object = nullptr;
        std::vector<jmethodID> methods;
        ~Bound();  // deletes the global references, on whichever thread lets go last
    };
    void publish(std::shared_ptr<const Bound> bound);

    const JniMethodInfo* _table;
    size_t _count;
    mutable std::mutex _mutex;
    std::shared_ptr<const Bound> _current;
};
