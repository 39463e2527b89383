/*
 * Renders nodes and other queued drawing into a texture instead of the screen, and reads the
 * result back as an image. Initialisation builds the colour texture, a framebuffer around it, an
 * optional depth or stencil buffer, and a child sprite that shows the texture. Drawing happens
 * between begin, which redirects the matrices and the renderer to the framebuffer, and end, which
 * undoes both and runs the queue. The clear functions queue their work inside such a pass, so it
 * keeps its place among the draws. A flag marks the open pass: a second begin on the same object
 * is refused, and so is an end without a begin.
 */
#include "engine/2d/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"

namespace engine {

RenderTexture::RenderTexture() = default;

RenderTexture* RenderTexture::create(int width, int height, Texture2D::PixelFormat format, GLenum depthStencilFormat) {
    auto* rt = new RenderTexture();
    if (rt->initWithWidthAndHeight(width, height, format, depthStencilFormat)) {
        rt->autorelease();
        return rt;
    }
    // The destructor frees whatever a half-finished initialisation had already made.
    delete rt;
    return nullptr;
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat format,
                                           GLenum depthStencilFormat) {
    if (!Node::init()) return false;
    if (width <= 0 || height <= 0) {
        ENGINE_LOGE("RenderTexture: cannot make a %d x %d texture", width, height);
        return false;
    }
    if (format != Texture2D::PixelFormat::RGBA8888) {
        ENGINE_LOGW("RenderTexture: only RGBA8888 is rendered to; using it");
        format = Texture2D::PixelFormat::RGBA8888;
    }
    auto* texture = new Texture2D();
    bool ok = texture->initWithData(nullptr, 0, format, width, height, Size(float(width), float(height)), true);
    _texture = texture;
    // Gives up the reference from new; _texture keeps the object alive for the calls below.
    texture->release();
    texture->setBottomUp(true);  // GL writes a target's rows from the bottom
    if (!ok) {
        ENGINE_LOGE("RenderTexture: cannot make a %d x %d texture", width, height);
        return false;
    }
    // The framebuffer binding and viewport are GL state shared with the rest of the program, so
    // they are noted here and put back before the function leaves, even when the framebuffer turns
    // out incomplete.
    GLint previous = 0, viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(), 0);
    if (depthStencilFormat) {
        glGenRenderbuffers(1, &_depthStencilBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthStencilBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, depthStencilFormat, width, height);
        // One renderbuffer serves both purposes. GL_DEPTH24_STENCIL8_OES sets both flags and is
        // attached twice, GL_STENCIL_INDEX8 sets only the stencil flag, and any other nonzero
        // format counts as depth only. A format of 0 skips the block, leaving a colour-only
        // target.
        _hasDepth = depthStencilFormat != GL_STENCIL_INDEX8;
        _hasStencil = depthStencilFormat == GL_DEPTH24_STENCIL8_OES || depthStencilFormat == GL_STENCIL_INDEX8;
        if (_hasDepth)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthStencilBuffer);
        if (_hasStencil)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthStencilBuffer);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // A new texture starts transparent, not with whatever the memory held.
        glViewport(0, 0, width, height);
        // glClear obeys the scissor box and the write masks, so these are opened first; otherwise
        // part of the texture or some channels could keep their old contents.
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearColor(0, 0, 0, 0);
        glClearDepthf(1);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | (_hasDepth ? GL_DEPTH_BUFFER_BIT : 0) | (_hasStencil ? GL_STENCIL_BUFFER_BIT : 0));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (GLView* view = Director::getInstance()->getOpenGLView()) {
        // The screen's scissor must not have been switched off behind its back.
        if (view->isScissorEnabled()) glEnable(GL_SCISSOR_TEST);
    }
    // Tested only now so that the failure path also leaves with the caller's framebuffer and
    // viewport restored.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ENGINE_LOGE("RenderTexture: framebuffer of %d x %d incomplete (0x%04X)", width, height, status);
        return false;
    }
    _width = width;
    _height = height;
    Sprite* sprite = Sprite::createWithTexture(_texture);
    if (!sprite) return false;
    sprite->setFlippedY(true);
    // Colours blended by alpha onto a transparent texture are stored already multiplied:
    // half-opaque full red lands as 0.5. Multiplying by alpha again when the sprite is drawn would
    // darken it to 0.25.
    sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    setSprite(sprite);
    return true;
}

RenderTexture::~RenderTexture() {
    if (_inPass) ENGINE_LOGE("RenderTexture: destroyed inside a pass");
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_depthStencilBuffer) glDeleteRenderbuffers(1, &_depthStencilBuffer);
}

// Passing the current sprite changes nothing, which spares it a removal with cleanup. Null just
// removes the old one.
void RenderTexture::setSprite(Sprite* sprite) {
    if (sprite == _sprite.get()) return;
    if (_sprite) removeChild(_sprite, true);
    _sprite = sprite;
    if (sprite) addChild(sprite);
}

