#pragma once
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "KLAdsDelegate.h"
#include "StudioLayer.h"

namespace engine {
class Texture2D;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// The prize wheel ("res/raffle.csb"), one at a time over the running scene. One spin in each
// 24-hour window is free ("key_free" marks it used, "key_timer" holds the window's start in epoch
// seconds); after it, a "freeDial" video or 1500 fans buy a spin. The sector is drawn by weight
// before the wheel turns for 6 s, and the reward popup ("res/got.csb") pays the prize: 2000 fans,
// 500 fans or an item. Engine thread only.
class FortuneWheel : public StudioLayer, public KLAdsDelegate {
public:
    static constexpr const char* kLayout = "res/raffle.csb";
    static constexpr const char* kGotLayout = "res/got.csb";
    static constexpr const char* kCollectPicture = "res/got/btn_collect.png";
    static constexpr const char* kFreeKey = "key_free";
    static constexpr const char* kTimerKey = "key_timer";
    static constexpr const char* kPlacement = "freeDial";
    static constexpr const char* kOpenSound = "sounds/ui/effect sound1.mp3";
    static constexpr const char* kSpinSound = "sounds/ui/roulette.mp3";
    static constexpr const char* kStopSound = "sounds/ui/title_button.mp3";
    static constexpr const char* kTooFewFans = "没有足够的粉丝数哦！";
    static constexpr const char* kCountdownKey = "refreshTimer";
    static constexpr int kPrice = 1500;
    static constexpr int kBigPrize = 2000;
    static constexpr int kSmallPrize = 500;
    static constexpr int kWindowSeconds = 86400;
    static constexpr float kSpinSeconds = 6.f;
    static constexpr float kCountdownInterval = 0.5f;
    static constexpr int kZOrder = INT_MAX - 10;
    static constexpr int kGotZOrder = INT_MAX;

    // Sector weights, index = sector: {10, 12, 52, 3, 6, 17}.
    static const std::vector<int>& weights();

    // Opens the wheel on the running scene; onSpin runs at the start of every spin. While a
    // wheel is open this does nothing and gives that wheel.
    static FortuneWheel* show(const std::function<void()>& onSpin);
    // The wheel on stage, or null.
    static FortuneWheel* current() { return s_current; }

    // Source of the draws (the sector and the item prize); null: rand(), seeded once per run.
    static void setRandomSource(std::function<int()> source);

    // The turn from a rest angle to sector index: 8 turns, back to a whole turn, then index x 60.
    static float spinAngle(float restAngle, int index);
    // h:mm:ss with two digits at least for each part.
    static std::string getTimeString(long long seconds);
    // A stored epoch-seconds text as a number: its leading digits, 0 (logged) when there are none.
    static long long storedSeconds(const char* key);

    virtual bool initlize();
    void updateBtnState();
    // One spin; asked again while a spin turns or its prize is shown, it does nothing.
    void startWheel();
    void refreshTimer(float dt);
    void updateCountDownRecord();
    void showRewardPopup(int index);
    void showGetAnimation(int amount, engine::Texture2D* icon);
    void dismiss();

    // A spin turns or its prize waits to be collected.
    bool isBusy() const { return _drawnIndex >= 0 || _prizeOpen; }
    float getRestAngle() const { return _restAngle; }
    int getDrawnIndex() const { return _drawnIndex; }

    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;
    void onAdsLoaded(int type) override;
    void onAdsRewarded(int type, std::string placement, int amount, bool skipped) override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override { StudioLayer::onEnterTransitionDidFinish(); }

    // Called by the reward popup once it has gone (collected or not).
    void prizeClosed();

protected:
    explicit FortuneWheel(std::function<void()> onSpin);
    ~FortuneWheel() override;

private:
    // Pays a prize straight to the balance or the catalogue (a wheel left mid-spin).
    void grantDirectly(int index);
    int draw() const;

    static FortuneWheel* s_current;

    float _restAngle = 150.f;
    engine::Node* _wheel = nullptr;
    engine::ui::Button* _startButton = nullptr;
    engine::ui::Text* _timeText = nullptr;
    engine::Node* _hint = nullptr;
    std::function<void()> _onSpin;
    int _drawnIndex = -1;  // the sector of the turning spin
    bool _prizeOpen = false;
    bool _closing = false;
    bool _musicPaused = false;  // by a video this wheel started
};
