#pragma once
#include <functional>
#include <string>

#include "KLAdsDelegate.h"
#include "StudioLayer.h"
#include "engine/base/RefPtr.h"

namespace engine {
namespace editor {
class ActionTimeline;
}
namespace ui {
class Widget;
}
}  // namespace engine

// The store popup ("res/store.csb"): at most one, on the running scene, the only listener of the
// ads facade while it is on stage (the earlier listeners come back when it leaves). Its offer is
// the daily free-fans video: a "freeFans" video that pays 50 fans through the reward popup
// ("res/got.csb"). Engine thread only.
class ShopLayer : public StudioLayer, public KLAdsDelegate {
public:
    static constexpr const char* kLayout = "res/store.csb";
    static constexpr const char* kGotLayout = "res/got.csb";
    static constexpr const char* kOffersLeftKey = "key_left_show_coin_btn_num";
    static constexpr const char* kRewardPlacement = "freeFans";
    static constexpr const char* kClosePlacement = "closeShop";
    static constexpr const char* kSwitch = "incentive_ad_2";
    static constexpr const char* kOpenSound = "sounds/ui/bt_pop.mp3";
    static constexpr const char* kCloseSound = "sounds/ui/bt_common.mp3";
    static constexpr int kReward = 50;
    static constexpr int kZOrder = 200;
    static constexpr int kGotZOrder = 100;
    static constexpr float kTapSlop = 10.f;  // a list dragged further than this is no tap

    // Whether the ad service has a free-fans video to offer: ready, the ad edition and the remote
    // switch on. Replaceable (tests, the desktop host); an empty one restores the service's answers.
    using OfferProbe = std::function<bool()>;
    static void setOfferProbe(OfferProbe probe);

    // The open store, or a new one on the running scene (null without a running scene).
    static ShopLayer* show();
    static ShopLayer* create();

    bool init() override;
    void shopShow();
    // Ignored while already closing: one close per store.
    void shopClose();
    void updateFreeCoinBtn();
    void showFreeCoinReward(int amount);

    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;
    void onAdsLoaded(int type) override;
    void onAdsRewarded(int type, std::string placement, int amount, bool skipped) override;
    // The back key goes on to the layers below.
    bool onBackKeyDown() override { return false; }
    void onEnter() override;
    void onExit() override;

    bool isClosing() const { return _closing; }
    // The free-fans offer as last shown ("btn_doublefree" visible).
    bool isOfferUp() const { return _offerUp; }
    engine::Node* getRewardPopup() const { return m_pGotLayer; }

    // The store on stage, null when none (not a counted reference).
    static ShopLayer* m_pShopLayer;

protected:
    ShopLayer();
    ~ShopLayer() override;

private:
    float scrollY() const;
    // Pays the collected reward: through the running scene's counter, else straight to the balance.
    void collect();
    void closeRewardPopup();

    engine::Node* m_pBg = nullptr;
    engine::ui::Widget* m_pStorePanel = nullptr;
    engine::ui::Widget* _scroll = nullptr;
    float m_scrollStartY = 0.f;
    engine::Node* m_pGotLayer = nullptr;
    engine::RefPtr<engine::editor::ActionTimeline> m_pGotTimeline;
    bool _closing = false;
    bool _offerUp = false;
    bool _musicPaused = false;  // by a video this store started
    bool _rewardOwed = false;   // shown in the reward popup, not collected yet
};
