#include "GameEntry.h"

#include "engine/base/Log.h"

// The engine's start-up hook, defined by the game library once its start-up exists. Weak, so
// that the program links (and runs the demo) without it. The phone hands it the JNI
// environment; the desktop has none to give at this point.
extern "C" void rig_android_app_init(void* env) __attribute__((weak));

namespace desktop {

bool startGameApplication() {
    if (!rig_android_app_init) return false;
    rig_android_app_init(nullptr);
    return true;
}

}  // namespace desktop
