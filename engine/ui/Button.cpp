/*
 * Keeps three child sprites, one for each look of the button, and shows at most one of them at a
 * time. Loading a picture records its name and whether it loaded, then updates the sizes.
 * Press-state changes and resizes end in updateLook, which picks the sprite and scales it from the
 * content size and the picture's natural size. The title is a label made on demand, placed above
 * the sprites and zoomed with them. init has to create the sprites before it loads pictures into
 * them.
 */
#include "engine/ui/Button.h"

#include "engine/text/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/WidgetSupport.h"

namespace engine::ui {

Button::Button() = default;

Button* Button::create() { return createObject<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    return createObject<Button>(normal, pressed, disabled, type);
}

bool Button::init() { return init("", "", "", TextureResType::LOCAL); }

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type) {
    if (!Widget::init()) return false;
    _normal = Sprite::create();
    _pressed = Sprite::create();
    _disabled = Sprite::create();
    if (!_normal || !_pressed || !_disabled) return false;
    addChild(_normal, kRendererZ);
    addChild(_pressed, kRendererZ);
    addChild(_disabled, kRendererZ);
    _ignoreSize = true;
    setTouchEnabled(true);
    loadTextures(normal, pressed, disabled, type);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    _normalFile = name;
    _hasNormal = support::loadSpriteTexture(_normal, name, type);
    updateContentSizeWithRenderer();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    _pressedFile = name;
    _hasPressed = support::loadSpriteTexture(_pressed, name, type);
    // Only the normal picture decides the widget's own size, so a new pressed picture just has to
    // be fitted to the size already there.
    onSizeChanged();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    _disabledFile = name;
    _hasDisabled = support::loadSpriteTexture(_disabled, name, type);
    onSizeChanged();
}

Size Button::getVirtualRendererSize() const { return support::spriteSize(_normal, _hasNormal); }

// Relies on updateLook leaving at most one sprite visible, so the first visible one is the current
// one.
Sprite* Button::getCurrentRenderer() const {
    for (Sprite* s : {_normal, _pressed, _disabled})
        if (s && s->isVisible()) return s;
    return nullptr;
}

void Button::setPressedActionEnabled(bool enabled) {
    _pressedActionEnabled = enabled;
    updateLook();
}

void Button::onSizeChanged() {
    if (!_normal) return;  // still in init
    support::fitSprite(_normal, _contentSize, support::spriteSize(_normal, _hasNormal));
    support::fitSprite(_pressed, _contentSize, support::spriteSize(_pressed, _hasPressed));
    support::fitSprite(_disabled, _contentSize, support::spriteSize(_disabled, _hasDisabled));
    if (_title) _title->setPosition(_contentSize.width * 0.5f, _contentSize.height * 0.5f);
    updateLook();
}

// Works out visibility and scale from scratch each time, so repeated presses never pile up zoom. A
// 100 by 50 picture in a 200 by 100 button gets scale 2; pressed, with a zoom scale of 0.1, it
// gets 2 * 1.1 = 2.2.
void Button::updateLook() {
    if (!_normal) return;
    Sprite* shown = nullptr;
    switch (_brightStyle) {
        case BrightStyle::NORMAL: shown = _hasNormal ? _normal : nullptr; break;
        case BrightStyle::HIGHLIGHT: shown = _hasPressed ? _pressed : (_hasNormal ? _normal : nullptr); break;
        case BrightStyle::DISABLED: shown = _hasDisabled ? _disabled : (_hasNormal ? _normal : nullptr); break;
    }
    // The zoom depends on the style, not on the sprite, so a normal picture standing in for a
    // missing pressed one grows too.
    const bool zoom = _pressedActionEnabled && _brightStyle == BrightStyle::HIGHLIGHT;
    const float factor = zoom ? 1.f + _zoomScale : 1.f;
    for (Sprite* s : {_normal, _pressed, _disabled}) {
        s->setVisible(s == shown);
        const bool has = (s == _normal && _hasNormal) || (s == _pressed && _hasPressed) || (s == _disabled && _hasDisabled);
        const Size natural = support::spriteSize(s, has);
        // A natural size of 0 would divide by zero; such a sprite keeps scale 1 before the zoom.
        const float sx = natural.width > 0.f ? _contentSize.width / natural.width : 1.f;
        const float sy = natural.height > 0.f ? _contentSize.height / natural.height : 1.f;
        s->setScale(sx * factor, sy * factor);
    }
    if (_title) _title->setScale(factor);
}

void Button::setTitleText(const std::string& text) {
    _titleText = text;
    // Also true after an earlier label could not be made, so setting the text tries again.
    if (!_title) {
        rebuildTitle();
        return;
    }
    _title->setString(text);
}

void Button::setTitleFontName(const std::string& fontName) {
    _titleFontName = fontName;
    if (_title || !_titleText.empty()) rebuildTitle();
}

void Button::setTitleFontSize(float size) {
    _titleFontSize = size;
    if (_title) _title->setSystemFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    _titleColor = color;
    if (_title) _title->setTextColor(Color4B(color.r, color.g, color.b, 255));
}

// Swaps in a new label, so a pointer taken earlier from getTitleRenderer is no longer the button's
// title. If no label can be made, _title stays null while text, font and colour remain stored for
// the next attempt.
void Button::rebuildTitle() {
    if (_title) {
        _title->removeFromParent();
        _title = nullptr;
    }
    Label* label = support::makeLabel(_titleText, _titleFontName, _titleFontSize);
    if (!label) return;
    _title = label;
    _title->setTextColor(Color4B(_titleColor.r, _titleColor.g, _titleColor.b, 255));
    _title->setPosition(_contentSize.width * 0.5f, _contentSize.height * 0.5f);
    addChild(_title, kRendererZ + 1);
    // Gives the new label the current zoom, in case the button is held down.
    updateLook();
}

}  // namespace engine::ui
