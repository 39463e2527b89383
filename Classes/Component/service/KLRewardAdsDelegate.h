#pragma once
#include <string>

// Listener of the rewarded-video manager; every handler does nothing unless overridden.
class KLRewardAdsDelegate {
public:
    // The availability of rewarded video has changed.
    virtual void onRewardAdsStateChanged() {}
    // How a rewarded-video request ended; code is a SceneManager::RewardCode.
    virtual void onRewardAdsPlayed(const std::string& placement, int code, bool skip, const std::string& rewardName,
                                   int rewardIndex, int value) {}
};
