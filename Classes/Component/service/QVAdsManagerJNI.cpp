/*
 * Carries ad requests from C++ to one Java object and ad events back. navtiveInit binds that
 * object first; the forwarding methods then take a snapshot of the binding, pick a Java method by
 * its table index and call it inside a JniScope. In the other direction, a native entry converts
 * the JNI arguments, the singleton tests the ready flag on the calling thread, and a closure
 * posted to the engine thread informs the listeners and the facade. Binding and readiness are
 * separate, so a bound bridge still drops events until the flag is set.
 */
#include "QVAdsManagerJNI.h"

#include "JNIHelper.h"
#include "JniLog.h"
#include "JniScope.h"
#include "QVAdsManager.h"
#include "engine/base/EngineThread.h"

namespace {

// Each enumerator is the index of its row in kMethods, so both lists must change together and keep
// the same order. For example, kShowRewarded is 8 and picks the ninth row, showRewardedAds.
// kMethodCount stays last because it sizes the array: an enumerator added without a row would
// compile and leave a zero-initialised row at the end.
enum Method : size_t {
    kPreload,
    kShowBanner,
    kShowNative,
    kHideNative,
    kShowInterstitial,
    kShowFullScreenVideo,
    kShowLoadingPageInterstitial,
    kShowCrosspromo,
    kShowRewarded,
    kSetBannerVisibility,
    kRemoveBanner,
    kSetLayout,
    kSetDebugMode,
    kSetAdsActive,
    kIsRewardAvailable,
    kNeedShowAdsTips,
    kIsAdsVersionPack,
    kMethodCount
};

// Looked up in this order; the first missing one ends initialisation.
const JniMethodInfo kMethods[kMethodCount] = {
    {"preloadAllAds", "()V", "JNI get Java method preload Failed!"},
    {"showBannerAds", "(Ljava/lang/String;)V", "JNI get Java method showBannerAds Failed!"},
    {"showNative", "(IIIILjava/lang/String;)V", "JNI get Java method showNative Failed!"},
    {"hideNative", "()V", "JNI get Java method hideNative Failed!"},
    {"showInterstitialAds", "(Ljava/lang/String;)V", "JNI get Java method showInterstitialAds Failed!"},
    {"showFullScreenVideoAd", "(Ljava/lang/String;)V", "JNI get Java method showFullScreenVideoAd Failed!"},
    {"showLoadingPageInterstitialAds", "()V", "JNI get Java method showLoadingPageInterstitialAds Failed!"},
    {"showCrosspromoAds", "()V", "JNI get Java method showCrosspromoAds Failed!"},
    {"showRewardedAds", "(Ljava/lang/String;)Z", "JNI get Java method showRewardedAds Failed!"},
    {"setBannerAdsVisibility", "(Z)V", "JNI get Java method setBannerAdsVisibility Failed!"},
    {"removeBannerAds", "()V", "JNI get Java method removeBannerAds Failed!"},
    {"setLayout", "(I)V", "JNI get Java method setLayout Failed!"},
    {"setDebugMode", "(Z)V", "JNI get Java method setDebugMode Failed!"},
    {"setAdsActive", "(Z)V", "JNI get Java method setAdsActive Failed!"},
    {"isRewardAdsAvailable", "(Ljava/lang/String;)Z", "JNI get Java method isRewardAdsAvailable Failed!"},
    {"needShowAdsTips", "()Z", "JNI get Java method _methodneedShowAdsTips Failed!"},
    {"isAdsVersionPack", "()Z", "JNI get Java method _methodisAdsVersionPack Failed!"},
};

}  // namespace

QVAdsManagerJNI* QVAdsManagerJNI::getInstance() {
    // The language runs this initialiser once even when a Java thread and the engine thread arrive
    // together. The object is not deleted, so late events still find it.
    static QVAdsManagerJNI* instance = new QVAdsManagerJNI();
    return instance;
}

// Only the method table is handed over here; the Java object arrives later through init.
QVAdsManagerJNI::QVAdsManagerJNI() : _java(kMethods, kMethodCount) {}

bool QVAdsManagerJNI::init(JNIEnv* env, jobject object) {
    // The helper receives the environment before bind starts its lookups.
    JNIHelper::getInstance()->init(env);
    if (!_java.bind(env, object, {"initial JNI BannerAds class Failed!", "Cache JNI jobject Java Failed!"})) return false;
    // Reached only after a successful bind, so this line in the log marks success although it goes
    // through JNI_LOGE.
    JNI_LOGE("Cache JNI jobject Java _adsJava");
    return true;
}

