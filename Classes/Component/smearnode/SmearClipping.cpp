/*
 * Extends the plain canvas with a stencil picture that limits where stamps take effect. The base
 * init calls the virtual initShader, which gives the brush sprite a clipping program; stencil,
 * threshold and inversion are then bound to that sprite through SmearStencil. While stamping,
 * stampPoints calls bindPaintPosition, which adds the stencil's offset to the target's.
 */
#include "SmearClipping.h"

#include "SmearShaders.h"
#include "SmearStencil.h"
#include "engine/base/Log.h"
#include "engine/renderer/Types.h"

using engine::Sprite;

SmearClipping::~SmearClipping() = default;

SmearClipping* SmearClipping::create(Sprite* target, Sprite* stencil) {
    auto* node = new SmearClipping();
    if (node->initWithStencil(target, stencil)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

SmearClipping* SmearClipping::create(const std::string& targetPath, const std::string& stencilPath) {
    engine::RefPtr<Sprite> target, stencil;
    if (!loadSprite(targetPath, "target", &target) || !loadSprite(stencilPath, "stencil", &stencil)) return nullptr;
    return create(target, stencil);
}

bool SmearClipping::initWithStencil(Sprite* target, Sprite* stencil) {
    if (!stencil || !stencil->getTexture()) {
        ENGINE_LOG(Error, "smear", "clipping canvas: the stencil sprite shows no picture");
        return false;
    }
    _stencil = Sprite::create();
    // The empty sprite means no brush yet. The stencil calls come after init because they need the
    // canvas size and the brush sprite with its program.
    if (!init(target, Sprite::create())) return false;
    setStencil(stencil);
    setInverted(false);
    setAlphaThreshold(0.f);
    // The canvas holds premultiplied pixels, so its display sprite must not multiply by alpha
    // again.
    getSprite()->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    return true;
}

void SmearClipping::onEnter() { SmearNode::onEnter(); }

void SmearClipping::onExit() { SmearNode::onExit(); }

void SmearClipping::initShader() {
    applyProgram("SmearClippingShaderName", SmearClippingPositonTextureColor_frag);
}

void SmearClipping::setStencil(Sprite* stencil) { SmearStencil::show(_stencil, stencil, getCanvaSize(), _paint); }

void SmearClipping::setAlphaThreshold(float threshold) {
    _alphaThreshold = threshold;
    SmearStencil::bindThreshold(_paint, threshold);
}

void SmearClipping::setInverted(bool inverted) {
    _inverted = inverted;
    SmearStencil::bindInverted(_paint, inverted);
}

bool SmearClipping::isInverted() { return _inverted; }

void SmearClipping::bindPaintPosition(const engine::Vec2& point) {
    SmearNode::bindPaintPosition(point);
    SmearStencil::bindOffset(_stencil, _paint, point);
}
