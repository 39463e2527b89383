#pragma once
#include <string>

// Ad kinds; the Java side reports the same values with every ad event.
enum ADS_TYPE : int {
    ADS_TYPE_BANNER = 3568,
    ADS_TYPE_INTERSTITIAL = 3569,
    ADS_TYPE_CROSSPROMO = 3570,
    ADS_TYPE_REWARDED = 3571,
    ADS_TYPE_FULLSCREEN = 3572,
};

// Listener of the ads facade's events; every handler does nothing unless overridden.
class KLAdsDelegate {
public:
    virtual void onAdsLoaded(int type) {}
    virtual void onAdsLoadFailed(int type, std::string error) {}
    virtual void onAdsClicked(int type) {}
    virtual void onAdsExpanded(int type) {}
    virtual void onAdsCollapsed(int type) {}
    virtual void onAdsRewarded(int type, std::string placement, int value, bool skip) {}
};
