/*
 * Runs a view in an SDL window with its own GLES 2 context and turns SDL events into touches. init
 * brings up the video subsystem, the window and the context in that order, and end takes them down
 * in reverse, so a failure midway undoes just the steps already done. pollEvents drains SDL's
 * queue through handleEvent, which scales left-button mouse positions to frame pixels and passes
 * them on as one or two fingers. The press state kept between events decides whether a motion or a
 * release counts.
 */
#include "engine/platform/GLViewSDL.h"

#include <SDL2/SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/EGLDisplayKeeper.h"

namespace engine {

GLViewSDL* GLViewSDL::create(const std::string& viewName, int width, int height, bool visible) {
    auto* v = new GLViewSDL();
    if (v->init(viewName, width, height, visible)) {
        v->autorelease();
        return v;
    }
    delete v;
    return nullptr;
}

bool GLViewSDL::init(const std::string& viewName, int width, int height, bool visible) {
    // Refused before SDL is touched, so there is nothing to undo.
    if (width <= 0 || height <= 0) return false;
    // SDL terminates its own EGL display with the window; holding ours keeps Mesa's driver
    // loaded for the process, as the headless views expect.
    egl::surfacelessDisplay();
    // SDL counts these calls: each failure below and end() must pair this one with a single
    // SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ENGINE_LOGE("GLViewSDL: SDL video: %s", SDL_GetError());
        return false;
    }
    const GLContextAttrs a = getGLContextAttrs();
    // SDL reads the attributes when it creates the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    _window = SDL_CreateWindow(viewName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!_window) {
        ENGINE_LOGE("GLViewSDL: window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        ENGINE_LOGE("GLViewSDL: GLES 2 context: %s", SDL_GetError());
        SDL_DestroyWindow(_window);
        // With _context still null, end() returns at once from the destructor; the window and
        // subsystem must therefore be released here.
        _window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Swaps wait for the display where the driver can; the host keeps to its frame interval
    // either way.
    if (SDL_GL_SetSwapInterval(1) != 0) {
        ENGINE_LOGI("GLViewSDL: the driver has no swap interval (%s)", SDL_GetError());
        SDL_GL_SetSwapInterval(0);
    }
    int dw = width, dh = height;
    // The frame size is the drawable's in pixels, which can differ from the size asked for.
    SDL_GL_GetDrawableSize(_window, &dw, &dh);
    initView(viewName, float(dw), float(dh));
    return true;
}

GLViewSDL::~GLViewSDL() { end(); }

bool GLViewSDL::makeCurrent() {
    if (!_context) return false;
    return SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context)) == 0;
}

void GLViewSDL::swapBuffers() {
    if (_window) SDL_GL_SwapWindow(_window);
}

void GLViewSDL::end() {
    // Makes a second call harmless, as when the destructor follows an explicit end().
    if (!_context) return;
    // contextWillEnd runs while the context still exists and, if the switch succeeds, is current.
    makeCurrent();
    contextWillEnd();
    SDL_GL_MakeCurrent(_window, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    _context = nullptr;
    SDL_DestroyWindow(_window);
    _window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 GLViewSDL::toFramePixels(int x, int y) const {
    // Window coordinates may be smaller than the drawable on high-density screens.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    // A 1600 pixel wide frame in an 800 unit window gives kx = 2, so x = 100 becomes 200. A zero
    // window size falls back to a scale of 1.
    float kx = ww > 0 ? _frameSize.width / float(ww) : 1.f;
    float ky = wh > 0 ? _frameSize.height / float(wh) : 1.f;
    return Vec2(float(x) * kx, float(y) * ky);
}

void GLViewSDL::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            _shouldClose = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && _window) {
                Vec2 p = toFramePixels(e.button.x, e.button.y);
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    _mouseDown = true;
                    // Ctrl at the press: a second finger mirrored about the press point, so a
                    // mouse can pinch and turn.
                    _mirrorFinger = (SDL_GetModState() & KMOD_CTRL) != 0;
                    _pressPoint = p;
                    // At the press itself both fingers lie on the same point; they part with the
                    // first motion.
                    mouseTouches(p, &GLView::handleTouchesBegin);
                } else if (_mouseDown) {
                    // A release counts only after a press seen here, so no touch ends that never
                    // began.
                    _mouseDown = false;
                    mouseTouches(p, &GLView::handleTouchesEnd);
                    // Cleared after the delivery, so that the second finger is lifted too, even if
                    // Ctrl was let go earlier.
                    _mirrorFinger = false;
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (_mouseDown && _window) mouseTouches(toFramePixels(e.motion.x, e.motion.y), &GLView::handleTouchesMove);
            break;
        default:
            if (_eventHandler) _eventHandler(e);
            break;
    }
}

void GLViewSDL::mouseTouches(const Vec2& p, void (GLView::*deliver)(int, const intptr_t[], const float[], const float[])) {
    const intptr_t ids[2] = {0, 1};
    // Pressed at (100, 100) and dragged to (130, 90), the twin is at (70, 110). With one finger
    // the count of 1 hides this entry.
    const Vec2 mirrored = _pressPoint * 2.f - p;
    const float xs[2] = {p.x, mirrored.x};
    const float ys[2] = {p.y, mirrored.y};
    (this->*deliver)(_mirrorFinger ? 2 : 1, ids, xs, ys);
}

void GLViewSDL::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

}  // namespace engine
