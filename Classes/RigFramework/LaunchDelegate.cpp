/*
 * Brings the game from a bare engine to its first scene and keeps the screen geometry and the
 * pause state. applicationDidFinishLaunching secures a view, computes the geometry from it, adds
 * the search paths and then works through the LaunchServices steps, whose default versions forward
 * to the game's managers and scenes. The geometry lives in globals such as DESIGN_SCALE and
 * SCREEN_SIZE, so it has to be computed before code that reads them. The background and foreground
 * handlers undo each other in reverse order.
 */
#include "LaunchDelegate.h"

#include <cmath>

#include "DefaultScene.h"
#include "GameData.h"
#include "HomeScene.h"
#include "IRCManager.h"
#include "QVAdsManager.h"
#include "QVRewardManager.h"
#include "RigResolution.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"

namespace rigFramework {

namespace {
const char* const kTag = "rigFramework";

LaunchServices* s_services = nullptr;

// Looks the override up on every call, so an installed replacement or a return to null takes
// effect at the next lookup. The default object is a local static, made on first use.
LaunchServices* services() {
    static LaunchServices gameServices;
    return s_services ? s_services : &gameServices;
}
}  // namespace

// --- the game's services ------------------------------------------------------------------

void LaunchServices::loadDefaultClothes(const std::string& path) { SingleTon<GameData>::getInstance()->initConfig(path); }

void LaunchServices::loadCatalogue(const std::string& path) { IRCManager::getInstance()->initConfig(path); }

void LaunchServices::runLogoScene(const std::function<void()>& whenShown) {
    engine::Director::getInstance()->runWithScene(DefaultScene::sceneWithDelegate(whenShown));
}

void LaunchServices::setAdsPrepared() { QVAdsManager::getInstance()->setRigPrepared(true); }

void LaunchServices::preloadAds() { QVAdsManager::getInstance()->preload(); }

void LaunchServices::relockRewardedItems() { IRCManager::getInstance()->relockRewardedItems(); }

void LaunchServices::setBannerLayout(int layout) { QVAdsManager::getInstance()->setLayout(layout); }

void LaunchServices::createRewardManager() { QVRewardManager::getInstance(); }

engine::Scene* LaunchServices::createHomeScene() { return HomeScene::createScene(); }

// --- the delegate -------------------------------------------------------------------------

LaunchDelegate::LaunchDelegate() = default;
// Defaulted here, where GLView is a complete type for the clean-up of the RefPtr member; the
// header only forward-declares it.
LaunchDelegate::~LaunchDelegate() = default;

void LaunchDelegate::setLaunchServices(LaunchServices* s) { s_services = s; }
LaunchServices* LaunchDelegate::getLaunchServices() { return services(); }

void LaunchDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

bool LaunchDelegate::applicationDidFinishLaunching() {
    // The draws (the prize wheel's sectors, the settlement's amounts) differ from launch to launch;
    // a host that seeded the generator already (a fixed seed for scripted runs) keeps its seed.
    engine::Random::seedFromClock();
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) {
        // The member keeps the view alive. If creation fails, the launch still goes on, and
        // _initialRigResolution copes with the null view.
        _ownView = engine::GLView::create(kViewName);
        if (_ownView) director->setOpenGLView(_ownView.get());
        else ENGINE_LOG(Error, kTag, "no GL view \"%s\" could be made", kViewName);
    }

    // Reads the frame size from the director's view, so it must follow the view set-up; the scenes
    // started further down then find the geometry globals filled in.
    _initialRigResolution();

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath("ui/");
    files->addSearchPath("res/");

