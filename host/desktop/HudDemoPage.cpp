/*
 * Puts a HUD button layer over a stage picture and a dancing armature, so that the HUD can be
 * tried on something worth photographing. The stage's init builds the screen, choosing one of two
 * HUD classes and keeping it through their shared base pointer; the HUD's opening animation waits
 * for the scene transition to finish. Button presses come back through one delegate, which acts on
 * two names: one opens the settlement popup, the other goes to the map. The popup's callback
 * leaves for the map too.
 */
#include "HudDemoPage.h"

#include <string>

#include "CFLayer.h"
#include "CommonUILayer.h"
#include "DemoPage.h"
#include "GameData.h"
#include "ModuleSettlementLayer.h"
#include "QVAdsManager.h"
#include "RigResolution.h"
#include "SceneEnter.h"
#include "UIButtonLayer.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureAnimation.h"
#include "engine/editor/ArmatureDataManager.h"

using namespace engine;

namespace desktop {
namespace {

const char* const kTag = "hud demo";
const char* const kLayout = "res/btn_ui.csb";
const char* const kRig = "demo/rig/drummer.ExportJson";
constexpr int kHudZ = 101;
constexpr int kCounterZ = 300;

class HudStage : public CFLayer {
public:
    explicit HudStage(bool twin) : _twin(twin) {}

    bool init() override {
        if (!CFLayer::init()) return false;
        // The layers place their buttons and popups by the screen size the game's start-up sets.
        rigFramework::DESIGN_SIZE = Size(640, 960);
        rigFramework::SCREEN_SIZE = Director::getInstance()->getVisibleSize();
        QVAdsManager::getInstance()->setRigPrepared(true);
        QVAdsManager::getInstance()->preload();

        addPicture(getBgLayer(), "demo/hud/stage.png", Vec2(320, 480), 0);
        addDrummer();
        if (VirtualCurrencyLayer* counter = VirtualCurrencyLayer::create()) addToUILayer(counter, kCounterZ);

        auto handler = [this](Ref* sender, ui::Widget::TouchEventType) { onHud(sender); };
        // The UI layer is left out of this list, so the fans counter and the HUD itself are not
        // among the layers captured for the photo.
        const std::vector<Node*> layers = {getBgLayer(), getContentLayer()};
        if (_twin) {
            CommonUILayer* hud = CommonUILayer::create(kLayout);
            if (!hud) return false;
            hud->setCaptureLayers(layers);
            hud->setDelegate(handler);
            hud->playUIAction("default", false);
            _hud = hud;
        } else {
            UIButtonLayer* hud = UIButtonLayer::create(kLayout, true);
            if (!hud) return false;
            hud->setCaptureLayers(layers);
            hud->setDelegate(handler);
            // The drummer steps forward for the photo and back for more styling.
            hud->setPreviewActionCallBack([this](bool on) {
                if (!_drummer) return;
                // A quick on-off would otherwise leave two scalings running on the armature at
                // once. The 3 it returns to is the resting scale set in addDrummer, so the two
                // values must change together.
                _drummer->stopAllActions();
                _drummer->runAction(ScaleTo::create(0.3f, on ? 3.4f : 3.f));
            });
            hud->playUIAction("default", false);
            _hud = hud;
        }
        addToUILayer(_hud, kHudZ);
        return true;
    }

    void onEnterTransitionDidFinish() override {
        CFLayer::onEnterTransitionDidFinish();
        // _hud holds whichever class init chose, and the casts find out which, as the two start
        // their entrance through different calls.
        if (auto* hud = dynamic_cast<UIButtonLayer*>(_hud)) hud->playEnterAction();
        if (auto* twin = dynamic_cast<CommonUILayer*>(_hud)) {
            twin->playUIAction("btn_in", false);
            twin->showPreview();
        }
    }

private:
    void addDrummer() {
        // Either early return leaves _drummer null and the page goes on without it, which is why
        // the preview callback tests the pointer.
        if (!ArmatureDataManager::getInstance()->addArmatureFileInfo(kRig)) return;
        _drummer = Armature::create("drummer");
        if (!_drummer) return;
        _drummer->setScale(3.f);
        _drummer->setPosition(Vec2(300, 215));
        _drummer->getAnimation()->play("beat");
        // The guitar slung across the body, in front of the shirt.
        if (Sprite* guitar = Sprite::create("demo/hud/guitar.png")) {
            // The third cancels the armature's own scale: 3 x 1/3 x 1.1 shows the guitar at 1.1
            // times its picture size.
            guitar->setScale(1.f / 3.f * 1.1f);
            guitar->setRotation(-38.f);
            guitar->setPosition(Vec2(6, 46));
            _drummer->addChild(guitar, 10);
        }
        addToContentLayer(_drummer, 0);
    }

    // The scene's part of the HUD: the layer has done its own (sound, home, preview...) already.
    void onHud(Ref* sender) {
        auto* node = dynamic_cast<Node*>(sender);
        if (!node) return;
        const std::string& name = node->getName();
        if (name == "btn_next") {
            finish();
        } else if (name == "btn_map") {
            SceneEnter::getInstance()->enterScene(SceneEnter::MAP, ADS_TYPE_FULLSCREEN);
        }
    }

    void finish() {
        GameData::getInstance()->setFinishModuleTask(true);
        ModuleSettlementLayer::showInNode(this, [] {
            ENGINE_LOG(Info, kTag, "settlement collected: off to the map");
            SceneEnter::getInstance()->enterScene(SceneEnter::MAP, ADS_TYPE_FULLSCREEN);
        });
    }

    bool _twin;
    StudioLayer* _hud = nullptr;
    Armature* _drummer = nullptr;
};

}  // namespace

Scene* createHudDemoScene(bool twin) {
    Scene* scene = Scene::create();
    auto* stage = new HudStage(twin);
    if (stage->init()) {
        // The scene keeps its own reference through addChild, so autorelease gives up the one from
        // new. A stage whose init failed is deleted instead, and the caller gets an empty scene
        // rather than null.
        stage->autorelease();
        scene->addChild(stage);
    } else {
        delete stage;
        ENGINE_LOG(Error, kTag, "the HUD page could not be made");
    }
    return scene;
}

}  // namespace desktop
