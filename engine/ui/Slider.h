#pragma once
#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

// A horizontal slider: a bar, the progress part of it up to the ball, and the ball (normal,
// pressed, disabled). Its value is a whole percent from 0 to the maximum percent (100 by
// default). A touch on the bar or the ball moves the ball to the touch and follows it; each
// change of value made by a touch is reported as ON_PERCENTAGE_CHANGED, and the touch itself
// as ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP or ON_SLIDEBALL_CANCEL. setPercent reports nothing.
// Touch is on by default.
class Slider : public Widget {
public:
    Slider();
    enum class EventType { ON_PERCENTAGE_CHANGED = 0, ON_SLIDEBALL_DOWN = 1, ON_SLIDEBALL_UP = 2, ON_SLIDEBALL_CANCEL = 3 };
    using Callback = std::function<void(Ref* sender, EventType type)>;

    static Slider* create();
    static Slider* create(const std::string& bar, const std::string& ball, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);

    // Clamped to 0..maximum.
    void setPercent(int percent);
    int getPercent() const { return _percent; }
    // At least 1; the value is clamped again.
    void setMaxPercent(int maxPercent);
    int getMaxPercent() const { return _maxPercent; }
    // A later listener replaces an earlier one.
    void addEventListener(const Callback& callback) { _eventCallback = callback; }

    bool hitTest(const Vec2& worldPoint) const override;
    Size getVirtualRendererSize() const override;
    Sprite* getBallRenderer() const;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onPressStateChangedToNormal() override { updateLook(); }
    void onPressStateChangedToPressed() override { updateLook(); }
    void onPressStateChangedToDisabled() override { updateLook(); }
    void onSizeChanged() override { updateLook(); }
    void updateLook();
    int percentAt(const Vec2& worldPoint) const;
    void moveTo(const Vec2& worldPoint);
    void fire(EventType type);

    enum Part { BAR, PROGRESS, BALL, BALL_PRESSED, BALL_DISABLED, PART_COUNT };
    void loadPart(Part part, const std::string& name, TextureResType type);

    Sprite* _parts[PART_COUNT] = {};
    bool _loaded[PART_COUNT] = {};
    Rect _progressRect;
    int _percent = 0;
    int _maxPercent = 100;
    SharedHandler<Ref*, EventType> _eventCallback;
};

}  // namespace engine::ui