    LaunchServices* s = services();
    s->loadDefaultClothes(GameData::kDefaultClothesFile);
    s->loadCatalogue(IRCManager::kCatalogueFile);
    // The logo hands over to the home scene directly: no loading scene, no transition.
    s->runLogoScene([] {
        // Asks services() again instead of capturing s, so the services installed at the moment
        // the logo ends supply the scene. A null home scene leaves the logo scene in place.
        if (engine::Scene* home = services()->createHomeScene()) engine::Director::getInstance()->replaceScene(home);
    });
    // From here on the steps run as soon as runLogoScene returns; they are not tied to the
    // whenShown callback.
    s->setAdsPrepared();
    s->preloadAds();
    s->relockRewardedItems();
    s->setBannerLayout(kBannerLayout);
    s->createRewardManager();
    return true;
}

void LaunchDelegate::applicationDidEnterBackground() {
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    director->pause();
}

// Exact reverse of applicationDidEnterBackground: the director runs again before effects and music
// do.
void LaunchDelegate::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->resume();
    director->startAnimation();
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    audio->resumeAllEffects();
    audio->resumeBackgroundMusic();
}

void LaunchDelegate::_initialRigResolution() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    engine::Size frame = view ? view->getFrameSize() : engine::Size::ZERO;

    // With HD display off, or on an iPad whose frame stays under 2048 on both sides,
    // RESOLUTION_TYPE keeps the value it had. Testing both sides makes the check independent of
    // orientation.
    if (isEnableHDDisplay()) {
        if (getTargetPlatform() == Platform::OS_IPAD) {
            if (frame.width >= 2048.f || frame.height >= 2048.f) RESOLUTION_TYPE = 1;
        } else {
            RESOLUTION_TYPE = 0;
        }
    }

    // Asked for only after RESOLUTION_TYPE is settled, so an implementation may base its size on
    // it.
    DESIGN_SIZE = initDesignSize();
    const engine::Size design = CFSize(DESIGN_SIZE);
    if (design.width <= 0.f || design.height <= 0.f) {
        ENGINE_LOG(Error, kTag, "design size %g x %g: the geometry is left as it was", design.width, design.height);
        return;
    }
    // Headless runs and some devices at first launch report no frame yet: the design size then
    // stands in for it rather than dividing by zero.
    if (!(frame.width > 0.f) || !(frame.height > 0.f)) {
        ENGINE_LOG(Error, kTag, "frame size %g x %g: computing with the design size %g x %g", frame.width,
                   frame.height, design.width, design.height);
        // Both scales then come out as 1, SCREEN_SIZE equals the design size and DESIGN_OFFSET is
        // zero.
        frame = design;
    }

    const float sx = frame.width / design.width;
    const float sy = frame.height / design.height;
    // The smaller ratio fits the whole design into the frame, the larger one covers the frame.
    // Design 1000 x 500 on a 2000 x 1500 frame gives ratios 2 and 3: DESIGN_SCALE is 2, BAC_SCALE
    // 3 and SCREEN_SIZE 1000 x 750.
    DESIGN_SCALE = sx > sy ? sy : sx;
    BAC_SCALE = sx > sy ? sx : sy;
    SCREEN_SIZE = engine::Size(frame.width / DESIGN_SCALE, frame.height / DESIGN_SCALE);

    // SCREEN_SIZE has the proportions of the frame, so NO_BORDER has nothing to crop. The view
    // needs the full size, hence the call before the halving below.
    if (view) view->setDesignResolutionSize(SCREEN_SIZE.width, SCREEN_SIZE.height, engine::ResolutionPolicy::NO_BORDER);

    // Half of the surplus on each axis, which centres the design: in the example above 0 and 125.
    // The axis that set DESIGN_SCALE has no surplus.
    DESIGN_OFFSET = engine::Size(std::fabs(SCREEN_SIZE.width - design.width) * 0.5f,
                                 std::fabs(SCREEN_SIZE.height - design.height) * 0.5f);
    // Has to stay last, because the view and the offset are both worked out from the unhalved
    // size.
    if (RESOLUTION_TYPE == 1) SCREEN_SIZE = engine::Size(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height * 0.5f);
}

}  // namespace rigFramework