void RenderTexture::begin() {
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    if (!renderer || !_framebuffer) {
        ENGINE_LOGE("RenderTexture: begin without a renderer");
        return;
    }
    if (_inPass) {
        ENGINE_LOGE("RenderTexture: begin inside its own pass");
        return;
    }
    // Set only after both checks, so a refused begin pushes nothing that end would have to pop.
    _inPass = true;
    // One unit equals one texel, with the origin at the bottom left: in a 256 x 128 texture, the
    // point (128, 64) is the centre.
    Mat4 projection = Mat4::orthographic(0, float(_width), 0, float(_height), -1024, 1024);
    director->pushMatrix(MatrixStackType::PROJECTION);
    director->loadMatrix(MatrixStackType::PROJECTION, projection);
    director->pushMatrix(MatrixStackType::MODELVIEW);
    director->loadIdentityMatrix(MatrixStackType::MODELVIEW);
    RenderTarget target;
    target.framebuffer = _framebuffer;
    target.viewportWidth = _width;
    target.viewportHeight = _height;
    target.projection = projection;
    target.hasStencil = _hasStencil;
    renderer->pushRenderTarget(target);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clearPass(GL_COLOR_BUFFER_BIT, r, g, b, a, 1.f, 0);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth) {
    begin();
    clearPass(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, r, g, b, a, depth, 0);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth, int stencil) {
    begin();
    clearPass(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, r, g, b, a, depth, stencil);
}

void RenderTexture::clearPass(GLbitfield mask, float r, float g, float b, float a, float depth, int stencil) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    // After a begin refused for want of a renderer or framebuffer no pass is open, and the clear
    // is dropped rather than queued for another target.
    if (!_inPass || !renderer) return;
    // Bits for buffers this target lacks are removed. With no depth or stencil format, a clear of
    // all three keeps only the colour bit.
    if (!_hasDepth) mask &= ~static_cast<GLbitfield>(GL_DEPTH_BUFFER_BIT);
    if (!_hasStencil) mask &= ~static_cast<GLbitfield>(GL_STENCIL_BUFFER_BIT);
    renderer->addClear(mask, Color4F(r, g, b, a), depth, stencil);
}

void RenderTexture::end() {
    if (!_inPass) {
        ENGINE_LOGE("RenderTexture: end without begin");
        return;
    }
    _inPass = false;
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    // Popped in the reverse order of begin, and before the renderer check, so the matrix stacks
    // stay balanced regardless.
    director->popMatrix(MatrixStackType::MODELVIEW);
    director->popMatrix(MatrixStackType::PROJECTION);
    if (!renderer) return;
    renderer->popRenderTarget();
    // Runs the queue now, so the texture can be used as soon as end returns.
    renderer->render();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::clearDepth(float depth) {
    begin();
    clearPass(GL_DEPTH_BUFFER_BIT, 0, 0, 0, 0, depth, 0);
    end();
}

void RenderTexture::clearStencil(int stencil) {
    begin();
    clearPass(GL_STENCIL_BUFFER_BIT, 0, 0, 0, 0, 1.f, stencil);
    end();
}

// The caller owns the returned image and must release it, as saveToFile does. Null means there was
// nothing to read or the image could not be built.
Image* RenderTexture::newImage(bool flipImage) {
    if (!_framebuffer || _width <= 0 || _height <= 0) return nullptr;
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (renderer && !renderer->isRendering()) renderer->render();  // what is queued lands first
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    size_t stride = static_cast<size_t>(_width) * 4;
    std::vector<uint8_t> pixels(stride * static_cast<size_t>(_height));
    // Rows are four bytes a pixel, so this alignment adds no padding and the stride matches: a
    // width of 3 gives 12 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (flipImage) {
        std::vector<uint8_t> row(stride);
        // GL returns the bottom row first, so rows are swapped in pairs from the outside in. With
        // a height of 5, rows 0 and 4 swap, then 1 and 3, and the middle row stays.
        for (int y = 0; y < _height / 2; ++y) {
            uint8_t* a = &pixels[static_cast<size_t>(y) * stride];
            uint8_t* b = &pixels[static_cast<size_t>(_height - 1 - y) * stride];
            std::copy_n(a, stride, row.data());
            std::copy_n(b, stride, a);
            std::copy_n(row.data(), stride, b);
        }
    }
    auto* image = new Image();
    if (!image->initWithRawData(pixels.data(), pixels.size(), _width, _height, 8, true)) {
        image->release();
        return nullptr;
    }
    return image;
}

bool RenderTexture::saveToFile(const std::string& filename, bool isRGBA) {
    Image* image = newImage(true);
    if (!image) return false;
    bool ok = image->saveToFile(filename, !isRGBA);
    image->release();
    return ok;
}

}  // namespace engine
