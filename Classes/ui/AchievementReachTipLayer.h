#pragma once
#include <functional>

#include "StudioLayer.h"
#include "engine/base/Geometry.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Texture2D;
class Touch;
}  // namespace engine

// The level-reached popup ("res/achievement.csb"): the current level's picture and title, "in"
// then "standby" looping, every touch below it swallowed. A tap (under 10 pt of travel) leaves a
// sparkle on the parent, hands the picture's texture and world centre to the caller and removes
// the popup. Engine thread only.
class AchievementReachTipLayer : public StudioLayer {
public:
    using DismissCallback = std::function<void(engine::Texture2D* texture, const engine::Vec2& worldCentre)>;

    static constexpr const char* kLayout = "res/achievement.csb";
    static constexpr const char* kIconFormat = "ui/achievement/%d.png";
    static constexpr const char* kTitleFormat = "ui/achievement/title_%d.png";
    static constexpr const char* kSparkle = "particle/choose_bling.plist";
    static constexpr float kTapDistance = 10.f;

    // Null when the layout cannot be loaded (logged).
    static AchievementReachTipLayer* createWithDismissCallback(const DismissCallback& callback);
    virtual bool initWithCallback(const DismissCallback& callback);
    void updateUI();

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    // Never taken: the key goes on to the scene beneath.
    bool onBackKeyDown() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    engine::Sprite* getIcon() const { return _icon; }
    engine::Sprite* getTitle() const { return _title; }

protected:
    AchievementReachTipLayer() = default;
    ~AchievementReachTipLayer() override;

private:
    DismissCallback _callback;
    engine::Sprite* _icon = nullptr;
    engine::Sprite* _title = nullptr;
    engine::EventListenerTouchOneByOne* _listener = nullptr;
};
