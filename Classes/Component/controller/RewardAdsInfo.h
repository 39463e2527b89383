#pragma once
#include <string>

#include "SceneManager.h"

// What the "reward_callback" event carries about a finished rewarded video. It lives only for
// the dispatch: a listener copies what it needs.
struct RewardAdsInfo {
    std::string placement;
    bool skipped = false;
    SceneManager::RewardCode code = SceneManager::REWARD_CODE_UNAVAILABLE;
    std::string rewardName;
    long rewardIndex = 0;
};
