/*
 * Passes ad requests from the game on to the QVAdsManagerJNI instance, with a fixed argument
 * filled in here and there. No state is kept here, so answers such as the availability of a reward
 * come from the bridge at the time of the call.
 */
#include "QVAdsManager.h"

#include "QVAdsManagerJNI.h"
#include "engine/base/Log.h"

QVAdsManager* QVAdsManager::getInstance() {
    // Held by pointer and not deleted, so no destructor runs at exit while other static objects
    // might still use it.
    static QVAdsManager* instance = new QVAdsManager();
    return instance;
}

void QVAdsManager::preload() {
    ENGINE_LOGD("QVAdsManager::preload");
    QVAdsManagerJNI::getInstance()->preload();
}

void QVAdsManager::showBannerAds() { QVAdsManagerJNI::getInstance()->showBannerAds("main"); }
// The placement goes on as a bare pointer, so its text must stay valid at least for the length of
// the call.
void QVAdsManager::showFullAds(const char* placement) { QVAdsManagerJNI::getInstance()->showInterstitialAds(placement); }
void QVAdsManager::showFullScreenVideoAd(const char* placement) {
    QVAdsManagerJNI::getInstance()->showFullScreenVideoAd(placement);
}
void QVAdsManager::showLoadingPageInterstitialAds() { QVAdsManagerJNI::getInstance()->showLoadingPageInterstitialAds(); }
void QVAdsManager::showCrosspromoAds() { QVAdsManagerJNI::getInstance()->showCrosspromoAds(); }
bool QVAdsManager::showRewardAds(const char* placement) {
    return QVAdsManagerJNI::getInstance()->showRewardedAds(placement);
}
bool QVAdsManager::isRewardAvailable(const char* placement) {
    return QVAdsManagerJNI::getInstance()->isRewardAvailable(placement);
}
void QVAdsManager::setBannerVisibility(bool visible) { QVAdsManagerJNI::getInstance()->setVisible(visible); }
void QVAdsManager::removeBannerAds() { QVAdsManagerJNI::getInstance()->removeBannerAds(); }
void QVAdsManager::setLayout(LAYOUT_TYPE layout) { QVAdsManagerJNI::getInstance()->setLayout(layout); }
void QVAdsManager::setAdsActive(bool active) { QVAdsManagerJNI::getInstance()->setAdsActive(active); }
void QVAdsManager::setDebugMode(bool on) { QVAdsManagerJNI::getInstance()->setDebugMode(on); }
void QVAdsManager::showNativeAds(int x, int y, const char* placement) {
    // The two numbers are the same for every native ad; callers choose only x, y and the
    // placement.
    QVAdsManagerJNI::getInstance()->showNativeAds(x, y, 600, 640, placement);
}
void QVAdsManager::hideNativeAds() { QVAdsManagerJNI::getInstance()->hideNativeAds(); }
bool QVAdsManager::needShowAdsTips() { return QVAdsManagerJNI::getInstance()->needShowAdsTips(); }
bool QVAdsManager::isAdsVersionPack() { return QVAdsManagerJNI::getInstance()->isAdsVersionPack(); }
void QVAdsManager::showExit(std::function<void(bool)> callback) {
    // Taken by value and moved on, so this class keeps no hold on the callback or on what it
    // captured.
    QVAdsManagerJNI::getInstance()->showExit(std::move(callback));
}
void QVAdsManager::setRigPrepared(bool ready) { QVAdsManagerJNI::getInstance()->setRigPrepared(ready); }
