#pragma once
#include <string>

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/GL.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

class Image;

// An off-screen canvas: an RGBA8 texture behind a framebuffer, with an optional depth and
// stencil attachment (GL_DEPTH24_STENCIL8_OES, 0x88F0), shown by its display sprite (a child,
// flipped vertically because GL rows start at the bottom; the texture says so, isBottomUp).
//
// begin (or beginWithClear) ... end is a pass: nodes visited in between draw into the texture,
// a parentless node with an identity parent transform and a projection that puts local (x, y)
// on texture pixel (x, y), origin bottom-left. end renders the pass at once, so a pass works
// from a touch handler or a timer and its pixels are there when end returns. Passes into the
// same texture one after another share one binding of it.
class RenderTexture : public Node {
public:
    // Sizes are truncated to whole pixels; null (and a log line) when the texture or its
    // framebuffer cannot be made.
    static RenderTexture* create(int width, int height,
                                 Texture2D::PixelFormat format = Texture2D::PixelFormat::RGBA8888,
                                 GLenum depthStencilFormat = 0);
    virtual bool initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat format,
                                        GLenum depthStencilFormat = 0);
    ~RenderTexture() override;

    virtual void begin();
    virtual void beginWithClear(float r, float g, float b, float a);
    virtual void beginWithClear(float r, float g, float b, float a, float depth);
    virtual void beginWithClear(float r, float g, float b, float a, float depth, int stencil);
    virtual void end();
    // A pass of its own that only clears.
    void clear(float r, float g, float b, float a);
    void clearDepth(float depth);
    void clearStencil(int stencil);

    Sprite* getSprite() const { return _sprite.get(); }
    void setSprite(Sprite* sprite);
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    bool hasDepth() const { return _hasDepth; }
    bool hasStencil() const { return _hasStencil; }
    GLuint getFramebuffer() const { return _framebuffer; }
    bool isInPass() const { return _inPass; }

    // The pixels (premultiplied, as drawn), rows top first unless flipImage is false. The
    // caller owns the one reference (release it). Null on failure.
    Image* newImage(bool flipImage = true);
    // PNG (with alpha when isRGBA) or JPEG by the file's extension; a relative name goes into
    // the writable directory.
    bool saveToFile(const std::string& filename, bool isRGBA = true);

protected:
    RenderTexture();
    void clearPass(GLbitfield mask, float r, float g, float b, float a, float depth, int stencil);

    RefPtr<Texture2D> _texture;
    RefPtr<Sprite> _sprite;
    GLuint _framebuffer = 0;
    GLuint _depthStencilBuffer = 0;
    int _width = 0;
    int _height = 0;
    bool _hasDepth = false;
    bool _hasStencil = false;
    bool _inPass = false;
};

}  // namespace engine
