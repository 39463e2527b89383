/*
 * Builds, publishes and releases a bridge's hold on its Java object. bind fills a private Bound
 * and hands it to publish, which swaps it in under the mutex; get copies the shared pointer under
 * the same mutex. The failure paths past the environment check call unbind, so an earlier binding
 * does not outlive a failed one.
 */
#include "JniBinding.h"

#include "JniLog.h"

jobject JniBinding::Snapshot::object() const { return _bound ? _bound->object : nullptr; }

jmethodID JniBinding::Snapshot::method(size_t index) const {
    return _bound && index < _bound->methods.size() ? _bound->methods[index] : nullptr;
}

JniBinding::Bound::~Bound() {
    // A Bound dropped after a failed method lookup holds no references and needs no environment.
    if (!object && !clazz) return;
    JNIEnv* env = JNIHelper::getInstance()->getJNIEnv();
    JNIHelper::getInstance()->deleteGlobalRef(env, object);
    JNIHelper::getInstance()->deleteGlobalRef(env, clazz);
}

JniBinding::JniBinding(const JniMethodInfo* table, size_t count) : _table(table), _count(count) {}

bool JniBinding::bind(JNIEnv* env, jobject object, const Lines& lines) {
    if (!env) return false;
    jclass clazz = object ? env->GetObjectClass(object) : nullptr;
    if (JNIHelper::clearException(env, "GetObjectClass") || !clazz) {
        JNI_LOGE("%s", lines.classMissing);
        unbind();
        return false;
    }
    auto bound = std::make_shared<Bound>();
    bound->methods.assign(_count, nullptr);
    if (!JNIHelper::lookupMethods(env, clazz, _table, _count, bound->methods.data())) {
        env->DeleteLocalRef(clazz);
        unbind();
        return false;
    }
    // The global class reference keeps the class from being unloaded, which would invalidate the
    // method IDs.
    bound->clazz = static_cast<jclass>(env->NewGlobalRef(clazz));
    bound->object = env->NewGlobalRef(object);
    env->DeleteLocalRef(clazz);
    if (!bound->clazz || !bound->object) {
        JNI_LOGE("%s", lines.cacheFailed);
        JNIHelper::clearException(env, "NewGlobalRef");
        bound.reset();  // deletes whichever reference was made
        unbind();
        return false;
    }
    publish(std::move(bound));
    return true;
}

void JniBinding::unbind() { publish(nullptr); }

JniBinding::Snapshot JniBinding::get() const {
    // The copy made under the lock shares ownership, so a later publish cannot destroy the binding
    // this snapshot uses.
    std::lock_guard<std::mutex> lock(_mutex);
    return Snapshot(_current);
}

void JniBinding::publish(std::shared_ptr<const Bound> bound) {
    std::shared_ptr<const Bound> replaced;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        replaced = std::move(_current);
        _current = std::move(bound);
    }
    // Let go outside the lock: the last holder deletes the old references through the VM.
}