// One snapshot per call: the object and the method come from the same binding.
#define ADS_CALL(kind, which, ...)                                  \
    const auto java = _java.get();                                  \
    JniScope scope(kMethods[which].name);                           \
    return scope.kind(java.object(), java.method(which) __VA_OPT__(, ) __VA_ARGS__)

// The macro ends in a return statement, so it has to be the last thing in a body and serves void
// and bool methods alike. __VA_OPT__ drops the comma when a call such as this one has no
// arguments. The scope is declared after the snapshot and is therefore destroyed before it.
void QVAdsManagerJNI::preload() { ADS_CALL(callVoid, kPreload); }
void QVAdsManagerJNI::showBannerAds(const char* placement) { ADS_CALL(callVoid, kShowBanner, placement); }
// The argument order has to match the Java signature (IIIILjava/lang/String;)V: four ints, then
// the string. A change here needs the same change in the table row.
void QVAdsManagerJNI::showNativeAds(int x, int y, int width, int height, const char* placement) {
    ADS_CALL(callVoid, kShowNative, x, y, width, height, placement);
}
void QVAdsManagerJNI::hideNativeAds() { ADS_CALL(callVoid, kHideNative); }
void QVAdsManagerJNI::showInterstitialAds(const char* placement) { ADS_CALL(callVoid, kShowInterstitial, placement); }
void QVAdsManagerJNI::showFullScreenVideoAd(const char* placement) {
    ADS_CALL(callVoid, kShowFullScreenVideo, placement);
}
void QVAdsManagerJNI::showLoadingPageInterstitialAds() { ADS_CALL(callVoid, kShowLoadingPageInterstitial); }
void QVAdsManagerJNI::showCrosspromoAds() { ADS_CALL(callVoid, kShowCrosspromo); }
// callBool goes with the Z return type in the table row; a method whose row ends in V has to use
// callVoid.
bool QVAdsManagerJNI::showRewardedAds(const char* placement) { ADS_CALL(callBool, kShowRewarded, placement); }
void QVAdsManagerJNI::setVisible(bool visible) { ADS_CALL(callVoid, kSetBannerVisibility, visible); }
void QVAdsManagerJNI::removeBannerAds() { ADS_CALL(callVoid, kRemoveBanner); }
void QVAdsManagerJNI::setLayout(int layout) { ADS_CALL(callVoid, kSetLayout, layout); }
void QVAdsManagerJNI::setDebugMode(bool on) { ADS_CALL(callVoid, kSetDebugMode, on); }
void QVAdsManagerJNI::setAdsActive(bool active) { ADS_CALL(callVoid, kSetAdsActive, active); }
bool QVAdsManagerJNI::isRewardAvailable(const char* placement) { ADS_CALL(callBool, kIsRewardAvailable, placement); }
bool QVAdsManagerJNI::needShowAdsTips() { ADS_CALL(callBool, kNeedShowAdsTips); }
bool QVAdsManagerJNI::isAdsVersionPack() { ADS_CALL(callBool, kIsAdsVersionPack); }

#undef ADS_CALL

// No Java exit prompt exists: the callback is kept for onExitCallback only.
void QVAdsManagerJNI::showExit(std::function<void(bool)> callback) { exitCallback = std::move(callback); }

// Runs the callback directly on the calling thread, without the ready check or the post that ad
// events go through. The stored callback is not cleared, so another result calls it again until
// showExit replaces it.
void QVAdsManagerJNI::onExitCallback(bool result) {
    // The copy keeps the running function alive if it calls showExit and so replaces exitCallback.
    auto callback = exitCallback;
    if (callback) callback(result);
}

// Each event is copied into a closure for the engine thread: ad listeners first, in address
// order, then the facade's callback for that event (copied, as it may clear itself).
void QVAdsManagerJNI::onAdsLoaded(int type) {
    // The flag is tested when the event arrives, not when it is delivered. An event that comes too
    // early is dropped rather than queued, while one already posted is still delivered if the flag
    // is cleared meanwhile.
    if (!_ready.load()) return;
    engine::EngineThread::post([type] {
        auto* ads = QVAdsManager::getInstance();
        ads->dispatchDelegateEvent(&KLAdsDelegate::onAdsLoaded, type);
        auto callback = ads->adsLoadedCallback;
        if (callback) callback(type);
    });
}

void QVAdsManagerJNI::onAdsLoadFailed(int type, const std::string& error) {
    if (!_ready.load()) return;
    // The text is captured by value because the reference may belong to a temporary of the native
    // entry, which is gone by the time the engine thread runs this closure.
    engine::EngineThread::post([type, error] {
        auto* ads = QVAdsManager::getInstance();
        ads->dispatchDelegateEvent(&KLAdsDelegate::onAdsLoadFailed, type, error);
        auto callback = ads->adsLoadFailedCallback;
        if (callback) callback(type, error);
    });
}

