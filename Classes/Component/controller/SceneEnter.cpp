/*
 * Looks up a target scene in tables filled by the constructor and hands the change over to
 * SceneManager. A name leads to a type, and a type to a factory and perhaps a list of textures.
 * enterScene does not build the target itself: the manager runs the factory when the loading page
 * is ready to leave. What lasts from one change to the next is the entry counter, the current type
 * and the set of missing files already reported.
 */
#include "SceneEnter.h"

#include "AchievementScene.h"
#include "DressUpScene.h"
#include "GuitarDiyScene.h"
#include "HairDesignScene.h"
#include "HomeScene.h"
#include "LiveScene.h"
#include "LoadingLayer.h"
#include "LoadingScene.h"
#include "MakeUpScene.h"
#include "MapScene.h"
#include "NoBannerNode.h"
#include "PopDialog.h"
#include "QVAdsManager.h"
#include "SceneManager.h"
#include "StageScene.h"
#include "engine/2d/Director.h"
#include "engine/2d/Transition.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {
// Decides which entries move the ad and rate-us counter. enterScene also uses it to tell whether
// the scene being left is a module, which picks the fallback.
bool isCounted(SceneEnter::SceneType type) {
    return type != SceneEnter::STORE && type != SceneEnter::HOME && type != SceneEnter::MAP;
}
}  // namespace

SceneEnter::SceneEnter() {
    // STORE is not registered here, so entering it by type ends at the warning about a missing
    // factory, before any loading page is made.
    registerScene(HOME, "HomeScene", &HomeScene::createScene);
    registerScene(MAP, "MapScene", &MapScene::createScene);
    registerScene(MAKEUP, "MakeUpScene", &MakeUpScene::createScene);
    registerScene(DRESSUP, "DressUpScene", &DressUpScene::createScene);
    registerScene(LIVE, "LiveScene", &LiveScene::createScene);
    registerScene(HAIR, "HairDesignScene", &HairDesignScene::createScene);
    registerScene(GUITAR, "GuitarDiyScene", &GuitarDiyScene::createScene);
    registerScene(ACHIEVEMENT, "AchievementScene", &AchievementScene::createScene);
    registerScene(STAGE, "StageScene", &StageScene::createScene);

    registerPreload(MAP, {"RigResources/map/map0.png", "RigResources/map/map1.png"});
    registerPreload(MAKEUP, {"RigResources/makeup/makeup0.png", "RigResources/makeup/makeup1.png",
                             "RigResources/makeup/makeup2.png", "ui/bg/make_bg.png"});
    registerPreload(DRESSUP,
                    {"RigResources/dress/skeleton.png", "RigResources/dress/skeleton2.png", "ui/bg/dress_bg.png"});
    registerPreload(LIVE, {"RigResources/livespine/skeleton.png", "RigResources/liverig/live1.png",
                           "RigResources/liverig/live2.png", "RigResources/liverig/live3.png"});
    registerPreload(HAIR, {"RigResources/hairdesign/hairdesign0.png", "RigResources/hairdesign/hairdesign0.png",
                           "ui/bg/hair_bg.png"});
    registerPreload(GUITAR, {"RigResources/guitar/guitar0.png"});
    // The first list of a type is kept: this one has no effect.
    registerPreload(GUITAR, {"RigResources/liverig/live0.png", "RigResources/liverig/live1.png",
                             "RigResources/liverig/live2.png", "RigResources/liverig/live3.png"});
}

SceneEnter::~SceneEnter() = default;

void SceneEnter::registerScene(SceneType type, const std::string& name,
                               const std::function<engine::Scene*()>& createScene) {
    _sceneNames.emplace(name, type);
    // The name stays known even without a creator; entering by it then stops at the missing
    // factory.
    if (!createScene) return;
    // The wrapper runs when the loading page leaves, and each call makes a new scene. The null
    // test keeps a failed creation from being wrapped in a fade, so the caller sees null and can
    // fall back.
    _sceneCollector.emplace(type, [createScene]() -> engine::Scene* {
        engine::Scene* scene = createScene();
        if (!scene) return nullptr;
        return engine::TransitionFade::create(1.f, scene);
    });
}

void SceneEnter::registerPreload(SceneType type, const std::vector<std::string>& files) {
    _preloadLists.emplace(type, files);
}

SceneEnter::SceneFactory SceneEnter::getSceneByType(SceneType type) const {
    auto it = _sceneCollector.find(type);
    // An unknown type gives an empty function, which callers must test before calling.
    return it == _sceneCollector.end() ? SceneFactory() : it->second;
}

std::vector<std::string> SceneEnter::getPreloadList(SceneType type) const {
    auto it = _preloadLists.find(type);
    return it == _preloadLists.end() ? std::vector<std::string>() : it->second;
}

std::vector<std::string> SceneEnter::presentFiles(const std::vector<std::string>& files) {
    std::vector<std::string> present;
    engine::FileUtils* fileUtils = engine::FileUtils::getInstance();
    for (const std::string& path : files) {
        if (fileUtils->isFileExist(path)) {
            present.push_back(path);
            continue;
        }
        // Scenes whose art has not arrived yet name it all the same; asking the texture cache
        // for it would log a load error at every change.
        if (_reportedMissing.insert(path).second)
            ENGINE_LOGW("SceneEnter: preload \"%s\" is not in the asset tree; it is skipped", path.c_str());
    }
    return present;
}

