/*
 * Combines the bone canvas with a stencil that limits its stamps. initWithBone builds the canvas
 * with the program chosen by initShader and hangs it on the bone; the stencil settings are bound
 * to the brush sprite afterwards. From then on SmearBone handles placement and strokes, and
 * bindPaintPosition adds the stencil offset for every stamp.
 */
#include "SmearClippingBone.h"

#include "SmearShaders.h"
#include "SmearStencil.h"
#include "engine/base/Log.h"
#include "engine/renderer/Types.h"

using engine::Sprite;

SmearClippingBone::~SmearClippingBone() = default;

SmearClippingBone* SmearClippingBone::create(engine::Bone* bone, Sprite* target, Sprite* stencil) {
    auto* node = new SmearClippingBone();
    if (node->initWithStencil(bone, target, stencil)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

SmearClippingBone* SmearClippingBone::create(engine::Bone* bone, const std::string& targetPath,
                                             const std::string& stencilPath) {
    engine::RefPtr<Sprite> target, stencil;
    if (!loadSprite(targetPath, "target", &target) || !loadSprite(stencilPath, "stencil", &stencil)) return nullptr;
    return create(bone, target, stencil);
}

bool SmearClippingBone::initWithStencil(engine::Bone* bone, Sprite* target, Sprite* stencil) {
    // Checked before initWithBone, and nothing after that call fails, so a canvas already handed
    // to the bone is not deleted by create.
    if (!stencil || !stencil->getTexture()) {
        ENGINE_LOG(Error, "smear", "clipping canvas: the stencil sprite shows no picture");
        return false;
    }
    _stencil = Sprite::create();
    if (!initWithBone(bone, target, Sprite::create())) return false;
    setStencil(stencil);
    setInverted(false);
    setAlphaThreshold(0.f);
    getSprite()->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    return true;
}

void SmearClippingBone::onEnter() { SmearBone::onEnter(); }

void SmearClippingBone::onExit() { SmearBone::onExit(); }

void SmearClippingBone::initShader() {
    // SmearClipping uses the same name with another fragment source; the cache key is also made
    // from this canvas, which keeps the two programs apart.
    applyProgram("SmearClippingShaderName", SmearClippingBonePositonTextureColor_frag);
}

void SmearClippingBone::setStencil(Sprite* stencil) { SmearStencil::show(_stencil, stencil, getCanvaSize(), _paint); }

void SmearClippingBone::setAlphaThreshold(float threshold) {
    _alphaThreshold = threshold;
    SmearStencil::bindThreshold(_paint, threshold);
}

void SmearClippingBone::setInverted(bool inverted) {
    _inverted = inverted;
    SmearStencil::bindInverted(_paint, inverted);
}

bool SmearClippingBone::isInverted() { return _inverted; }

void SmearClippingBone::bindPaintPosition(const engine::Vec2& point) {
    SmearBone::bindPaintPosition(point);
    SmearStencil::bindOffset(_stencil, _paint, point);
}
