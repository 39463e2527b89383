#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/platform/GL.h"

namespace engine {

class Image;

// A GL texture with its pixel and content sizes. Colour data is uploaded premultiplied by
// alpha ((c * a + 127) / 255) unless it already is. Linear filtering and clamp-to-edge by
// default; mipmaps only for power-of-two sizes.
class Texture2D : public Ref {
public:
    enum class PixelFormat { RGBA8888, RGB888, A8 };

    struct TexParams {
        GLenum minFilter = GL_LINEAR;
        GLenum magFilter = GL_LINEAR;
        GLenum wrapS = GL_CLAMP_TO_EDGE;
        GLenum wrapT = GL_CLAMP_TO_EDGE;
    };

    static Texture2D* create();
    static Texture2D* createWithImage(Image* image);
    bool init() { return true; }
    ~Texture2D() override;

    bool initWithImage(Image* image);
    // data may be null (an uninitialised texture, for render targets). RGBA8888 data counts as
    // straight alpha unless premultiplied is set. Rows are uploaded in the order given.
    bool initWithData(const void* data, size_t length, PixelFormat format, int pixelsWide, int pixelsHigh,
                      const Size& contentSize, bool premultiplied = false);

    GLuint getName() const { return _name; }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    const Size& getContentSize() const { return _contentSize; }
    Size getContentSizeInPixels() const { return Size(float(_pixelsWide), float(_pixelsHigh)); }
    PixelFormat getPixelFormat() const { return _format; }
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    // Every pixel has full alpha (RGB data, or RGBA data that is opaque throughout). Like
    // getChangeCount, it knows only of uploads made through this class.
    bool isOpaque() const { return _opaque; }
    // Rows stored bottom first, as GL draws into a render target; pictures from files are
    // stored top first (the default, and again after each upload). The skeleton renderer turns
    // v over for such a texture; sprites are flipped by whoever shows them (setFlippedY).
    bool isBottomUp() const { return _bottomUp; }
    void setBottomUp(bool bottomUp) { _bottomUp = bottomUp; }

    // Uploads, parameter changes and mipmap builds of any texture so far: a frame drawn from
    // the same textures may look different once this moves.
    static unsigned long long getChangeCount();

    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return _params; }
    // Linear (anti-aliased) or nearest (aliased) sampling; keeps the mipmap choice.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    bool isAntiAlias() const { return _params.magFilter == GL_LINEAR; }
    // False (and no mipmaps) for a size that is not a power of two on both axes.
    bool generateMipmap();
    bool hasMipmaps() const { return _hasMipmaps; }

    // The cache key this texture was added under (empty when made outside the cache).
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

    static bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

private:
    void applyParams();

    GLuint _name = 0;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    Size _contentSize;
    PixelFormat _format = PixelFormat::RGBA8888;
    bool _premultiplied = true;
    bool _hasMipmaps = false;
    bool _opaque = false;
    bool _bottomUp = false;
    TexParams _params;
    std::string _path;
};

}  // namespace engine
