#pragma once
#include <jni.h>

#include <atomic>
#include <functional>
#include <string>

#include "JniBinding.h"

// Bridge to the Java ads object (com.kelvra.library.lumo.ads.KLAdsManager). Calls come from the
// engine thread and do nothing (false) until the Java side has registered itself; ad events come
// from Java threads and are posted to the engine thread, or dropped until start-up marks the
// bridge ready.
class QVAdsManagerJNI {
public:
    static QVAdsManagerJNI* getInstance();

    bool init(JNIEnv* env, jobject object);
    bool isBound() const { return _java.bound(); }

    void preload();
    void showBannerAds(const char* placement);
    void showNativeAds(int x, int y, int width, int height, const char* placement);
    void hideNativeAds();
    void showInterstitialAds(const char* placement);
    void showFullScreenVideoAd(const char* placement);
    void showLoadingPageInterstitialAds();
    void showCrosspromoAds();
    bool showRewardedAds(const char* placement);
    void showExit(std::function<void(bool)> callback);
    void setVisible(bool visible);
    void removeBannerAds();
    void setLayout(int layout);
    void setDebugMode(bool on);
    void setAdsActive(bool active);
    bool isRewardAvailable(const char* placement);
    bool needShowAdsTips();
    bool isAdsVersionPack();

    void setRigPrepared(bool ready) { _ready.store(ready); }
    bool isRigPrepared() const { return _ready.load(); }

    // Ad events from the Java side.
    void onAdsLoaded(int type);
    void onAdsLoadFailed(int type, const std::string& error);
    void onAdsClicked(int type);
    void onAdsExpanded(int type);
    void onAdsCollapsed(int type);
    void onAdsRewarded(const std::string& placement, int value, bool skip);
    void onExitCallback(bool result);

private:
    QVAdsManagerJNI();

    // Read by Java threads, written once by start-up on the engine thread.
    std::atomic<bool> _ready{false};
    std::function<void(bool)> exitCallback;
    JniBinding _java;
};
