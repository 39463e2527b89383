#pragma once
#include <functional>
#include <string>
#include <vector>

#include "KLAdsDelegate.h"
#include "StudioLayer.h"

// The end-of-module reward popup ("res/got.csb"): 5 to 10 fans with a collect button and, while a
// "freeDouble" video is ready, the offer to double them. Collecting pays through the running
// scene's fans counter, and on the next frame the popup goes and the module's close callback runs
// (the scene records the module and leaves for the map). At most one is open; while it is, it is
// the only listener of the ads facade. Engine thread only.
class ModuleSettlementLayer : public StudioLayer, public KLAdsDelegate {
public:
    using CloseCallback = std::function<void()>;
    // Whether the double offer may be up: a ready video, the ad edition and the remote switch.
    // Replaceable (tests, the desktop host); empty restores the services' answers.
    using OfferProbe = std::function<bool()>;

    static constexpr const char* kLayout = "res/got.csb";
    static constexpr const char* kPlacement = "freeDouble";
    static constexpr const char* kSwitch = "incentive_ad_2";
    static constexpr const char* kPopSound = "sounds/ui/bt_pop.mp3";
    static constexpr const char* kClickSound = "sounds/ui/bt_common.mp3";
    static constexpr const char* kDelayKey = "delay_show_btn_get";
    static constexpr int kZOrder = 200;
    static constexpr float kDelaySeconds = 3.f;

    static void setOfferProbe(OfferProbe probe);

    // Opens the popup in the parent unless one is open; the open popup.
    static ModuleSettlementLayer* showInNode(engine::Node* parent, const CloseCallback& callback);
    static ModuleSettlementLayer* create(engine::Node* parent, const CloseCallback& callback);
    virtual bool init(engine::Node* parent, const CloseCallback& callback);

    void showModuleSettlementLayer();
    void updateUI();
    void closeModuleSettlementLayer(bool doubled);
    void getCoin(bool doubled);
    void onResultNodeClicked(engine::Ref* sender, engine::ui::Widget::TouchEventType phase);

    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;
    virtual void onAdsLoaded(int type) override;
    virtual void onAdsRewarded(int type, std::string placement, int amount, bool skipped) override;
    // While open the back key collects the plain reward (so the module is still recorded).
    bool onBackKeyDown() override;
    void onEnter() override;
    void onExit() override;

    int getCoinNum() const { return m_coinNum; }
    bool isOfferUp() const;
    bool isClosing() const { return _closing; }

    // The open popup, null when none (not a counted reference).
    static ModuleSettlementLayer* m_pModuleSettlementLayer;

protected:
    ModuleSettlementLayer() = default;
    ~ModuleSettlementLayer() override;

private:
    void setButtonsEnabled(bool enabled);

    engine::Node* m_pBg = nullptr;
    int m_coinNum = 0;
    CloseCallback m_closeCallback;
    bool m_bDoubled = false;
    bool _closing = false;
    bool _musicPaused = false;  // by a video this popup started
};
