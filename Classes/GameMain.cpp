// The engine's Android start-up hook: the glue calls it once, before launching.
#include <android/log.h>
#include <jni.h>

#include "GameApplication.h"

extern "C" __attribute__((visibility("default"))) void rig_android_app_init(JNIEnv* env) {
    __android_log_print(ANDROID_LOG_DEBUG, "main", "rig_android_app_init");
    // The engine's application base keeps it as the process-wide application for the whole run.
    new GameApplication();
}
