/*
 * Opens the Mesa surfaceless EGL display on the first call and returns the same handle on later
 * ones.
 */
#include "engine/platform/EGLDisplayKeeper.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <mutex>

#include "engine/base/Log.h"

namespace engine::egl {

void* surfacelessDisplay() {
    static std::once_flag once;
    static EGLDisplay display = EGL_NO_DISPLAY;
    // Concurrent first callers wait here until the lambda returns. A failed attempt also counts as
    // the one run, so display stays EGL_NO_DISPLAY and later calls give null without trying again.
    std::call_once(once, [] {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            ENGINE_LOGE("EGL: eglGetPlatformDisplayEXT is missing");
            return;
        }
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
            ENGINE_LOGE("EGL: cannot initialise the surfaceless display (0x%04X)", eglGetError());
            return;
        }
        display = d;
    });
    return display == EGL_NO_DISPLAY ? nullptr : display;
}

}  // namespace engine::egl
