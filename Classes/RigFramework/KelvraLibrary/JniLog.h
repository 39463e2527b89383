#pragma once
#include <android/log.h>

// Every service bridge logs at error priority under one tag, so that a phone's log shows the whole
// conversation with the Java side in one filter.
#define JNI_LOG_TAG "from jni"
#define JNI_LOGE(...) __android_log_print(ANDROID_LOG_ERROR, JNI_LOG_TAG, __VA_ARGS__)
