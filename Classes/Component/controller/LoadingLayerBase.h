#pragma once
#include <string>

#include "KLAdsDelegate.h"
#include "KLRewardAdsDelegate.h"
#include "engine/2d/Layer.h"

// The ad-aware loading layer. It asks for the ad kind the router chose, binds itself to the ads
// facade's event callbacks while it shows, and turns ad events into the scene manager's
// "ad showing" and "ad closed" states. It also plays a rewarded video and announces its end
// with the custom event "reward_callback" (a RewardAdsInfo).
class LoadingLayerBase : public engine::Layer, public KLRewardAdsDelegate {
public:
    static constexpr const char* kRewardEvent = "reward_callback";
    static constexpr const char* kRewardPlacement = "freeElement";

    static LoadingLayerBase* create();
    ~LoadingLayerBase() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    virtual std::string getRewardName() const { return _rewardName; }
    virtual void setRewardName(const std::string& name) { _rewardName = name; }
    virtual long getRewardIdx() const { return _rewardIdx; }
    virtual void setRewardIdx(long index) { _rewardIdx = index; }
    void onRewardAdsPlayed(const std::string& placement, int code, bool skip, const std::string& rewardName,
                           int rewardIndex, int value) override;

    // Asks for the ad of the scene change (the flag is not used).
    void showAd(ADS_TYPE kind, bool unused);
    bool showRewardAds();
    void showRewardAd(const std::string& name, long index);
    void registerAdsCallback();
    void unRegisterAdsCallback();
    void closeRewardAds(const std::string& placement, int amount, bool skipped, int code);
    void rewardCallbackCheck(float dt) {}

    ADS_TYPE getAdKind() const { return _adKind; }
    bool isAdRequested() const { return _adRequested; }

    // Ad events while registered; the type is the ad kind the Java side reports.
    void onAdsLoaded(int type);
    void onAdsLoadFailed(int type, const std::string& message);
    void onAdsClicked(int type);
    void onAdsExpanded(int type);
    void onAdsCollapsed(int type);
    void onAdsRewarded(const std::string& placement, int amount, bool skipped);

    // The newest loading layer, kept alive after its scene has gone until the next one is made.
    static LoadingLayerBase* _adInstance;

protected:
    LoadingLayerBase() = default;

    std::string _rewardName;
    long _rewardIdx = 0;
    ADS_TYPE _adKind = ADS_TYPE_FULLSCREEN;
    bool _adRequested = false;
    // Events that came between showAd and onEnter, kept for onEnter.
    bool _adEnded = false;
    bool _loadedBeforeEnter = false;

private:
    static bool isInterstitialKind(int type) { return type == ADS_TYPE_INTERSTITIAL || type == ADS_TYPE_CROSSPROMO; }
    void adEnded();
    // The layer whose handlers the facade's callbacks call now.
    static LoadingLayerBase* s_registered;
};
