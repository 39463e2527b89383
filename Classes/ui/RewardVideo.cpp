/*
 * Routes rewarded-video calls to replaceable hooks, or to the ads manager where a hook is empty.
 */
#include "RewardVideo.h"

#include "QVAdsManager.h"

namespace {
RewardVideo::Hooks& hooks() {
    static RewardVideo::Hooks h;
    return h;
}
}  // namespace

void RewardVideo::setHooks(Hooks h) { hooks() = std::move(h); }

bool RewardVideo::isAvailable(const char* placement) {
    // Each hook is tested separately, so setting just one leaves the other call with the ads
    // manager.
    if (hooks().isAvailable) return hooks().isAvailable(placement);
    return QVAdsManager::getInstance()->isRewardAvailable(placement);
}

bool RewardVideo::show(const char* placement) {
    if (hooks().show) return hooks().show(placement);
    return QVAdsManager::getInstance()->showRewardAds(placement);
}
