/*
 * Centres a stencil picture on the canvas and feeds the clipping program through the brush's
 * program state. bindOffset works from the position and size that show has set, so show comes
 * first and the offset is bound again for each stamp.
 */
#include "SmearStencil.h"

#include "GLProgramUtility.h"

using engine::Size;
using engine::Vec2;

bool SmearStencil::show(engine::Sprite* stencil, engine::Sprite* source, const Size& canvasSize, engine::Sprite* paint) {
    engine::Texture2D* texture = source ? source->getTexture() : nullptr;
    if (!stencil || !texture || texture == stencil->getTexture()) return false;
    stencil->setTexture(texture);
    stencil->setTextureRect(engine::Rect(Vec2::ZERO, texture->getContentSize()));
    stencil->setPosition(canvasSize.width / 2, canvasSize.height / 2);
    // Read after setTextureRect, so that the bound size is the new picture's.
    const Size& size = stencil->getContentSize();
    GLProgramUtility::bindUniformVec2(paint, "v_texSize_stencil", Vec2(size.width, size.height));
    GLProgramUtility::bindUniformTexture(paint, "s_texture_stencil", texture);
    return true;
}

void SmearStencil::bindOffset(engine::Sprite* stencil, engine::Sprite* paint, const Vec2& point) {
    const Vec2& s = stencil->getPosition();
    const Size& ss = stencil->getContentSize();
    const Size& ps = paint->getContentSize();
    // Example: a 100 x 60 stencil centred at (100, 50) and a 20 x 20 brush stamped there give (40,
    // 20), with y counted down from the stencil's top.
    GLProgramUtility::bindUniformVec2(
        paint, "v_texCoord_stencil",
        Vec2(point.x - s.x + ss.width / 2 - ps.width / 2, ss.height - (point.y - s.y + ss.height / 2 + ps.height / 2)));
}

void SmearStencil::bindThreshold(engine::Sprite* paint, float threshold) {
    GLProgramUtility::bindUniformFloat(paint, "f_alpha_threshold", threshold);
}

void SmearStencil::bindInverted(engine::Sprite* paint, bool inverted) {
    GLProgramUtility::bindUniformInt(paint, "b_stencil_inverted", inverted ? 1 : 0);
}
