#pragma once
#include "engine/platform/GLView.h"

namespace engine {

// A view without a window: a GLES 2 context on Mesa's surfaceless EGL platform. With no surface
// there is no framebuffer 0, so the screen is a framebuffer object of the frame size (colour
// RGBA8 plus the depth and stencil the context attributes ask for).
class GLViewHeadless : public GLView {
public:
    // Null (logged) without a context or for a frame larger than the context renders.
    static GLViewHeadless* create(const std::string& viewName, int width, int height);
    bool init(const std::string& viewName, int width, int height);
    // The largest frame this GL renders (its renderbuffer and viewport limits), asked of a
    // context made for the question; false without one.
    static bool largestFrame(int* width, int* height);
    ~GLViewHeadless() override;

    bool isOpenGLReady() const override { return _context != nullptr && _framebuffer != 0; }
    bool makeCurrent() override;
    void swapBuffers() override;
    void end() override;
    GLuint getDefaultFramebuffer() const override { return _framebuffer; }
    // Reallocates the screen (its content is lost).
    void setFrameSize(float width, float height) override;

private:
    GLViewHeadless() = default;
    bool createScreen(int width, int height);
    void destroyScreen();

    void* _display = nullptr;
    void* _context = nullptr;
    GLuint _framebuffer = 0;
    GLuint _colorBuffer = 0;
    GLuint _depthStencilBuffer = 0;
    GLuint _stencilBuffer = 0;
};

}  // namespace engine
