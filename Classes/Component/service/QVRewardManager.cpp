/*
 * Drives one rewarded video request from its checks to its outcome. Failed checks and a refused
 * start go straight to exitRewardAD, while a started video leaves _pending set until the matching
 * reward event arrives. Load events take another path and only refresh the cached availability.
 */
#include "QVRewardManager.h"

#include "QVAdsManager.h"
#include "QVSystemFunction.h"
#include "engine/base/EngineThread.h"

QVRewardManager* QVRewardManager::getInstance() {
    static QVRewardManager instance;
    return &instance;
}

QVRewardManager::QVRewardManager() {
    // Takes the starting value without telling listeners, so the first notification marks a real
    // change from it.
    _rewardAvailable = QVAdsManager::getInstance()->isRewardAvailable(kReadinessPlacement);
    QVAdsManager::getInstance()->addDelegate(this);
}

QVRewardManager::~QVRewardManager() { QVAdsManager::getInstance()->removeDelegate(this); }

void QVRewardManager::showRewardAd(const std::string& rewardName, int64_t rewardIndex) {
    QVSystemFunction system;
    if (!system.checkNetworkAvailable()) {
        system.popAlertDialog("对不起，网络连接失败，请检查你的网络设置！", "");
        exitRewardAD("", 0, true, SceneManager::REWARD_CODE_NO_NETWORK);
        return;
    }
    if (!QVAdsManager::getInstance()->isRewardAvailable(kReadinessPlacement)) {
        system.popAlertDialog("视频暂时无法播放，请稍后再试！", "");
        exitRewardAD("", 0, true, SceneManager::REWARD_CODE_UNAVAILABLE);
        return;
    }
    // Stored before the video starts, because the posted outcome reads them back later.
    setRewardName(rewardName);
    setRewardIndex(rewardIndex);
    _pending = QVAdsManager::getInstance()->showRewardAds(kPlacement);
    if (!_pending) exitRewardAD("", 0, true, SceneManager::REWARD_CODE_UNAVAILABLE);
}

void QVRewardManager::exitRewardAD(const std::string& placement, int value, bool skip, SceneManager::RewardCode code) {
    // Arguments are captured by value, since the caller's strings may be gone when the closure
    // runs.
    engine::EngineThread::post([this, placement, value, skip, code] {
        const std::string name = getRewardName();
        const int index = static_cast<int>(getRewardIndex());
        dispatchDelegateEvent(&KLRewardAdsDelegate::onRewardAdsPlayed, placement, static_cast<int>(code), skip, name,
                              index, value);
    });
}

void QVRewardManager::refreshAvailability(int type) {
    if (type != ADS_TYPE_REWARDED) return;
    auto* ads = QVAdsManager::getInstance();
    // Listeners hear of changes only: with false cached and the video now ready, the value flips
    // and they are told; a further load event finds true on both sides and returns.
    if (ads->isRewardAvailable(kReadinessPlacement) == _rewardAvailable) return;
    setRewardAvailable(ads->isRewardAvailable(kReadinessPlacement));
    dispatchDelegateEvent(&KLRewardAdsDelegate::onRewardAdsStateChanged);
}

void QVRewardManager::onAdsLoaded(int type) { refreshAvailability(type); }

void QVRewardManager::onAdsLoadFailed(int type, std::string error) { refreshAvailability(type); }

void QVRewardManager::onAdsRewarded(int type, std::string placement, int value, bool skip) {
    if (type != ADS_TYPE_REWARDED || !_pending || placement != kPlacement) return;
    // Cleared before reporting, so a repeated reward event for the same video is ignored.
    _pending = false;
    exitRewardAD(placement, value, skip, SceneManager::REWARD_CODE_REWARDED);
}
