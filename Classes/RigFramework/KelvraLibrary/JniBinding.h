#pragma once
#include <jni.h>

#include <cstddef>
#include <vector>

#include "JNIHelper.h"

// What a bridge keeps of its Java object: global references to the object and its class and the
// IDs of its methods. Binding is all or nothing: every method is looked up first, and the object
// is kept only when all are found; otherwise the bridge stays unbound (and a binding it had is
// dropped), so that it answers its defaults.
class JniBinding {
public:
    JniBinding(const JniMethodInfo* table, size_t count);
    ~JniBinding();
    JniBinding(const JniBinding&) = delete;
    JniBinding& operator=(const JniBinding&) = delete;

    struct Lines {
        const char* classMissing;  // the object has no class (or there is no object)
        const char* cacheFailed;   // no global reference could be made
    };
    bool bind(JNIEnv* env, jobject object, const Lines& lines);
    void unbind();

    bool bound() const { return _object != nullptr; }
    jobject object() const { return _object; }
    jmethodID method(size_t index) const { return index < _methods.size() ? _methods[index] : nullptr; }
    const JniMethodInfo& info(size_t index) const { return _table[index]; }

private:
    const JniMethodInfo* _table;
    size_t _count;
    jclass _class = nullptr;
    jobject _object = nullptr;
    std::vector<jmethodID> _methods;
};
