/*
 * Translates ad events into the flags that SceneManager's check loop waits on before it leaves the
 * loading page. showAd binds this layer to the facade and records the kind; onEnter, which may run
 * later, acts on that record and on events that came in between; the handlers then open or close
 * the ad state until onExit unbinds. One static keeps the newest layer alive, and another notes
 * which layer the callbacks point at.
 */
#include "LoadingLayerBase.h"

#include "LoadingScene.h"
#include "QVAdsManager.h"
#include "QVSystemFunction.h"
#include "RewardAdsInfo.h"
#include "SceneManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

LoadingLayerBase* LoadingLayerBase::_adInstance = nullptr;
// A plain pointer without a reference; unRegisterAdsCallback resets it, at the latest from the
// destructor.
LoadingLayerBase* LoadingLayerBase::s_registered = nullptr;

LoadingLayerBase* LoadingLayerBase::create() {
    auto* layer = new LoadingLayerBase();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LoadingLayerBase::~LoadingLayerBase() {
    // The facade must not call into a layer that is gone.
    unRegisterAdsCallback();
}

bool LoadingLayerBase::init() {
    engine::Layer::init();
    // The static owns this reference. Retaining before the release keeps the count right even when
    // init runs twice on the same layer. The release may destroy the previous layer, whose
    // destructor then unbinds its own callbacks and no others.
    retain();
    if (_adInstance) _adInstance->release();
    _adInstance = this;
    return true;
}

void LoadingLayerBase::onEnter() {
    engine::Layer::onEnter();
    SceneManager* manager = SceneManager::getInstance();
    // This comes before the rest because onAdsLoaded turns reports away while the manager is not
    // in its loading state.
    manager->enterLoading();
    if (_adRequested && _adKind != ADS_TYPE_REWARDED) {
        const ADS_TYPE kind = _adKind;
        // Rewarded ads are left out above since showRewardAds has already set their state. For an
        // interstitial kind the action marks the ad as not closed, which holds the page until an
        // ad event closes it or the manager's time limit does.
        runAction(engine::CallFunc::create([this, kind] {
            SceneManager* sm = SceneManager::getInstance();
            if (kind == ADS_TYPE_CROSSPROMO) QVAdsManager::getInstance()->showCrosspromoAds();
            // An ad that already ended before the page was up stays ended.
            if ((kind == ADS_TYPE_INTERSTITIAL || kind == ADS_TYPE_CROSSPROMO) && !_adEnded) sm->setAdClose(false);
        }));
        // A loaded report that came before the page was up counts now.
        if (_loadedBeforeEnter) {
            _loadedBeforeEnter = false;
            onAdsLoaded(kind);
        }
    }
    // With no ad to wait for, the condition is met here. replaceLoaing and pushLoaing set it to
    // false, so without this line the page would stay until the maximum time.
    if (!_adRequested) manager->setAdClose(true);
}

void LoadingLayerBase::onEnterTransitionDidFinish() { engine::Layer::onEnterTransitionDidFinish(); }

void LoadingLayerBase::onExit() {
    engine::Layer::onExit();
    unRegisterAdsCallback();
    SceneManager::getInstance()->exitLoading();
    // A later entry of the same layer must not repeat the old request; it needs a new showAd.
    _adRequested = false;
}

void LoadingLayerBase::onRewardAdsPlayed(const std::string& placement, int code, bool skip,
                                         const std::string& rewardName, int rewardIndex, int value) {
    // The name and index passed in are not used: closeRewardAds announces the ones stored by
    // setRewardName and setRewardIdx.
    closeRewardAds(placement, value, skip, SceneManager::REWARD_CODE_REWARDED);
}

// --- asking for ads -----------------------------------------------------------------------

void LoadingLayerBase::showAd(ADS_TYPE kind, bool) {
    SceneManager* manager = SceneManager::getInstance();
    if (manager->isShowRewardingAds()) return;
    // Bound before the ad is asked for and before the scene is pushed, so that a report arriving
    // early finds a handler.
    registerAdsCallback();
    _adEnded = false;
    _loadedBeforeEnter = false;
    // A rewarded video that did not start leaves _adRequested as it was, and no page is pushed for
    // it.
    if (kind == ADS_TYPE_REWARDED && !showRewardAds()) return;
    // A layer that already sits in a loading scene, as when SceneEnter calls this, needs no page.
    // A loose one gets its own scene, pushed over the current one so that popping returns there.
    if (!getParent()) {
        LoadingScene* scene = LoadingScene::create();
        if (scene) {
            scene->addLoadingLayer(this);
            manager->pushLoaing(scene);
        }
    }
    _adKind = kind;
    _adRequested = true;
}

bool LoadingLayerBase::showRewardAds() {
    SceneManager* manager = SceneManager::getInstance();
    const bool started = QVAdsManager::getInstance()->showRewardAds(kRewardPlacement);
    if (started) {
        // With the ad marked as showing, the maximum loading time no longer forces the page to
        // leave; the hard cap still does.
        manager->setShowRewardingAds(true);
        manager->setAdsShow();
        manager->setAdClose(false);
    } else {
        // Leaving the loading scene then pops it.
        manager->setNextScene(nullptr);
    }
    return started;
}

void LoadingLayerBase::showRewardAd(const std::string& name, long index) {
    QVSystemFunction system;
    // Without a network the player gets the alert and no reward event is sent, so a listener must
    // not count on hearing back from this path.
    if (!system.checkNetworkAvailable()) {
        system.popAlertDialog("Sorry, the network connection failed.Please check your network settings.", "");
        return;
    }
    // Stored before the video is asked for, because closeRewardAds reads them when it builds the
    // event, also when the start fails just below.
    setRewardName(name);
    setRewardIdx(index);
    if (!QVAdsManager::getInstance()->showRewardAds(kRewardPlacement))
        closeRewardAds("", 0, false, SceneManager::REWARD_CODE_UNAVAILABLE);
}

void LoadingLayerBase::closeRewardAds(const std::string& placement, int amount, bool skipped, int code) {
    engine::RefPtr<LoadingLayerBase> keep(this);  // a listener may change scenes
    RewardAdsInfo info;
    info.placement = placement;
    info.skipped = skipped;
    info.code = static_cast<SceneManager::RewardCode>(code);
    info.rewardName = _rewardName;
    info.rewardIndex = _rewardIdx;
    // Listeners run before the manager's flags change. While the rewarding flag is still set, a
    // showAd called from a listener returns at once.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kRewardEvent, &info);
    unRegisterAdsCallback();
    SceneManager* manager = SceneManager::getInstance();
    manager->setShowRewardingAds(false);
    manager->clearAdsShow();
    manager->setAdClose(true);
}

// --- the facade's callbacks ---------------------------------------------------------------

void LoadingLayerBase::registerAdsCallback() {
    auto* ads = QVAdsManager::getInstance();
    // These lambdas hold the layer without a reference, so it has to unbind before it dies.
    // Assigning replaces the earlier binding: if layer A is bound and then B, A's later unbinding
    // finds s_registered equal to B and clears nothing.
    ads->adsLoadedCallback = [this](int type) { onAdsLoaded(type); };
    ads->adsLoadFailedCallback = [this](int type, std::string message) { onAdsLoadFailed(type, message); };
    ads->adsClickedCallback = [this](int type) { onAdsClicked(type); };
    ads->adsExpandedCallback = [this](int type) { onAdsExpanded(type); };
    ads->adsCollapsedCallback = [this](int type) { onAdsCollapsed(type); };
    ads->adsRewardedCallback = [this](std::string placement, int amount, bool skipped) {
        onAdsRewarded(placement, amount, skipped);
    };
    s_registered = this;
}

// Only the layer that is bound clears: a newer page's binding stays.
void LoadingLayerBase::unRegisterAdsCallback() {
    if (s_registered != this) return;
    s_registered = nullptr;
    auto* ads = QVAdsManager::getInstance();
    ads->adsLoadedCallback = nullptr;
    ads->adsLoadFailedCallback = nullptr;
    ads->adsClickedCallback = nullptr;
    ads->adsExpandedCallback = nullptr;
    ads->adsCollapsedCallback = nullptr;
    ads->adsRewardedCallback = nullptr;
}

void LoadingLayerBase::adEnded() {
    SceneManager* manager = SceneManager::getInstance();
    manager->setAdClose(true);
    manager->clearAdsShow();
    // Remembered for the action in onEnter: if the ad fails before the page is up, that action
    // would otherwise mark it open again and hold the page.
    _adEnded = true;
}

void LoadingLayerBase::onAdsLoaded(int type) {
    if (type != _adKind) return;
    if (!SceneManager::getInstance()->isInloading()) {
        // Not up yet: onEnter acts on it.
        if (!isRunning()) _loadedBeforeEnter = true;
        return;
    }
    if (type == ADS_TYPE_BANNER) QVAdsManager::getInstance()->showBannerAds();
    if (type == ADS_TYPE_CROSSPROMO) QVAdsManager::getInstance()->showCrosspromoAds();
}

void LoadingLayerBase::onAdsLoadFailed(int type, const std::string&) {
    if (isInterstitialKind(type)) adEnded();
}

void LoadingLayerBase::onAdsClicked(int type) {
    // A click counts as the end of the ad, but the callbacks stay bound, so a later expand report
    // can still reopen the state.
    if (isInterstitialKind(type)) adEnded();
}

void LoadingLayerBase::onAdsExpanded(int type) {
    SceneManager* manager = SceneManager::getInstance();
    if (isInterstitialKind(type)) {
        // Undoes an earlier adEnded: once the ad is really on screen, the page must wait for it
        // again.
        manager->setAdClose(false);
        manager->setAdsShow();
        _adEnded = false;
    } else if (type == ADS_TYPE_REWARDED) {
        manager->setShowRewardingAds(true);
        manager->setAdsShow();
        manager->setAdClose(false);
    }
}

void LoadingLayerBase::onAdsCollapsed(int type) {
    // A rewarded video is not closed here; its end comes through onAdsRewarded, which also sends
    // the event.
    if (!isInterstitialKind(type)) return;
    adEnded();
    unRegisterAdsCallback();
}

void LoadingLayerBase::onAdsRewarded(const std::string& placement, int amount, bool skipped) {
    closeRewardAds(placement, amount, skipped, SceneManager::REWARD_CODE_REWARDED);
}
