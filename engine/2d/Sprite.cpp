/*
 * Draws a rectangle of a texture as one quad in the node's local space. The init variants end in
 * the three-argument initWithTexture, which sets defaults and hands over to setTextureRect. That
 * stores the rect and content size, then has updateTexCoords choose what the corners sample and
 * updatePositions where they lie. The cached quad must be rebuilt whenever texture, rect, trim
 * offset or flip changes; colour is filled in by draw, which sends the quad to the renderer with
 * the node's transform.
 */
#include "engine/2d/Sprite.h"

#include <utility>

#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"

namespace engine {
namespace {

// What a sprite without a texture samples: white, so it draws its colour.
Texture2D* whiteTexture() {
    // Only a cache key for pixels made here: 2 x 2 pixels of 4 bytes give the 16 below. If the
    // cache no longer has the key, the next call makes the texture again.
    static const char* kKey = "/engine/white-2x2";
    TextureCache* cache = TextureCache::getInstance();
    if (Texture2D* t = cache->getTextureForKey(kKey)) return t;
    uint8_t px[16];
    for (uint8_t& b : px) b = 255;
    RefPtr<Image> image(new Image());
    // Drops the reference from new, leaving the RefPtr as the one owner, so the image goes away on
    // return unless the cache keeps it.
    image->release();
    image->initWithRawData(px, sizeof px, 2, 2);
    return cache->addImage(image.get(), kKey);
}

}  // namespace

Sprite::Sprite() = default;

Sprite* Sprite::create() { return build([](Sprite* s) { return s->init(); }); }
Sprite* Sprite::create(const std::string& f) { return build([&](Sprite* s) { return s->initWithFile(f); }); }
Sprite* Sprite::create(const std::string& f, const Rect& r) {
    return build([&](Sprite* s) { return s->initWithFile(f, r); });
}
Sprite* Sprite::createWithTexture(Texture2D* t) { return build([&](Sprite* s) { return s->initWithTexture(t); }); }
Sprite* Sprite::createWithTexture(Texture2D* t, const Rect& r, bool rotated) {
    return build([&](Sprite* s) { return s->initWithTexture(t, r, rotated); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* f) {
    return build([&](Sprite* s) { return s->initWithSpriteFrame(f); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& n) {
    return build([&](Sprite* s) { return s->initWithSpriteFrameName(n); });
}

bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO, false); }

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* t = filename.empty() ? nullptr : TextureCache::getInstance()->addImage(filename);
    if (!t) return false;
    return initWithTexture(t, Rect(Vec2::ZERO, t->getContentSize()), false);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* t = filename.empty() ? nullptr : TextureCache::getInstance()->addImage(filename);
    if (!t) return false;
    return initWithTexture(t, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

// A null texture is accepted here, unlike in the one-argument overload, and init relies on that.
// The texture must be set before setTextureRect, because the texture coordinates are divided by
// its pixel size.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
    _flippedX = _flippedY = false;
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    _unflippedOffsetFromCenter = Vec2::ZERO;
    // A program state that is already set survives a repeated init.
    if (!_glProgramState)
        setGLProgram(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    _texture = texture;
    setTextureRect(rect, rotated, rect.size);
    markTransformDirty();
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // Needed after initWithTexture, which zeroed the trim offset and took the rect's size as
    // content size; this puts in the frame's own offset and original size.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

// A failed load leaves the sprite as it was. A successful one shows the whole new texture, even
// when its size equals the old one's.
void Sprite::setTexture(const std::string& filename) {
    Texture2D* t = filename.empty() ? nullptr : TextureCache::getInstance()->addImage(filename);
    if (!t) return;
    _texture = t;
    _unflippedOffsetFromCenter = Vec2::ZERO;
    setTextureRect(Rect(Vec2::ZERO, t->getContentSize()));
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == _texture.get()) return;
    if (!texture) {
        // No picture: the rect stays and draws in the sprite's colour.
        _texture.reset();
        updateTexCoords();
        return;
    }
    // Compared before _texture is replaced. A texture of equal size keeps the rect, rotation and
    // trim offset; a first texture or another size resets the rect to the whole picture.
    bool otherSize = !_texture || texture->getContentSize() != _texture->getContentSize();
    _texture = texture;
    if (otherSize) {
        _unflippedOffsetFromCenter = Vec2::ZERO;
        setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    } else {
        updateTexCoords();
    }
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rectRotated = rotated;
    setContentSize(untrimmedSize);
    updateTexCoords();
    updatePositions();
}

// Centres the trimmed rect in the content size, then shifts it by the trim offset. With content
// 100 x 80, rect 60 x 40 and offset (5, -10), the corner is (5 + 20, -10 + 20) = (25, 10) and the
// quad spans x 25 to 85. Flipped in x it spans 15 to 75, the mirror image about x = 50.
void Sprite::updatePositions() {
    Vec2 relative = _unflippedOffsetFromCenter;
    if (_flippedX) relative.x = -relative.x;
    if (_flippedY) relative.y = -relative.y;
    _offsetPosition = Vec2(relative.x + (_contentSize.width - _rect.size.width) * 0.5f,
                           relative.y + (_contentSize.height - _rect.size.height) * 0.5f);
    float x1 = _offsetPosition.x, y1 = _offsetPosition.y;
    float x2 = x1 + _rect.size.width, y2 = y1 + _rect.size.height;
    _quad.bl.vertices = Vec3(x1, y1, 0);
    _quad.br.vertices = Vec3(x2, y1, 0);
    _quad.tl.vertices = Vec3(x1, y2, 0);
    _quad.tr.vertices = Vec3(x2, y2, 0);
}

void Sprite::updateTexCoords() {
    Texture2D* tex = _texture ? _texture.get() : nullptr;
    if (!tex) {
        // The white texture: the whole of it, whatever the rect.
        _quad.bl.texCoords = {0, 1};
        _quad.br.texCoords = {1, 1};
        _quad.tl.texCoords = {0, 0};
        _quad.tr.texCoords = {1, 0};
        return;
    }
    float w = float(tex->getPixelsWide()), h = float(tex->getPixelsHigh());
    const Rect& r = _rect;
    if (_rectRotated) {
        // Stored turned a quarter clockwise: the rect's width runs down the texture.
        float left = r.origin.x / w, right = (r.origin.x + r.size.height) / w;
        // For a 40 x 16 rect at (64, 32) in a 256 x 128 texture, u runs from 0.25 to 0.3125 and v
        // from 0.25 to 0.5625. The sprite's x axis follows v here, so a flip in x swaps top and
        // bottom.
        float top = r.origin.y / h, bottom = (r.origin.y + r.size.width) / h;
        if (_flippedX) std::swap(top, bottom);
        if (_flippedY) std::swap(left, right);
        _quad.bl.texCoords = {left, top};
        _quad.br.texCoords = {left, bottom};
        _quad.tl.texCoords = {right, top};
        _quad.tr.texCoords = {right, bottom};
    } else {
        float left = r.origin.x / w, right = (r.origin.x + r.size.width) / w;
        float top = r.origin.y / h, bottom = (r.origin.y + r.size.height) / h;
        if (_flippedX) std::swap(left, right);
        if (_flippedY) std::swap(top, bottom);
        _quad.bl.texCoords = {left, bottom};
        _quad.br.texCoords = {right, bottom};
        _quad.tl.texCoords = {left, top};
        _quad.tr.texCoords = {right, top};
    }
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Offset and texture go in before setTextureRect, which computes the quad from both.
    _unflippedOffsetFromCenter = frame->getOffset();
    if (frame->getTexture() != _texture.get()) _texture = frame->getTexture();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

// Describes the current state, with the offset as it was before flipping; the flips themselves are
// not part of the frame.
SpriteFrame* Sprite::getSpriteFrame() const {
    return SpriteFrame::createWithTexture(_texture.get(), _rect, _rectRotated, _unflippedOffsetFromCenter,
                                          _contentSize);
}

// Frames that differ only in rotation, offset or original size count as the same.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == _texture.get() && frame->getRect() == _rect;
}

void Sprite::setFlippedX(bool flipped) {
    if (_flippedX == flipped) return;
    _flippedX = flipped;
    // Texture coordinates mirror the picture and positions mirror its trim offset, so a flip needs
    // both.
    updateTexCoords();
    updatePositions();
}

void Sprite::setFlippedY(bool flipped) {
    if (_flippedY == flipped) return;
    _flippedY = flipped;
    updateTexCoords();
    updatePositions();
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!renderer || !_glProgramState || _rect.size.width <= 0.f || _rect.size.height <= 0.f) return;
    // The colour is multiplied by opacity to suit the default premultiplied blend, and is read at
    // each draw, so colour changes need no quad rebuild.
    Color4B c = premultipliedColor(_displayedColor, _displayedOpacity);
    _quad.bl.colors = _quad.br.colors = _quad.tl.colors = _quad.tr.colors = c;
    DrawMaterial m;
    m.texture = _texture ? _texture.get() : whiteTexture();
    m.programState = _glProgramState.get();
    m.blend = _blendFunc;
    renderer->addQuads(m, &_quad, 1, transform);
}

}  // namespace engine
