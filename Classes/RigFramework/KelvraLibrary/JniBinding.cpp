#include "JniBinding.h"

#include "JniLog.h"

JniBinding::JniBinding(const JniMethodInfo* table, size_t count)
    : _table(table), _count(count), _methods(count, nullptr) {}

JniBinding::~JniBinding() { unbind(); }

bool JniBinding::bind(JNIEnv* env, jobject object, const Lines& lines) {
    if (!env) return false;
    jclass clazz = object ? env->GetObjectClass(object) : nullptr;
    if (JNIHelper::clearException(env, "GetObjectClass") || !clazz) {
        JNI_LOGE("%s", lines.classMissing);
        unbind();
        return false;
    }
    std::vector<jmethodID> methods(_count, nullptr);
    if (!JNIHelper::lookupMethods(env, clazz, _table, _count, methods.data())) {
        env->DeleteLocalRef(clazz);
        unbind();
        return false;
    }
    auto globalClass = static_cast<jclass>(env->NewGlobalRef(clazz));
    jobject globalObject = env->NewGlobalRef(object);
    env->DeleteLocalRef(clazz);
    if (!globalClass || !globalObject) {
        JNI_LOGE("%s", lines.cacheFailed);
        JNIHelper::clearException(env, "NewGlobalRef");
        if (globalClass) env->DeleteGlobalRef(globalClass);
        if (globalObject) env->DeleteGlobalRef(globalObject);
        unbind();
        return false;
    }
    unbind();
    _class = globalClass;
    _methods = std::move(methods);
    _object = globalObject;
    return true;
}

void JniBinding::unbind() {
    jobject object = _object;
    jclass clazz = _class;
    _object = nullptr;
    _class = nullptr;
    for (auto& m : _methods) m = nullptr;
    if (!object && !clazz) return;
    JNIEnv* env = JNIHelper::getInstance()->getJNIEnv();
    JNIHelper::getInstance()->deleteGlobalRef(env, object);
    JNIHelper::getInstance()->deleteGlobalRef(env, clazz);
}
