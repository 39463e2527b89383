/*
 * Maps design units onto a frame of pixels, and uses that mapping to turn touches into world
 * coordinates and scissor boxes into pixels. updateDesignResolution derives the scales and
 * viewport rectangle from frame size, design size and policy, then tells the sink; the conversions
 * only read what it stored. Scissor states and render target mappings sit on two stacks, so pushes
 * and pops must pair up and nest.
 */
#include "engine/platform/GLView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {
GLView::Factory& factory() {
    // Built on first use, so a host may install its factory from a static initialiser in another
    // source file.
    static GLView::Factory f;
    return f;
}
}  // namespace

void GLView::setFactory(Factory f) { factory() = std::move(f); }

GLView* GLView::create(const std::string& viewName) {
    if (factory()) return factory()(viewName);
    ENGINE_LOGE("GLView: no view for \"%s\": the host installed no view factory", viewName.c_str());
    return nullptr;
}

GLView::GLView() = default;
GLView::~GLView() {
    // The derived part is already destroyed here, so the sink must not call the view's pure
    // virtual functions. A sink that cleared itself during contextWillEnd is not told a second
    // time.
    if (_sink) _sink->viewWillEnd(this);
}

void GLView::contextWillEnd() {
    if (_sink) _sink->viewWillEnd(this);
}

bool GLView::initView(const std::string& viewName, float w, float h) {
    _viewName = viewName;
    _frameSize = Size(w, h);
    // Design size equals frame size at first, so both scales are 1 until a design resolution is
    // set.
    _designSize = _frameSize;
    _policy = ResolutionPolicy::SHOW_ALL;
    updateDesignResolution();
    return true;
}

void GLView::setFrameSize(float width, float height) {
    _frameSize = Size(width, height);
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.f || height <= 0.f) {
        ENGINE_LOGE("GLView: design resolution %g x %g ignored", width, height);
        return;
    }
    _designSize = Size(width, height);
    _policy = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    // With an empty size the previous scales and viewport stay in force, which also keeps the
    // scales above zero for the divisions elsewhere.
    if (_frameSize.width <= 0.f || _frameSize.height <= 0.f || _designSize.width <= 0.f ||
        _designSize.height <= 0.f)
        return;
    float sx = _frameSize.width / _designSize.width;
    float sy = _frameSize.height / _designSize.height;
    // Example: frame 1280 x 720, design 960 x 640 gives ratios 1.333 and 1.125. NO_BORDER takes
    // 1.333 for both axes, SHOW_ALL takes 1.125.
    switch (_policy) {
        case ResolutionPolicy::NO_BORDER:
            sx = sy = std::max(sx, sy);
            break;
        case ResolutionPolicy::SHOW_ALL:
            sx = sy = std::min(sx, sy);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            sx = sy;
            // Overwrites the requested width; the height stays the fixed input, so a later resize
            // computes the width afresh. In the example 1280 / 1.125 = 1137.8 becomes 1138,
            // rounded up so the design area covers the frame.
            _designSize.width = std::ceil(_frameSize.width / sx);
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            sy = sx;
            _designSize.height = std::ceil(_frameSize.height / sy);
            break;
        case ResolutionPolicy::EXACT_FIT:
        case ResolutionPolicy::UNKNOWN:
            break;
    }
    _scaleX = sx;
    _scaleY = sy;
    float vw = _designSize.width * sx, vh = _designSize.height * sy;
    // Centres the design area. SHOW_ALL in the example gives 1080 x 720 at x = 100, leaving side
    // bars; NO_BORDER gives 1280 x 853.3 at y = -66.7, cropping top and bottom.
    _viewPortRect = Rect((_frameSize.width - vw) * 0.5f, (_frameSize.height - vh) * 0.5f, vw, vh);
    // The director's window and visible area follow the view it draws on.
    if (_sink) _sink->viewGeometryChanged(this);
}

Size GLView::getVisibleSize() const {
    // Only NO_BORDER crops by design. In the example 1280 x 720 divided by 1.333 shows 960 x 540
    // of the 960 x 640 design area, starting at (0, 50).
    if (_policy == ResolutionPolicy::NO_BORDER)
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    return _designSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (_policy == ResolutionPolicy::NO_BORDER) {
        Size v = getVisibleSize();
        return Vec2((_designSize.width - v.width) * 0.5f, (_designSize.height - v.height) * 0.5f);
    }
    return Vec2::ZERO;
}

Vec2 GLView::convertViewToWorld(const Vec2& p) const {
    // Takes off the viewport offset before scaling, and flips y because view coordinates run
    // downwards. With SHOW_ALL in the example, view point (640, 360) becomes ((640 - 100) / 1.125,
    // 360 / 1.125) = (480, 320), the design centre.
    return Vec2((p.x - _viewPortRect.origin.x) / _scaleX,
                (_frameSize.height - p.y - _viewPortRect.origin.y) / _scaleY);
}

Vec2 GLView::convertWorldToView(const Vec2& w) const {
    return Vec2(w.x * _scaleX + _viewPortRect.origin.x, _frameSize.height - (w.y * _scaleY + _viewPortRect.origin.y));
}

