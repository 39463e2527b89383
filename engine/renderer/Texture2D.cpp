/*
 * Creates GL textures from images or raw pixels and controls how they are sampled. Both sources
 * end in initWithData, which checks sizes, premultiplies where needed, uploads, and then resets
 * the sampling parameters through applyParams. Uploads, parameter changes and mipmap builds need a
 * current GL context, leave the texture bound on unit 0, and advance one counter shared by all
 * textures.
 */
#include "engine/renderer/Texture2D.h"

#include <atomic>
#include <vector>

#include "engine/base/Log.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Types.h"

namespace engine {

namespace {
// Relaxed ordering is enough: the count orders no other memory, it only has to differ after a
// change.
std::atomic<unsigned long long> s_changes{0};
}

unsigned long long Texture2D::getChangeCount() { return s_changes.load(std::memory_order_relaxed); }

Texture2D* Texture2D::create() { return createObject<Texture2D>(); }

Texture2D* Texture2D::createWithImage(Image* image) {
    auto* t = new Texture2D();
    if (t->initWithImage(image)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

Texture2D::~Texture2D() {
    if (_name) glDeleteTextures(1, &_name);
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
    return initWithData(image->getData(), image->getDataLen(), PixelFormat::RGBA8888, image->getWidth(),
                        image->getHeight(), Size(float(image->getWidth()), float(image->getHeight())),
                        image->hasPremultipliedAlpha());
}

bool Texture2D::initWithData(const void* data, size_t length, PixelFormat format, int w, int h,
                             const Size& contentSize, bool premultiplied) {
    if (w <= 0 || h <= 0) return false;
    // Counted before the remaining checks, so a failed upload may move the count too; a successful
    // one moves it twice, again in applyParams.
    s_changes.fetch_add(1, std::memory_order_relaxed);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // maxSize stays 0 if the query writes nothing, and the limit is then not applied.
    if (maxSize > 0 && (w > maxSize || h > maxSize)) {
        ENGINE_LOGE("Texture2D: %d x %d exceeds the largest texture size %d", w, h, maxSize);
        return false;
    }
    size_t bpp = format == PixelFormat::RGBA8888 ? 4 : format == PixelFormat::RGB888 ? 3 : 1;
    // Widened before multiplying: 32768 x 32768 x 4 would overflow a 32-bit int.
    size_t need = static_cast<size_t>(w) * static_cast<size_t>(h) * bpp;
    if (data && length < need) {
        ENGINE_LOGE("Texture2D: %zu bytes given for %d x %d pixels", length, w, h);
        return false;
    }

    const void* upload = data;
    std::vector<uint8_t> premul;
    // Works on a copy, as the caller's data is const. Alpha 128 turns a channel of 200 into (200 *
    // 128 + 127) / 255 = 100.
    if (data && format == PixelFormat::RGBA8888 && !premultiplied) {
        const auto* src = static_cast<const uint8_t*>(data);
        premul.resize(need);
        for (size_t i = 0; i < need; i += 4) {
            uint8_t a = src[i + 3];
            premul[i] = premultiply(src[i], a);
            premul[i + 1] = premultiply(src[i + 1], a);
            premul[i + 2] = premultiply(src[i + 2], a);
            premul[i + 3] = a;
        }
        upload = premul.data();
    }

    // A repeated init keeps the same GL name and replaces its contents.
    if (!_name) glGenTextures(1, &_name);
    if (!_name) return false;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _name);
    // Rows are tightly packed: a 3-pixel RGB row is 9 bytes, where alignment 4 would make GL step
    // 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, bpp == 4 ? 4 : 1);
    GLenum glFormat = format == PixelFormat::RGBA8888 ? GL_RGBA : format == PixelFormat::RGB888 ? GL_RGB : GL_ALPHA;
    // Empties errors left by earlier calls, so the check below reports this upload alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat), w, h, 0, glFormat, GL_UNSIGNED_BYTE, upload);
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        ENGINE_LOGE("Texture2D: upload of %d x %d failed (GL error 0x%04X)", w, h, err);
        glDeleteTextures(1, &_name);
        // Name 0 makes applyParams and generateMipmap return early.
        _name = 0;
        return false;
    }
    _pixelsWide = w;
    _pixelsHigh = h;
    _contentSize = contentSize;
    _format = format;
    _premultiplied = true;
    // The upload replaces level 0 only, so mipmaps built earlier no longer count.
    _hasMipmaps = false;
    _opaque = false;
    _bottomUp = false;
    if (format == PixelFormat::RGB888) {
        _opaque = data != nullptr;
    } else if (format == PixelFormat::RGBA8888 && data) {
        const auto* px = static_cast<const uint8_t*>(upload);
        unsigned alpha = 255;
        // The AND stays 255 only while every alpha is 255; the first lower one ends the scan.
        for (size_t i = 3; i < need && alpha == 255; i += 4) alpha &= px[i];
        _opaque = alpha == 255;
    }
    // Parameters set before an upload are lost and must be set again. GL's own default minifying
    // filter expects mipmaps, so these must be applied even to a new texture.
    _params = TexParams();
    applyParams();
    return true;
}

void Texture2D::applyParams() {
    if (!_name) return;
    s_changes.fetch_add(1, std::memory_order_relaxed);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(_params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(_params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(_params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(_params.wrapT));
}

void Texture2D::setTexParameters(const TexParams& params) {
    _params = params;
    applyParams();
}

void Texture2D::setAntiAliasTexParameters() {
    _params.minFilter = _hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    _params.magFilter = GL_LINEAR;
    applyParams();
}

void Texture2D::setAliasTexParameters() {
    _params.minFilter = _hasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    _params.magFilter = GL_NEAREST;
    applyParams();
}

// Leaves the minifying filter as it was, so the new levels are sampled only after a mipmap filter
// is set, for example by calling setAntiAliasTexParameters afterwards.
bool Texture2D::generateMipmap() {
    if (!_name || !isPowerOfTwo(_pixelsWide) || !isPowerOfTwo(_pixelsHigh)) return false;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _name);
    glGenerateMipmap(GL_TEXTURE_2D);
    s_changes.fetch_add(1, std::memory_order_relaxed);
    _hasMipmaps = true;
    return true;
}

}  // namespace engine
