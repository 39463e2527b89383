#pragma once
#include "StudioLayer.h"

namespace engine {
class Sprite;
}

// The prize wheel's button on the map ("res/btn_raffle_ui.csb"). While more than 24 hours have
// passed since the stored "key_timer", the button loops "standby" and carries the pointer; a tap
// opens the wheel. Engine thread only.
class FortuneWheelUI : public StudioLayer {
public:
    static constexpr const char* kLayout = "res/btn_raffle_ui.csb";
    static constexpr const char* kTimerKey = "key_timer";
    static constexpr const char* kRefreshKey = "refreshTimer";
    static constexpr float kRefreshInterval = 0.5f;
    static constexpr int kTapFrame = 30;

    static FortuneWheelUI* create();

    virtual bool initlize();
    void refreshTimer(float dt);

    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;
    void onEnter() override;
    void onExit() override { StudioLayer::onExit(); }
    void onEnterTransitionDidFinish() override { StudioLayer::onEnterTransitionDidFinish(); }

protected:
    FortuneWheelUI() = default;

private:
    void armRefresh();

    engine::Sprite* _lock = nullptr;
};
