/*
 * Provides a view without a window: a GLES 2 context is made current with no EGL surface, and a
 * framebuffer object serves as the screen. init creates the context, checks the frame against the
 * GL limits and builds the framebuffer; setFrameSize replaces that framebuffer, and end takes
 * everything down. createScreen, destroyScreen and currentLimits work on the current context, so
 * makeCurrent comes before them. The display belongs to the whole process and is not terminated
 * here.
 */
#include "engine/platform/GLViewHeadless.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/EGLDisplayKeeper.h"

namespace engine {

namespace {
// The current context's largest renderbuffer and viewport.
void currentLimits(int* width, int* height) {
    // A frame must fit both limits, since its buffers are allocated at that size and the viewport
    // covers them. A renderbuffer limit of 16384 with viewport limits of 8192 x 8192 gives 8192 x
    // 8192.
    GLint renderbuffer = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    *width = std::min(renderbuffer, viewport[0]);
    *height = std::min(renderbuffer, viewport[1]);
}
}  // namespace

// Asks a throwaway context, so no view is needed. The outputs are left unwritten when it fails
// before that context becomes current.
bool GLViewHeadless::largestFrame(int* width, int* height) {
    EGLDisplay display = egl::surfacelessDisplay();
    if (!display) return false;
    const EGLint configAttrs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    if (!eglChooseConfig(display, configAttrs, &config, 1, &found) || found == 0) return false;
    // The bound API is per-thread state and decides which kind of context eglCreateContext makes.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttrs);
    if (context == EGL_NO_CONTEXT) return false;
    // Whatever was current before is current again afterwards.
    EGLDisplay previousDisplay = eglGetCurrentDisplay();
    // Must be read before eglMakeCurrent below replaces it.
    EGLContext previous = eglGetCurrentContext();
    EGLSurface draw = eglGetCurrentSurface(EGL_DRAW), read = eglGetCurrentSurface(EGL_READ);
    const bool ok = eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
    if (ok) currentLimits(width, height);
    // The temporary context is released either way, because EGL puts off destroying a context for
    // as long as it is current.
    if (previous != EGL_NO_CONTEXT)
        eglMakeCurrent(previousDisplay, draw, read, previous);
    else
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    return ok && *width > 0 && *height > 0;
}

GLViewHeadless* GLViewHeadless::create(const std::string& viewName, int width, int height) {
    auto* v = new GLViewHeadless();
    if (v->init(viewName, width, height)) {
        // The caller must retain the view to keep it past the autorelease.
        v->autorelease();
        return v;
    }
    // Works after a failure at any stage of init: the destructor calls end, which returns at once
    // when there is no context.
    delete v;
    return nullptr;
}

bool GLViewHeadless::init(const std::string& viewName, int width, int height) {
    if (width <= 0 || height <= 0) {
        ENGINE_LOGE("GLViewHeadless: frame %d x %d", width, height);
        return false;
    }
    _display = egl::surfacelessDisplay();
    if (!_display) return false;
    EGLDisplay display = _display;
    const GLContextAttrs a = getGLContextAttrs();
    // EGL treats the colour, depth and stencil sizes as minimums. The pixels drawn live in
    // renderbuffers, whose formats createScreen chooses itself.
    const EGLint configAttrs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                  EGL_RED_SIZE, a.redBits, EGL_GREEN_SIZE, a.greenBits, EGL_BLUE_SIZE, a.blueBits,
                                  EGL_ALPHA_SIZE, a.alphaBits, EGL_DEPTH_SIZE, a.depthBits, EGL_STENCIL_SIZE,
                                  a.stencilBits, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    if (!eglChooseConfig(display, configAttrs, &config, 1, &found) || found == 0) {
        ENGINE_LOGE("GLViewHeadless: no EGL config for the context attributes (0x%04X)", eglGetError());
        return false;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttrs);
    if (context == EGL_NO_CONTEXT) {
        ENGINE_LOGE("GLViewHeadless: cannot create a GLES 2 context (0x%04X)", eglGetError());
        return false;
    }
    // Stored before makeCurrent, which reads it. From here on each failure goes through end, which
    // frees the context.
    _context = context;
    if (!makeCurrent()) {
        end();
        return false;
    }
    int largestWidth = 0, largestHeight = 0;
    currentLimits(&largestWidth, &largestHeight);
    if (width > largestWidth || height > largestHeight) {
        ENGINE_LOGE("GLViewHeadless: frame %d x %d exceeds the largest this GL renders, %d x %d", width, height,
                    largestWidth, largestHeight);
        end();
        return false;
    }
    if (!createScreen(width, height)) {
        end();
        return false;
    }
    // Comes last, so the geometry is set only once a screen of that size exists.
    initView(viewName, float(width), float(height));
    return true;
}

// Ending here, not in the base destructor, lets the sink release its GL objects while the context
// still exists.
GLViewHeadless::~GLViewHeadless() { end(); }

bool GLViewHeadless::makeCurrent() {
    if (!_context) return false;
    // Having no draw or read surface relies on the driver's support for surfaceless contexts.
    if (!eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(_context))) {
        ENGINE_LOGE("GLViewHeadless: eglMakeCurrent failed (0x%04X)", eglGetError());
        return false;
    }
    return true;
}