// --- scissor ---------------------------------------------------------------------------

void GLView::applyScissorBox() {
    // The innermost render target's mapping replaces the screen's; the two are not combined.
    Vec2 origin = _targets.empty() ? _viewPortRect.origin : _targets.back().origin;
    Vec2 scale = _targets.empty() ? Vec2(_scaleX, _scaleY) : _targets.back().scale;
    const Rect& b = _scissor.box;
    // Edges are rounded separately so that boxes sharing an edge share the pixel column.
    long x0 = std::lround(origin.x + b.getMinX() * scale.x);
    long y0 = std::lround(origin.y + b.getMinY() * scale.y);
    long x1 = std::lround(origin.x + b.getMaxX() * scale.x);
    long y1 = std::lround(origin.y + b.getMaxY() * scale.y);
    // GL rejects a negative width or height, so a box turned inside out becomes an empty one.
    glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(std::max(0L, x1 - x0)),
              static_cast<GLsizei>(std::max(0L, y1 - y0)));
}

void GLView::setScissorEnabled(bool enabled) {
    _scissor.enabled = enabled;
    if (enabled) {
        // The stored box is in points, so it is mapped again here in case the scales or the target
        // changed since it was set.
        applyScissorBox();
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void GLView::setScissorInPoints(float x, float y, float width, float height) {
    _scissor.box = Rect(x, y, width, height);
    applyScissorBox();
}

void GLView::pushScissor(const Rect& box) {
    // Saves the on/off flag with the box, so that popping the outermost push switches the scissor
    // off again if it was off.
    _scissorStack.push_back(_scissor);
    Rect r = _scissor.enabled ? box.intersection(_scissor.box) : box;
    setScissorInPoints(r.origin.x, r.origin.y, r.size.width, r.size.height);
    setScissorEnabled(true);
}

void GLView::popScissor() {
    if (_scissorStack.empty()) {
        ENGINE_LOGE("GLView: popScissor without pushScissor");
        return;
    }
    _scissor = _scissorStack.back();
    _scissorStack.pop_back();
    applyScissorBox();
    setScissorEnabled(_scissor.enabled);
}

void GLView::pushRenderTargetMapping(const Vec2& pointOrigin, const Vec2& pointScale) {
    // Only the current state is saved, not _scissorStack, so scissors pushed inside the target
    // must be popped before the target is left.
    _targets.push_back(TargetMapping{pointOrigin, pointScale, _scissor});
    _scissor = ScissorState();
    glDisable(GL_SCISSOR_TEST);
}

void GLView::popRenderTargetMapping() {
    if (_targets.empty()) return;
    _scissor = _targets.back().outer;
    // Popped before the box is applied, because applyScissorBox maps through whatever target is on
    // top.
    _targets.pop_back();
    applyScissorBox();
    setScissorEnabled(_scissor.enabled);
}

// --- screenshot ------------------------------------------------------------------------

bool GLView::readScreenPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    int w = static_cast<int>(_frameSize.width), h = static_cast<int>(_frameSize.height);
    if (w <= 0 || h <= 0 || !isOpenGLReady()) return false;
    GLint previous = 0;
    // The caller may be drawing into another framebuffer, so its binding is put back after the
    // read.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, getDefaultFramebuffer());
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    // A row of RGBA bytes is always a multiple of four long, so this alignment adds no padding and
    // the buffer size is exact.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL rows start at the bottom; images start at the top.
    rgba.resize(pixels.size());
    size_t stride = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(&pixels[static_cast<size_t>(h - 1 - y) * stride], stride, &rgba[static_cast<size_t>(y) * stride]);
    width = w;
    height = h;
    return true;
}

// --- touches ---------------------------------------------------------------------------

void GLView::setMultipleTouchEnabled(bool enabled) { _multipleTouch = enabled; }

void GLView::deliverTouches(Phase phase, int count, const intptr_t ids[], const float xs[], const float ys[]) {
    if (count <= 0 || !ids || !xs || !ys || !_sink) return;
    std::vector<GLViewSink::TouchPoint> points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Vec2 view(xs[i], ys[i]);
        // Ids are narrowed to int. The sink gets both the converted point and the original one.
        points.push_back(GLViewSink::TouchPoint{static_cast<int>(ids[i]), convertViewToWorld(view), view});
    }
    _sink->viewTouches(this, phase, points);
}

void GLView::handleTouchesBegin(int n, const intptr_t ids[], const float xs[], const float ys[]) {
    deliverTouches(Phase::Began, n, ids, xs, ys);
}
void GLView::handleTouchesMove(int n, const intptr_t ids[], const float xs[], const float ys[]) {
    deliverTouches(Phase::Moved, n, ids, xs, ys);
}
void GLView::handleTouchesEnd(int n, const intptr_t ids[], const float xs[], const float ys[]) {
    deliverTouches(Phase::Ended, n, ids, xs, ys);
}
void GLView::handleTouchesCancel(int n, const intptr_t ids[], const float xs[], const float ys[]) {
    deliverTouches(Phase::Cancelled, n, ids, xs, ys);
}

}  // namespace engine
