/*
 * Shows a share of a picture by narrowing the sprite's texture rectangle, not by squeezing the
 * picture. loadTexture remembers the full rectangle, and updateBar derives the shown part, anchor,
 * scale and position from it whenever the percent, direction or size changes.
 */
#include "engine/ui/LoadingBar.h"

#include <cmath>

#include "engine/2d/Sprite.h"
#include "engine/ui/WidgetSupport.h"

namespace engine::ui {

LoadingBar::LoadingBar() = default;

LoadingBar* LoadingBar::create() { return createObject<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& name, float percent) {
    return createObject<LoadingBar>(name, TextureResType::LOCAL, percent);
}

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percent) {
    return createObject<LoadingBar>(name, type, percent);
}

bool LoadingBar::init() { return init("", TextureResType::LOCAL, 0.f); }

bool LoadingBar::init(const std::string& name, TextureResType type, float percent) {
    if (!Widget::init()) return false;
    _sprite = Sprite::create();
    if (!_sprite) return false;
    addChild(_sprite, kRendererZ);
    _ignoreSize = true;
    _percent = 0.f;
    loadTexture(name, type);
    setPercent(percent);
    return true;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    _file = name;
    _loaded = support::loadSpriteTexture(_sprite, name, type);
    // Kept apart because updateBar narrows the sprite's own rectangle; the widget's natural size
    // must not shrink with the percent.
    _fullRect = _loaded ? _sprite->getTextureRect() : Rect::ZERO;
    updateContentSizeWithRenderer();
}

Size LoadingBar::getVirtualRendererSize() const { return _loaded ? _fullRect.size : Size::ZERO; }

void LoadingBar::setPercent(float percent) {
    // Clamping alone would let NaN through, since every comparison with it is false.
    if (std::isnan(percent)) percent = 0.f;
    _percent = std::clamp(percent, 0.f, 100.f);
    updateBar();
}

void LoadingBar::setDirection(Direction direction) {
    _direction = direction;
    updateBar();
}

void LoadingBar::onSizeChanged() { updateBar(); }

void LoadingBar::updateBar() {
    if (!_sprite) return;
    _sprite->setVisible(_loaded && _percent > 0.f);
    if (!_loaded) return;
    const float fraction = _percent / 100.f;
    const float shown = _fullRect.size.width * fraction;
    const bool left = _direction == Direction::LEFT;
    // A picture 200 wide at 25 percent shows 50: from 0 with LEFT, from 150 with RIGHT, counted
    // from the full rectangle's left edge.
    const float x = left ? _fullRect.origin.x : _fullRect.origin.x + _fullRect.size.width - shown;
    _sprite->setTextureRect(Rect(x, _fullRect.origin.y, shown, _fullRect.size.height));
    _sprite->setAnchorPoint(left ? Vec2(0.f, 0.5f) : Vec2(1.f, 0.5f));
    // The scale uses the full width, not the shown one: 200 stretched to a widget 400 wide gives
    // 2, so the 50 shown cover 100, still a quarter. An empty side keeps scale 1 to avoid dividing
    // by zero.
    const float sx = _fullRect.size.width > 0.f ? _contentSize.width / _fullRect.size.width : 1.f;
    const float sy = _fullRect.size.height > 0.f ? _contentSize.height / _fullRect.size.height : 1.f;
    _sprite->setScale(sx, sy);
    _sprite->setPosition(left ? 0.f : _contentSize.width, _contentSize.height * 0.5f);
}

}  // namespace engine::ui
