#pragma once

// The loading-flow controller. Only its reward vocabulary is here so far; the rewarded-video
// manager and the reward screens report their outcomes with it.
class SceneManager {
public:
    enum RewardCode : int {
        REWARD_CODE_REWARDED = 1,     // watched: the reward is due
        REWARD_CODE_UNAVAILABLE = 2,  // no video ready, or it did not start
        REWARD_CODE_NO_NETWORK = 3,
    };
};