void QVAdsManagerJNI::onAdsClicked(int type) {
    if (!_ready.load()) return;
    engine::EngineThread::post([type] {
        // The facade is fetched inside the closure, so its listener list and callbacks are touched
        // on the engine thread and not on the Java thread that reported the event.
        auto* ads = QVAdsManager::getInstance();
        ads->dispatchDelegateEvent(&KLAdsDelegate::onAdsClicked, type);
        auto callback = ads->adsClickedCallback;
        if (callback) callback(type);
    });
}

void QVAdsManagerJNI::onAdsExpanded(int type) {
    if (!_ready.load()) return;
    engine::EngineThread::post([type] {
        auto* ads = QVAdsManager::getInstance();
        ads->dispatchDelegateEvent(&KLAdsDelegate::onAdsExpanded, type);
        // Read after the listeners have run, so a callback that a listener sets or clears during
        // this event already counts.
        auto callback = ads->adsExpandedCallback;
        if (callback) callback(type);
    });
}

void QVAdsManagerJNI::onAdsCollapsed(int type) {
    if (!_ready.load()) return;
    engine::EngineThread::post([type] {
        auto* ads = QVAdsManager::getInstance();
        ads->dispatchDelegateEvent(&KLAdsDelegate::onAdsCollapsed, type);
        auto callback = ads->adsCollapsedCallback;
        if (callback) callback(type);
    });
}

// The Java reward event carries no ad type: it is always the rewarded video.
void QVAdsManagerJNI::onAdsRewarded(const std::string& placement, int value, bool skip) {
    if (!_ready.load()) return;
    engine::EngineThread::post([placement, value, skip] {
        auto* ads = QVAdsManager::getInstance();
        // Listeners get the type as their first argument, which lets them filter as they do for
        // the other events; the facade callback below receives only the placement, value and skip
        // flag.
        ads->dispatchDelegateEvent(&KLAdsDelegate::onAdsRewarded, static_cast<int>(ADS_TYPE_REWARDED), placement, value,
                                   skip);
        auto callback = ads->adsRewardedCallback;
        if (callback) callback(placement, value, skip);
    });
}

// Native entries of com.kelvra.library.lumo.ads.KLAdsManager.
extern "C" {

// The JVM finds this function by its exact symbol name, so the spelling "navtiveInit" has to equal
// the native method declared in the Java class. The result tells Java whether the binding
// succeeded.
JNIEXPORT jboolean JNICALL Java_com_kelvra_library_lumo_ads_KLAdsManager_navtiveInit(JNIEnv* env, jobject thiz) {
    return QVAdsManagerJNI::getInstance()->init(env, thiz) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_kelvra_library_lumo_ads_KLAdsManager_onAdsLoaded(JNIEnv*, jobject, jint type) {
    QVAdsManagerJNI::getInstance()->onAdsLoaded(type);
}

JNIEXPORT void JNICALL Java_com_kelvra_library_lumo_ads_KLAdsManager_onAdsFailed(JNIEnv* env, jobject, jint type,
                                                                                jstring error) {
    // A null message from Java becomes the text "error", so toString is not called on null and
    // listeners still get a non-empty reason.
    QVAdsManagerJNI::getInstance()->onAdsLoadFailed(type, error ? JNIHelper::toString(env, error) : "error");
}

JNIEXPORT void JNICALL Java_com_kelvra_library_lumo_ads_KLAdsManager_onAdsClicked(JNIEnv*, jobject, jint type) {
    QVAdsManagerJNI::getInstance()->onAdsClicked(type);
}

JNIEXPORT void JNICALL Java_com_kelvra_library_lumo_ads_KLAdsManager_onAdsExpanded(JNIEnv*, jobject, jint type) {
    QVAdsManagerJNI::getInstance()->onAdsExpanded(type);
}

JNIEXPORT void JNICALL Java_com_kelvra_library_lumo_ads_KLAdsManager_onAdsCollapsed(JNIEnv*, jobject, jint type) {
    QVAdsManagerJNI::getInstance()->onAdsCollapsed(type);
}

JNIEXPORT void JNICALL Java_com_kelvra_library_lumo_ads_KLAdsManager_onAdsRewarded(JNIEnv* env, jobject,
                                                                                  jstring placement, jint value,
                                                                                  jboolean skip) {
    // The Java string is converted here, while the JNI reference is still valid; the later closure
    // holds only C++ values.
    QVAdsManagerJNI::getInstance()->onAdsRewarded(JNIHelper::toString(env, placement), value, skip == JNI_TRUE);
}

}  // extern "C"
