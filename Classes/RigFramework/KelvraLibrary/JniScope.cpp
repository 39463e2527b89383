/*
 * Brackets Java calls with a local reference frame and exception handling. Strings made by str die
 * with the frame, so they must not outlive the scope.
 */
#include "JniScope.h"

#include "JNIHelper.h"

JniScope::JniScope(const char* operation, int localCapacity) : _operation(operation) {
    _env = JNIHelper::getInstance()->getJNIEnv();
    if (!_env) return;
    // A frame that cannot be opened leaves the references to the thread's own frame.
    _framed = _env->PushLocalFrame(localCapacity) == JNI_OK;
    if (!_framed) JNIHelper::clearException(_env, _operation);
}

JniScope::~JniScope() {
    if (!_env) return;
    JNIHelper::clearException(_env, _operation);
    // Popping without a frame of its own would close one that belongs to the caller.
    if (_framed) _env->PopLocalFrame(nullptr);
}

jstring JniScope::str(const std::string& utf8) { return JNIHelper::newString(_env, utf8); }

bool JniScope::failed() {
    if (!JNIHelper::clearException(_env, _operation)) return false;
    _threw = true;
    return true;
}

std::string JniScope::toString(jstring text) { return JNIHelper::toString(_env, text); }
