/*
 * Limits stamping to one flat-coloured region of a picture: the segment program compares each
 * segment pixel with a chosen colour, and this class feeds it the picture, that colour and the
 * paint source. The values go into the program state of the brush sprite, so the base init has to
 * run before a setter can bind. The picture is held twice, as a texture for the program and as
 * pixels in memory for getPixelColor.
 */
#include "SmearSegment.h"

#include <cmath>

#include "GLProgramUtility.h"
#include "SmearShaders.h"
#include "engine/base/Log.h"
#include "engine/platform/GL.h"

using engine::Sprite;
using engine::Vec2;

namespace {
const char* const kTag = "smear";
}

SmearSegment::~SmearSegment() = default;

SmearSegment* SmearSegment::createWithSegment(const std::string& segmentPath, const std::string& targetPath) {
    auto* node = new SmearSegment();
    if (node->initWithSegment(segmentPath, targetPath)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool SmearSegment::initWithSegment(const std::string& segmentPath, const std::string& targetPath) {
    engine::RefPtr<Sprite> target;
    if (!loadSprite(targetPath, "target", &target)) return false;
    // Comes before setSegment, which centres the picture by _target's size and binds through the
    // brush. The brush is an empty sprite until setPaint gives it a picture.
    if (!init(target, Sprite::create())) return false;
    setSegment(segmentPath);
    // setSegment returns nothing, so success is read from the two members it fills only after both
    // loads have worked.
    return _segment && _segmentPixels;
}

void SmearSegment::onEnter() { SmearNode::onEnter(); }

void SmearSegment::onExit() { SmearNode::onExit(); }

void SmearSegment::initShader() { applyProgram("SmearSegmentShaderName", SmearSegmentPositonTextureColor_frag); }

void SmearSegment::setTarget(engine::Texture2D* texture) {
    SmearNode::setTarget(texture);
    // Bound after the base call, so flat colour ends even when the base ignores a null or
    // unchanged texture.
    GLProgramUtility::bindUniformInt(_paint, "b_color_enable", 0);
}

void SmearSegment::setSegment(const std::string& path) {
    engine::RefPtr<Sprite> sprite;
    if (!loadSprite(path, "segment", &sprite)) return;
    engine::RefPtr<engine::Image> pixels = engine::Image::create();
    if (!pixels->initWithImageFile(path)) {
        ENGINE_LOG(Error, kTag, "segment canvas: cannot read the pixels of \"%s\"", path.c_str());
        return;
    }
    const engine::Size& size = _target->getContentSize();
    sprite->setPosition(size.width / 2, size.height / 2);
    // Region colours are compared exactly: no blending between neighbouring regions.
    engine::Texture2D::TexParams params;
    params.minFilter = params.magFilter = GL_NEAREST;
    params.wrapS = params.wrapT = GL_CLAMP_TO_EDGE;
    sprite->getTexture()->setTexParameters(params);
    _segment = sprite;
    const engine::Size& segmentSize = sprite->getContentSize();
    GLProgramUtility::bindUniformVec2(_paint, "v_texSize_segment", Vec2(segmentSize.width, segmentSize.height));
    GLProgramUtility::bindUniformTexture(_paint, "s_texture_segment", sprite->getTexture());
    _segmentPixels = pixels;
}

void SmearSegment::setSegment(Sprite* segment) { _segment = segment; }

Sprite* SmearSegment::getSegment() { return _segment; }

void SmearSegment::setSegmentColor(const engine::Color4F& color) {
    // Bound straight, not premultiplied: the program scales it by the segment pixel's alpha before
    // comparing.
    GLProgramUtility::bindUniformVec4(_paint, "v_color_segment", engine::Vec4(color));
}

void SmearSegment::setTargetColor(const engine::Color4F& color) {
    // Premultiplied: (1, 0.5, 0, 0.5) is bound as (0.5, 0.25, 0, 0.5).
    GLProgramUtility::bindUniformVec4(_paint, "v_color_target",
                                      engine::Vec4(color.r * color.a, color.g * color.a, color.b * color.a, color.a));
    GLProgramUtility::bindUniformInt(_paint, "b_color_enable", 1);
}

void SmearSegment::setTargetColor(const engine::Color4B& color) { setTargetColor(engine::Color4F(color)); }

engine::Color4F SmearSegment::getPixelColor(const Vec2& point) {
    if (!_segmentPixels) return engine::Color4F(0, 0, 0, 0);
    const Vec2 local = getSprite()->convertToNodeSpace(point);
    const float column = std::floor(local.x);
    // Node space has y up while image rows count from the top: with a height of 100, y 99.5 gives
    // row 0 and y 0.5 gives row 99. floor, unlike a plain cast, turns -0.5 into -1, so a point
    // just outside fails the range test.
    const float row = std::floor(static_cast<float>(_segmentPixels->getHeight()) - local.y);
    if (column < 0 || row < 0 || column >= _segmentPixels->getWidth() || row >= _segmentPixels->getHeight())
        return engine::Color4F(0, 0, 0, 0);
    return engine::Color4F(_segmentPixels->getPixel(static_cast<int>(column), static_cast<int>(row)));
}
