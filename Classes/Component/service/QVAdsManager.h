#pragma once
#include <functional>
#include <string>

#include "DelegateManager.h"
#include "KLAdsDelegate.h"

// Banner layout code handed to the Java ads object as it is.
using LAYOUT_TYPE = int;

// The ads facade game code calls. It is also the list of ad listeners: listeners add and remove
// themselves on it, and every ad event reaches them on the engine thread, then the matching
// callback below when one is set.
class QVAdsManager : public DelegateManager<KLAdsDelegate> {
public:
    static QVAdsManager* getInstance();

    // Set and cleared by the loading layer while it shows an ad.
    std::function<void(int)> adsLoadedCallback;
    std::function<void(int, std::string)> adsLoadFailedCallback;
    std::function<void(int)> adsClickedCallback;
    std::function<void(int)> adsExpandedCallback;
    std::function<void(int)> adsCollapsedCallback;
    std::function<void(std::string, int, bool)> adsRewardedCallback;

    void preload();
    void showBannerAds();  // the banner placement "main"
    void showFullAds(const char* placement);
    void showFullScreenVideoAd(const char* placement);
    void showLoadingPageInterstitialAds();
    void showCrosspromoAds();
    // True only when the Java side reports the video is starting.
    bool showRewardAds(const char* placement);
    bool isRewardAvailable(const char* placement);
    void setBannerVisibility(bool visible);
    void removeBannerAds();
    void setLayout(LAYOUT_TYPE layout);
    void setAdsActive(bool active);
    void setDebugMode(bool on);
    // A native ad of 600 x 640 at (x, y).
    void showNativeAds(int x, int y, const char* placement);
    void hideNativeAds();
    bool needShowAdsTips();
    bool isAdsVersionPack();
    void showExit(std::function<void(bool)> callback);
    // Ad events are delivered only once start-up has marked the bridge ready.
    void setRigPrepared(bool ready);

private:
    QVAdsManager() = default;
};
