/*
 * Draws a panel through two child renderers, a colour layer and a picture sprite, and optionally
 * clips what it draws. The setters store a value and pass it on to the renderer at once, so init
 * must have created both first. onSizeChanged refits both to the content size, and visit brackets
 * the panel's drawing with scissor commands.
 */
#include "engine/ui/Layout.h"

#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Renderer.h"
#include "engine/ui/WidgetSupport.h"

namespace engine::ui {

Layout::Layout() = default;

Layout* Layout::create() { return createObject<Layout>(); }

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    // White and opaque like the defaults of _backGroundColor and _backGroundOpacity, so the
    // getters are right before any setter runs.
    _colorRender = LayerColor::create(Color4B(255, 255, 255, 255), 0.f, 0.f);
    _backGroundImage = Sprite::create();
    if (!_colorRender || !_backGroundImage) return false;
    _colorRender->setVisible(false);
    _backGroundImage->setVisible(false);
    addChild(_colorRender, kRendererZ);
    addChild(_backGroundImage, kRendererZ + 1);
    _ignoreSize = false;
    onSizeChanged();
    return true;
}

void Layout::setBackGroundColorType(BackGroundColorType type) {
    _colorType = type;
    _colorRender->setVisible(type == BackGroundColorType::SOLID);
}

void Layout::setBackGroundColor(const Color3B& color) {
    _backGroundColor = color;
    _colorRender->setColor(color);
}

void Layout::setBackGroundColorOpacity(uint8_t opacity) {
    _backGroundOpacity = opacity;
    _colorRender->setOpacity(opacity);
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    _backGroundImageFile = name;
    _hasBackGroundImage = support::loadSpriteTexture(_backGroundImage, name, type);
    _backGroundImage->setVisible(_hasBackGroundImage);
    // The panel keeps its size, but the new picture may have another one, so its fit is worked out
    // again.
    onSizeChanged();
}

void Layout::onSizeChanged() {
    if (!_colorRender) return;
    _colorRender->changeWidthAndHeight(_contentSize.width, _contentSize.height);
    support::fitSprite(_backGroundImage, _contentSize, support::spriteSize(_backGroundImage, _hasBackGroundImage));
}

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    GLView* view = renderer ? renderer->getGLView() : nullptr;
    if (!_clippingEnabled || !_visible || !view) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const Mat4 world = parentTransform * getNodeToParentTransform();
    // The box is the upright rectangle around the transformed panel: a 100 by 50 panel turned by
    // 90 degrees clips to 50 by 100.
    const Rect box = world.toAffine().applyToRect(Rect(Vec2::ZERO, _contentSize));
    // The scissor and what it cuts go together, wherever the panel's global z puts them.
    DrawOrderScope order(renderer, this);
    renderer->addCustomCommand([view, box] { view->pushScissor(box); }, box);
    Widget::visit(renderer, parentTransform, parentFlags);
    renderer->addCustomCommand([view] { view->popScissor(); }, box);
}

}  // namespace engine::ui