engine::Scene* SceneEnter::buildScene(SceneType type) const {
    SceneFactory factory = getSceneByType(type);
    return factory ? factory() : nullptr;
}

void SceneEnter::enterScene(SceneType type, AdsType ads) {
    SceneManager* manager = SceneManager::getInstance();
    // Tested before the counter moves, so a refused double tap does not bring the next ad closer.
    if (manager->isChangingScene()) {
        ENGINE_LOGW("SceneEnter: a scene change is under way; entering scene %d refused", static_cast<int>(type));
        return;
    }
    if (isCounted(type)) ++_counter;
    // The counter has already moved, so the fourth module entry makes it 4, and 4 % 4 == 0 turns
    // the plain kind into an interstitial. Going home next leaves it at 4, so that change carries
    // one too. A kind the caller chose explicitly is kept.
    if (isShowAds() && ads == ADS_TYPE_FULLSCREEN) ads = ADS_TYPE_INTERSTITIAL;

    SceneFactory factory = getSceneByType(type);
    if (!factory) {
        ENGINE_LOGW("SceneEnter: no scene of type %d", static_cast<int>(type));
        return;
    }
    auto preload = _preloadLists.find(type);
    // A type without a list, such as HOME, leaves the files as they are. Each finished change
    // empties them, so normally nothing is preloaded and the manager counts the textures as
    // loaded.
    if (preload != _preloadLists.end()) setAsyncImgFiles(presentFiles(preload->second));
    // A question still open on the screen being left has nothing left to ask about.
    PopDialog::clearDialog();

    // The strong references keep both objects alive through this function, whoever else holds
    // them.
    engine::RefPtr<LoadingScene> loadingScene = LoadingScene::create();
    engine::RefPtr<LoadingLayer> loadingLayer = LoadingLayer::createWithName(0);
    // Nothing in the manager has been touched yet, so giving up here leaves the current scene
    // running as before.
    if (!loadingScene || !loadingLayer) {
        ENGINE_LOGE("SceneEnter: the loading page could not be made");
        _asyncImgFiles.clear();
        return;
    }
    loadingScene->addLoadingLayer(loadingLayer);
    manager->setNextScene(factory);
    // Without a scene to go to, a module falls back on the map and anything else on home.
    const bool preferMap = isCounted(_currentType);
    // The choice is made from the scene being left, which is why preferMap is read before
    // _currentType changes. Leaving MAKEUP tries the map first and then home; leaving MAP goes
    // straight to home. The manager keeps this function beyond the call, so it captures the flag
    // by value.
    manager->setFallbackScene([this, preferMap]() -> engine::Scene* {
        engine::Scene* scene = preferMap ? buildScene(MAP) : nullptr;
        return scene ? scene : buildScene(HOME);
    });
    _currentType = type;

    engine::TransitionScene* transition = engine::TransitionFade::create(1.f, loadingScene);
    transition->addChild(NoBannerNode::create());
    // This must come before showAd. replaceLoaing resets the ad flags, which would wipe out the
    // state of a rewarded video already started, and a failed rewarded start clears the next
    // scene, which has to be set by then.
    manager->replaceLoaing(transition, getAsyncImgFiles());
    if (ads != ADS_TYPE_FULLSCREEN) loadingLayer->showAd(ads, false);

    engine::UserDefault* store = engine::UserDefault::getInstance();
    // A missing key reads as true, so the first change ever made stores false and skips the
    // loading page ad. The flush writes the value at once, so quitting soon afterwards does not
    // bring the first-run case back.
    if (store->getBoolForKey(kFirstInstallKey, true)) {
        store->setBoolForKey(kFirstInstallKey, false);
        store->flush();
    } else {
        QVAdsManager::getInstance()->showLoadingPageInterstitialAds();
    }
    // The manager has its own copy by now; clearing keeps these files out of the next change if
    // that one has no list.
    _asyncImgFiles.clear();
}

void SceneEnter::enterScene(const std::string& name, AdsType ads) {
    auto it = _sceneNames.find(name);
    if (it == _sceneNames.end()) {
        ENGINE_ASSERT(false, "className must regist in constructor!");
        ENGINE_LOGE("SceneEnter: unknown scene \"%s\"", name.c_str());
        return;
    }
    enterScene(it->second, ads);
}

void SceneEnter::dialogEnterScene(SceneType type, engine::Node*, AdsType ads) {
    // enterScene makes its checks when yes is chosen, not when the dialog opens, so a change begun
    // in between still refuses this one.
    PopDialog::showInNode(
        engine::Director::getInstance()->getRunningScene(), kDialogAnimation,
        [this, type, ads] { enterScene(type, ads); }, nullptr, [] {}, kDialogLayout);
}

void SceneEnter::dialogExit(engine::Node* node) {
    PopDialog::showInNode(
        engine::Director::getInstance()->getRunningScene(), kDialogAnimation,
        [] { engine::Director::getInstance()->end(); }, node, [] {}, kDialogLayout);
}
