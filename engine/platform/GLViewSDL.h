#pragma once
#include <functional>

#include "engine/platform/GLView.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

// A view in an SDL2 window with a GLES 2 context (X11, Xvfb, or SDL's offscreen driver). The
// left mouse button is one touch (id 0); pressed with Ctrl held it is two, the second (id 1)
// mirrored about the press point, to pinch and turn. Every other event goes to the event handler.
class GLViewSDL : public GLView {
public:
    static GLViewSDL* create(const std::string& viewName, int width, int height, bool visible = true);
    bool init(const std::string& viewName, int width, int height, bool visible);
    ~GLViewSDL() override;

    bool isOpenGLReady() const override { return _context != nullptr; }
    bool makeCurrent() override;
    void swapBuffers() override;
    void pollEvents() override;
    bool windowShouldClose() const override { return _shouldClose; }
    void end() override;

    // Events other than the mouse's and the window's close (keys, text, minimise, restore).
    void setEventHandler(std::function<void(const SDL_Event&)> handler) { _eventHandler = std::move(handler); }
    // Handles one event as pollEvents would (lets a host or a test inject events).
    void handleEvent(const SDL_Event& event);
    SDL_Window* getWindow() const { return _window; }

private:
    GLViewSDL() = default;
    Vec2 toFramePixels(int x, int y) const;
    // The mouse's finger at p, and its mirrored twin while Ctrl was held at the press.
    void mouseTouches(const Vec2& p, void (GLView::*deliver)(int, const intptr_t[], const float[], const float[]));

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _shouldClose = false;
    bool _mouseDown = false;
    bool _mirrorFinger = false;
    Vec2 _pressPoint;
    std::function<void(const SDL_Event&)> _eventHandler;
};

}  // namespace engine
