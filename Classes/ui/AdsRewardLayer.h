#pragma once
#include <climits>
#include <cstdint>
#include <string>

#include "KLAdsDelegate.h"
#include "StudioLayer.h"

namespace engine {
class Texture2D;
}

// The free store ("res/freestore.csb"): a card per row of the ad-reward table, each earned by
// "freeShop" videos and then claimed. Videos are rationed by a day window shared by every row
// ("ONEDAY_CLICK_ADS_TIME_KEY", "CLICK_ADS_COUNT_KEY", "LAST_CLICK_ADS_TIME_KEY"): 300 s after
// every second counted video, and after 21 the rest of the window. One at a time over the
// running scene. Engine thread only.
class AdsRewardLayer : public StudioLayer, public KLAdsDelegate {
public:
    static constexpr const char* kLayout = "res/freestore.csb";
    static constexpr const char* kGetLayout = "res/get.csb";
    static constexpr const char* kPlacement = "freeShop";
    static constexpr const char* kClosePlacement = "closeFree";
    static constexpr const char* kWindowStartKey = "ONEDAY_CLICK_ADS_TIME_KEY";
    static constexpr const char* kCountKey = "CLICK_ADS_COUNT_KEY";
    static constexpr const char* kLastKey = "LAST_CLICK_ADS_TIME_KEY";
    static constexpr const char* kOpenSound = "sounds/ui/bt_pop.mp3";
    static constexpr const char* kCloseSound = "sounds/ui/bt_common.mp3";
    static constexpr const char* kCountdownKey = "updateCountDownTime";
    static constexpr int kClaimFans = 25;
    static constexpr int kWindowSeconds = 86400;
    static constexpr int kCoolingSeconds = 300;
    static constexpr int kVideosPerWindow = 20;  // more than this: the window is used up
    static constexpr int kZOrder = INT_MAX - 10;
    static constexpr int kGetZOrder = INT_MAX;
    static constexpr int kRemovedChildTag = 5555;

    // Opens the store on the parent (null: the running scene). While one is open this does
    // nothing and gives that one.
    static AdsRewardLayer* show(engine::Node* parent);
    static AdsRewardLayer* create();
    static AdsRewardLayer* current() { return s_current; }

    // Whether a video may be watched now, from the stored window alone.
    static bool isRewardAdsReady();

    bool init() override;
    // Seconds until the next video may be watched; 0: now.
    int64_t getNextAdsTime();
    void updateUI();
    void dealWithRewardAction();
    void showGetAnimation(int quantity, engine::Texture2D* picture);
    void updateCountDownTime(float dt);
    void closeAdsRewardLayer();
    std::string getWidgetData(engine::Node* node);

    const std::string& getCurrentItemName() const { return currentItemName; }
    int64_t getWindowStart() const { return oneDayClickAdsTime; }
    int getClickAdsCount() const { return clickAdsCount; }

    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;
    void onAdsLoaded(int type) override;
    void onAdsRewarded(int type, std::string placement, int amount, bool skipped) override;
    // Closes the store and answers the key handled.
    bool onBackKeyDown() override;
    void onEnter() override;
    void onExit() override;

protected:
    AdsRewardLayer() = default;
    ~AdsRewardLayer() override;

private:
    // A window more than a day away from now starts again, with no video counted.
    void restartWindowIfOver(int64_t now);
    void claim(const std::string& row);

    static AdsRewardLayer* s_current;

    std::string currentItemName;
    int64_t oneDayClickAdsTime = 0;
    int32_t clickAdsCount = 0;
    bool _closing = false;
    bool _musicPaused = false;  // by a video this store started
};
