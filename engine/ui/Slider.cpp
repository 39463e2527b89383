/*
 * Turns touches into a whole value and that value into a picture. The touch handlers let Widget
 * settle the touch first, then moveTo converts the point with percentAt, stores it through
 * setPercent and fires the change. updateLook derives the picture from the value, the loaded
 * flags, the bright style and the content size, so setters and Widget's size and press hooks end
 * in it. The sprites are made once in init and afterwards only retextured, fitted, shown or
 * hidden.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Sprite.h"
#include "engine/events/Touch.h"
#include "engine/ui/WidgetSupport.h"

namespace engine::ui {

Slider::Slider() = default;

Slider* Slider::create() { return createObject<Slider>(); }

Slider* Slider::create(const std::string& bar, const std::string& ball, TextureResType type) {
    Slider* s = create();
    if (!s) return nullptr;
    s->loadBarTexture(bar, type);
    s->loadSlidBallTextures(ball, "", "", type);
    return s;
}

bool Slider::init() {
    if (!Widget::init()) return false;
    for (int i = 0; i < PART_COUNT; ++i) {
        _parts[i] = Sprite::create();
        if (!_parts[i]) return false;
        // BAR gets offset 0, PROGRESS 1 and the three balls share 2, so the ball is drawn over the
        // progress and the progress over the bar.
        addChild(_parts[i], kRendererZ + (i >= BALL ? 2 : i));
    }
    // Anchored at the left middle, the progress keeps its left edge at x 0 while updateLook
    // changes its width.
    _parts[PROGRESS]->setAnchorPoint(Vec2(0.f, 0.5f));
    _ignoreSize = true;
    setTouchEnabled(true);
    updateLook();
    return true;
}

void Slider::loadPart(Part part, const std::string& name, TextureResType type) {
    _loaded[part] = support::loadSpriteTexture(_parts[part], name, type);
    // The full rectangle is kept because updateLook narrows the sprite's own; reading it back
    // later would give an already shortened one.
    if (part == PROGRESS) _progressRect = _loaded[part] ? _parts[part]->getTextureRect() : Rect::ZERO;
    // The bar sets the widget's natural size, so it goes through the size update, which reaches
    // updateLook by way of onSizeChanged.
    if (part == BAR)
        updateContentSizeWithRenderer();
    else
        updateLook();
}

void Slider::loadBarTexture(const std::string& name, TextureResType type) { loadPart(BAR, name, type); }
void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) { loadPart(PROGRESS, name, type); }
void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType type) {
    loadPart(BALL, normal, type);
    loadPart(BALL_PRESSED, pressed, type);
    loadPart(BALL_DISABLED, disabled, type);
}

Size Slider::getVirtualRendererSize() const { return support::spriteSize(_parts[BAR], _loaded[BAR]); }

void Slider::setPercent(int percent) {
    _percent = std::clamp(percent, 0, _maxPercent);
    updateLook();
}

void Slider::setMaxPercent(int maxPercent) {
    // A maximum of at least 1 keeps the division in updateLook away from zero. With the value at
    // 80, a new maximum of 50 brings the value down to 50.
    _maxPercent = std::max(1, maxPercent);
    setPercent(_percent);
}

Sprite* Slider::getBallRenderer() const {
    for (int i = BALL; i < PART_COUNT; ++i)
        if (_parts[i] && _parts[i]->isVisible()) return _parts[i];
    return nullptr;
}

bool Slider::hitTest(const Vec2& worldPoint) const {
    // At either end of the range the ball is placed on the bar's edge and can reach beyond it, so
    // its own box is tested as well.
    if (Widget::hitTest(worldPoint)) return true;
    const Sprite* ball = getBallRenderer();
    if (!ball) return false;
    const Vec2 p = ball->convertToNodeSpace(worldPoint);
    const Size& s = ball->getContentSize();
    return p.x >= 0.f && p.y >= 0.f && p.x <= s.width && p.y <= s.height;
}

int Slider::percentAt(const Vec2& worldPoint) const {
    if (_contentSize.width <= 0.f) return _percent;
    const float x = convertToNodeSpace(worldPoint).x;
    const float fraction = std::clamp(x / _contentSize.width, 0.f, 1.f);
    // Rounds to the nearest whole value: x 200 on a bar 300 wide with maximum 100 gives 66.67, so
    // 67. Points beyond the ends give 0 or the maximum.
    return static_cast<int>(std::lround(fraction * static_cast<float>(_maxPercent)));
}

void Slider::fire(EventType type) {
    if (!_eventCallback) return;
    // The callback may drop the last reference to the slider; this one holds it until the call
    // returns.
    RefPtr<Slider> keep(this);
    _eventCallback(this, type);
}

void Slider::moveTo(const Vec2& worldPoint) {
    const int p = percentAt(worldPoint);
    if (p == _percent) return;
    setPercent(p);
    fire(EventType::ON_PERCENTAGE_CHANGED);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    RefPtr<Slider> keep(this);
    fire(EventType::ON_SLIDEBALL_DOWN);
    // The down event comes before any change of value, and its callback may end the touch, in
    // which case the ball stays put.
    if (_touching) moveTo(touch->getLocation());
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    RefPtr<Slider> keep(this);
    const bool touching = _touching;
    Widget::onTouchMoved(touch, event);
    // The touch must be live both before and after the base call, since ancestors and callbacks
    // run inside it can end it.
    if (touching && _touching) moveTo(touch->getLocation());
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<Slider> keep(this);
    // Read first because the base call clears _touching. The up event is then sent wherever the
    // finger was lifted, inside or not.
    const bool touching = _touching;
    Widget::onTouchEnded(touch, event);
    if (touching) fire(EventType::ON_SLIDEBALL_UP);
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<Slider> keep(this);
    const bool touching = _touching;
    Widget::onTouchCancelled(touch, event);
    if (touching) fire(EventType::ON_SLIDEBALL_CANCEL);
}

void Slider::updateLook() {
    if (!_parts[0]) return;
    const Size& size = _contentSize;
    support::fitSprite(_parts[BAR], size, support::spriteSize(_parts[BAR], _loaded[BAR]));
    _parts[BAR]->setVisible(_loaded[BAR]);

    const float fraction = static_cast<float>(_percent) / static_cast<float>(_maxPercent);
    Sprite* progress = _parts[PROGRESS];
    progress->setVisible(_loaded[PROGRESS] && fraction > 0.f);
    if (_loaded[PROGRESS]) {
        // Crops instead of squeezing: a picture 200 wide at 25 of 100 shows its left 50. The scale
        // below uses the full width, so on a widget 400 wide those 50 cover 100, exactly up to the
        // ball's position.
        progress->setTextureRect(Rect(_progressRect.origin, Size(_progressRect.size.width * fraction,
                                                                 _progressRect.size.height)));
        const float sx = _progressRect.size.width > 0.f ? size.width / _progressRect.size.width : 1.f;
        const float sy = _progressRect.size.height > 0.f ? size.height / _progressRect.size.height : 1.f;
        progress->setScale(sx, sy);
        progress->setPosition(0.f, size.height * 0.5f);
    }

    Part ball = BALL;
    // A state without a loaded picture of its own falls back to the normal ball.
    if (_brightStyle == BrightStyle::DISABLED && _loaded[BALL_DISABLED]) ball = BALL_DISABLED;
    else if (_brightStyle == BrightStyle::HIGHLIGHT && _loaded[BALL_PRESSED]) ball = BALL_PRESSED;
    for (int i = BALL; i < PART_COUNT; ++i) {
        _parts[i]->setVisible(i == ball && _loaded[i]);
        _parts[i]->setPosition(size.width * fraction, size.height * 0.5f);
    }
}

}  // namespace engine::ui
