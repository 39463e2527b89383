#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/platform/Application.h"
#include "engine/platform/GL.h"

namespace engine {

class GLView;

// What a view reports to the layer that draws on it. The director installs itself as the sink of
// the view it is given; a view without a sink keeps its events to itself.
class GLViewSink {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    struct TouchPoint {
        int id;
        Vec2 location;      // world coordinates (design units, y up)
        Vec2 viewLocation;  // as given: view coordinates (pixels from the top-left)
    };
    virtual ~GLViewSink() = default;
    // The frame size or the design resolution changed.
    virtual void viewGeometryChanged(GLView* view) = 0;
    // The view is going (or its context ends, still current): let go of it.
    virtual void viewWillEnd(GLView* view) = 0;
    virtual void viewTouches(GLView* view, TouchPhase phase, const std::vector<TouchPoint>& points) = 0;
};

// How the design resolution fills the frame. Codes are the engine's: no-border is 1.
enum class ResolutionPolicy {
    EXACT_FIT = 0,     // both axes stretched independently
    NO_BORDER = 1,     // one scale, the larger ratio: fills the frame, may crop
    SHOW_ALL = 2,      // one scale, the smaller ratio: all visible, may leave bars
    FIXED_HEIGHT = 3,  // height fits, the design width follows the frame's aspect
    FIXED_WIDTH = 4,   // width fits, the design height follows the frame's aspect
    UNKNOWN = 5,
};

// The surface the engine draws on. Frame size in pixels; a design resolution with a policy
// maps design units onto the frame. View coordinates are pixels from the top-left corner of the
// frame; world coordinates are design units from the bottom-left corner.
class GLView : public Ref {
public:
    // Attributes every view is made with (set before creating one); the application's store.
    static void setGLContextAttrs(const GLContextAttrs& attrs) { Application::setGLContextAttrs(attrs); }
    static GLContextAttrs getGLContextAttrs() { return Application::getGLContextAttrs(); }

    // create(name) asks the factory the host installed (a window or a headless view on the
    // desktop, a headless view in tests); without one there is no view (null, logged).
    using Factory = std::function<GLView*(const std::string& viewName)>;
    static void setFactory(Factory factory);
    static GLView* create(const std::string& viewName);

    ~GLView() override;

    virtual bool isOpenGLReady() const = 0;
    virtual bool makeCurrent() = 0;
    virtual void swapBuffers() = 0;
    // Delivers pending window events (touches from the mouse, close requests).
    virtual void pollEvents() {}
    virtual bool windowShouldClose() const { return false; }
    // Releases the context; the view draws nothing afterwards.
    virtual void end() = 0;
    // The framebuffer that is the screen (0 for a window, an own object when headless).
    virtual GLuint getDefaultFramebuffer() const { return 0; }

    const std::string& getViewName() const { return _viewName; }

    // --- geometry ------------------------------------------------------------------------
    const Size& getFrameSize() const { return _frameSize; }
    virtual void setFrameSize(float width, float height);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // The design area in frame pixels (bottom-left origin); may reach past the frame.
    const Rect& getViewPortRect() const { return _viewPortRect; }
    // The part of the design area that is on screen, in design units.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }

    Vec2 convertViewToWorld(const Vec2& viewPoint) const;
    Vec2 convertWorldToView(const Vec2& worldPoint) const;

    // --- scissor (boxes in points of the current render target) --------------------------
    bool isScissorEnabled() const { return _scissor.enabled; }
    void setScissorEnabled(bool enabled);
    // Sets the box (and leaves the on/off state alone).
    void setScissorInPoints(float x, float y, float width, float height);
    Rect getScissorRect() const { return _scissor.box; }
    // Switches the scissor on with the box cut to the box in force (an empty box when they do
    // not meet; the box itself when no scissor was on). popScissor restores the outer state.
    void pushScissor(const Rect& box);
    void popScissor();
    // Kept by the renderer while it draws into a render target: scissor boxes map to that
    // target, and the outer scissor is switched off until the target is left.
    void pushRenderTargetMapping(const Vec2& pointOrigin, const Vec2& pointScale);
    void popRenderTargetMapping();

    // --- screen pixels ------------------------------------------------------------------
    // The screen's pixels as they are now: RGBA, rows top first, premultiplied as drawn. False
    // (and nothing read) without a context or with an empty frame.
    bool readScreenPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    // --- sink ---------------------------------------------------------------------------
    // Not retained; the sink clears itself when it lets go of the view.
    void setSink(GLViewSink* sink) { _sink = sink; }
    GLViewSink* getSink() const { return _sink; }

    // --- touches (view coordinates, pixels from the top-left) -------------------------
    // Converted to world coordinates and handed to the sink (the director's touch input, which
    // dispatches them through its event dispatcher).
    void handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]);
    // Off: only one finger at a time is delivered; others are ignored until it lifts.
    void setMultipleTouchEnabled(bool enabled);
    bool isMultipleTouchEnabled() const { return _multipleTouch; }

protected:
    GLView();
    bool initView(const std::string& viewName, float frameWidth, float frameHeight);
    // Called by end() while the context is still current: the sink lets go of the view and of
    // what was made in that context.
    void contextWillEnd();
    void updateDesignResolution();
    void applyScissorBox();
    using Phase = GLViewSink::TouchPhase;
    void deliverTouches(Phase phase, int count, const intptr_t ids[], const float xs[], const float ys[]);

    std::string _viewName;
    Size _frameSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    float _scaleX = 1.f, _scaleY = 1.f;
    Rect _viewPortRect;

    struct ScissorState {
        bool enabled = false;
        Rect box;
    };
    struct TargetMapping {
        Vec2 origin;
        Vec2 scale{1.f, 1.f};
        ScissorState outer;  // the scissor of the enclosing target, restored on pop
    };
    ScissorState _scissor;
    std::vector<ScissorState> _scissorStack;
    std::vector<TargetMapping> _targets;

    GLViewSink* _sink = nullptr;
    bool _multipleTouch = true;
};

}  // namespace engine