bool GLViewHeadless::createScreen(int width, int height) {
    const GLContextAttrs a = getGLContextAttrs();
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glGenRenderbuffers(1, &_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    // Only whether the depth and stencil bits are above zero matters here. When both are, one
    // packed buffer is attached at both points, since GLES 2 has no combined attachment point.
    if (a.depthBits > 0 && a.stencilBits > 0) {
        glGenRenderbuffers(1, &_depthStencilBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthStencilBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthStencilBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthStencilBuffer);
    } else if (a.depthBits > 0) {
        glGenRenderbuffers(1, &_depthStencilBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthStencilBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24_OES, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthStencilBuffer);
    } else if (a.stencilBits > 0) {
        glGenRenderbuffers(1, &_stencilBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _stencilBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _stencilBuffer);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ENGINE_LOGE("GLViewHeadless: screen framebuffer incomplete (0x%04X)", status);
        // Frees the partly built objects and zeroes their names, so a later destroyScreen has
        // nothing to delete.
        destroyScreen();
        return false;
    }
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    // New renderbuffer storage has undefined contents; clearing gives the first read opaque black.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return true;
}

void GLViewHeadless::destroyScreen() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_colorBuffer) glDeleteRenderbuffers(1, &_colorBuffer);
    if (_depthStencilBuffer) glDeleteRenderbuffers(1, &_depthStencilBuffer);
    if (_stencilBuffer) glDeleteRenderbuffers(1, &_stencilBuffer);
    // Zeroed names make a repeated call harmless.
    _framebuffer = _colorBuffer = _depthStencilBuffer = _stencilBuffer = 0;
}

void GLViewHeadless::setFrameSize(float width, float height) {
    // Fractions are dropped, and the base class gets the same whole numbers: 799.9 becomes 799 for
    // both the buffers and the frame size.
    int w = static_cast<int>(width), h = static_cast<int>(height);
    if (w <= 0 || h <= 0 || !_context) return;
    makeCurrent();
    int largestWidth = 0, largestHeight = 0;
    currentLimits(&largestWidth, &largestHeight);
    // Checked before the old screen is destroyed, so a refused size leaves the view as it was.
    if (w > largestWidth || h > largestHeight) {
        ENGINE_LOGE("GLViewHeadless: frame %d x %d exceeds the largest this GL renders, %d x %d", w, h, largestWidth,
                    largestHeight);
        return;
    }
    destroyScreen();
    if (!createScreen(w, h)) return;
    GLView::setFrameSize(float(w), float(h));
}

void GLViewHeadless::swapBuffers() {
    // There is no surface to swap; flushing submits the queued commands.
    if (_context) glFlush();
}

void GLViewHeadless::end() {
    if (!_context) return;
    makeCurrent();
    // The sink lets go first, while the context is current and the screen still exists.
    contextWillEnd();
    destroyScreen();
    // Released before it is destroyed, so that the destruction takes effect immediately.
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(_display, static_cast<EGLContext>(_context));
    eglReleaseThread();
    // Marks the view as ended: later calls to end, makeCurrent, swapBuffers and setFrameSize then
    // do nothing.
    _context = nullptr;
}

}  // namespace engine
