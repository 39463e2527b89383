/*
 * Builds a module scene with known colours around the HUD layers, so that a test can tell from a
 * photo's pixels which layers went into it. SetUp writes the layouts and pictures, puts the shared
 * singletons into a known state and then builds the module; makeHud() or makeTwin() adds a HUD to
 * it. Presses passed on to the delegate end up in `delegated` as text. Because much of the state
 * lives in singletons and static pointers, TearDown has to undo it for the next test.
 */
#pragma once
// The HUD button layers on the 640 x 960 headless view: a module-like scene layer (background,
// content and UI child layers) with the HUD on its UI layer, the HUD layout, the photo pictures
// (a mount whose size each test may choose), the popups the buttons open, a manual clock and
// recorded audio. No Java side: the album answers false unless a test answers it.
#include <string>
#include <vector>

#include "CFLayer.h"
#include "CommonUILayer.h"
#include "GameData.h"
#include "HudPhoto.h"
#include "ModuleSettlementLayer.h"
#include "NodeHelper.h"
#include "PopDialog.h"
#include "QVAdsManager.h"
#include "QVSocialNetwork.h"
#include "SceneEnter.h"
#include "SceneManager.h"
#include "ShopLayer.h"
#include "UIButtonLayer.h"
#include "UiFixture.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"

namespace hudtest {

// One button has an empty name, for code that must cope with a press it cannot identify by name.
// The animations do not share frames, so the current frame tells which one is playing.
inline const char* kHudLayout = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "hud_root", "size": [640, 960], "children": [
    {"kind": "Button", "name": "btn_home", "position": [60, 900], "size": [80, 80]},
    {"kind": "Button", "name": "", "position": [160, 900], "size": [80, 80]},
    {"kind": "Button", "name": "btn_shop", "position": [260, 900], "size": [80, 80]},
    {"kind": "Button", "name": "btn_forparrents", "position": [360, 900], "size": [80, 80]},
    {"kind": "CheckBox", "name": "btn_music", "position": [460, 900], "size": [60, 60], "background": "box.png"},
    {"kind": "CheckBox", "name": "fold", "position": [580, 900], "size": [60, 60], "background": "box.png", "cross": "box.png"},
    {"kind": "Button", "name": "btn_setting", "position": [580, 800], "size": [60, 60]},
    {"kind": "Button", "name": "btn_rateus", "position": [580, 700], "size": [60, 60]},
    {"kind": "Button", "name": "btn_map", "position": [80, 80], "size": [100, 100]},
    {"kind": "Button", "name": "btn_next", "position": [560, 80], "size": [100, 100]}
  ]},
  "timeline": {"duration": 60, "animations": [
    {"name": "default", "start": 0, "end": 1}, {"name": "btn_in", "start": 2, "end": 11},
    {"name": "btn_out", "start": 12, "end": 21}, {"name": "btn_fold_open", "start": 30, "end": 39},
    {"name": "btn_fold_unfold", "start": 40, "end": 49}], "tracks": []}
})";

// Has no "timeline" at all, for a HUD that is asked to play actions it does not have.
inline const char* kNoTimeline = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "hud_root", "size": [640, 960], "children": [
    {"kind": "CheckBox", "name": "fold", "position": [580, 900], "size": [60, 60], "background": "box.png"},
    {"kind": "Button", "name": "btn_map", "position": [80, 80], "size": [100, 100]},
    {"kind": "Button", "name": "btn_next", "position": [560, 80], "size": [100, 100]}]}
})";

// The root is a touch-enabled panel of full screen size, unlike the plain nodes at the root of the
// other popups.
inline const char* kGiftPopup = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Panel", "name": "gift_root", "size": [640, 960], "touchEnabled": true, "children": [
    {"kind": "Text", "name": "quantity", "position": [320, 500], "text": "+0"},
    {"kind": "Button", "name": "btn_get", "position": [320, 300], "size": [200, 80]}]},
  "timeline": {"duration": 40, "animations": [{"name": "gift_in", "start": 0, "end": 10},
    {"name": "gift_standby", "start": 11, "end": 20}, {"name": "gift_click", "start": 21, "end": 30}], "tracks": []}
})";

inline const char* kShareHint = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "share_root", "children": [{"kind": "Sprite", "name": "share_badge", "texture": "box.png"}]},
  "timeline": {"duration": 20, "animations": [{"name": "standby", "start": 0, "end": 20}], "tracks": []}
})";

// "btn_rateit" sits one level down and its position is in the space of "rate_abs", so a lookup
// must descend and a tap needs the world point.
inline const char* kRateUs = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "dialog", "size": [640, 960], "children": [
    {"kind": "Layout", "name": "rate_abs", "position": [220, 430], "size": [200, 100], "children": [
      {"kind": "Button", "name": "btn_rateit", "position": [40, 50], "size": [40, 40]}]}]},
  "timeline": {"duration": 20, "animations": [{"name": "rateus_in", "start": 0, "end": 20}], "tracks": []}
})";

// A bare root is enough for this popup and the store below to load and be found by name.
inline const char* kSetting = R"({"format": "bandstyle-layout", "root": {"kind": "Node", "name": "setting_root", "size": [640, 960]}})";
inline const char* kStore = R"({"format": "bandstyle-layout", "root": {"kind": "Node", "name": "store_root", "size": [640, 960]}})";

// 100 a second for 0.1 s makes 10 particles, just the maximum; with a life of 0.3 s the last is
// gone after about 0.4 s.
inline const char* kBurst = R"({"maxParticles": 10, "duration": 0.1, "emissionRate": 100, "life": 0.3, "startSize": 8})";

// The scene layer a module builds: its own background (green) and content (a blue square), and
// the HUD at z 101 on its UI child layer.
class ModuleLayer : public CFLayer {
public:
    // The layer is autoreleased, so the caller must add it to a parent before the pool is next
    // cleared. It starts without pictures; buildModule() adds them.
    static ModuleLayer* create() {
        auto* layer = new ModuleLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
};

}  // namespace hudtest

class HudFixture : public UiFixture {
protected:
    // The files come first and buildModule() last, because the module loads "bg.png" and
    // "content.png" as it is built.
    void SetUp() override {
        UiFixture::SetUp();
        using namespace hudtest;
        writeText("res/btn_ui.csb", kHudLayout);
        writeText("res/notimeline.csb", kNoTimeline);
        writeText("res/gift_popup.csb", kGiftPopup);
        writeText("res/share.csb", kShareHint);
        writeText("res/rateus.csb", kRateUs);
        writeText("res/rateus_c.csb", kRateUs);
        writeText("res/setting.csb", kSetting);
        writeText("res/store.csb", kStore);
        writeText("particle/finish_2.plist", kBurst);
        for (const char* sound : {"sounds/ui/bt_camera.mp3", "sounds/ui/bt_folder.mp3"}) writeText(sound, "sound");
        for (const char* button : {"ui/public/button/btn_back.png", "ui/public/button/btn_next.png",
                                   "ui/public/button/btn_done.png", "ui/public/button/btn_map.png",
                                   "ui/public/photos/btn_photos.png", "ui/public/photos/btn_save.png",
                                   "ui/public/photos/btn_share.png"})
            writeSolidPng(button, 80, 60, engine::Color4B(255, 120, 0, 255));
        writeSolidPng("ui/public/photos/photos_bg.png", 560, 820, engine::Color4B(255, 200, 230, 255));
        // The default mount; a test that wants another size calls setMount() again before the
        // photo is made.
        setMount(440, 580);
        // The watermark: a magenta block, easy to find in a photo's corner.
        writeSolidPng("ui/public/photos/photos_logo.png", 40, 20, kMark);
        writeSolidPng("bg.png", 640, 960, kBackground);
        writeSolidPng("content.png", 200, 200, kContent);
        writeSolidPng("hud_mark.png", 100, 100, kHudColour);

        QVAdsManager::getInstance()->clearDelegates();
        GameData::getInstance()->shareEnabled = true;
        QVSocialNetwork::getInstance()->shareResultCallback = nullptr;
        SceneManager::getInstance()->reset();
        // recordDelegate() writes this type into its entries, so tests start from a fixed one.
        SceneEnter::getInstance()->setCurrentType(SceneEnter::MAKEUP);
        // Reads `videoReady` when asked, not now, so a test can change the answer at any time. It
        // captures the fixture, which is why TearDown removes it.
        ModuleSettlementLayer::setOfferProbe([this] { return videoReady; });

        buildModule();
    }
    // A fresh running scene holding the module layer (a scene change leaves the old one).
    void freshScene() {
        // The old scene goes first and the pool after it, so that objects still waiting for
        // release are gone before the new scene is built. Pointers to the old module or its HUD
        // are invalid afterwards; `delegated` and `videoReady` keep their values.
        director->reset();
        engine::AutoreleasePool::getInstance()->clear();
        SceneManager::getInstance()->reset();
        scene = runScene();
        buildModule();
    }
    void buildModule() {
        module = hudtest::ModuleLayer::create();
        scene->addChild(module);
        auto* bg = engine::Sprite::create("bg.png");
        // The middle of the 640 x 960 view. The background fills it, and the 200 x 200 content
        // covers x 220..420 and y 380..580.
        bg->setPosition(engine::Vec2(320, 480));
        module->addToBgLayer(bg);
        auto* content = engine::Sprite::create("content.png");
        content->setPosition(engine::Vec2(320, 480));
        module->addToContentLayer(content);
    }
    void TearDown() override {
        // Cleared while the fixture still exists, as the probe holds a pointer to it.
        ModuleSettlementLayer::setOfferProbe(nullptr);
        QVSocialNetwork::getInstance()->shareResultCallback = nullptr;
        QVAdsManager::getInstance()->clearDelegates();
        PopDialog::clearDialog();
        UiFixture::TearDown();
        SceneManager::getInstance()->reset();
        engine::EngineThread::clear();
        // Static pointers outlast the test; left set, this one and the next could lead a later
        // test to a layer that no longer exists.
        ShopLayer::m_pShopLayer = nullptr;
        ModuleSettlementLayer::m_pModuleSettlementLayer = nullptr;
        GameData::getInstance()->shareEnabled = true;
    }
    void setMount(int w, int h) { writeSolidPng("ui/public/photos/photos.png", w, h, engine::Color4B(250, 250, 250, 255)); }

    // The module HUD as the module scenes make it, with a red mark of its own on its UI layer.
    UIButtonLayer* makeHud(bool preview, const std::string& layout = "res/btn_ui.csb") {
        UIButtonLayer* hud = UIButtonLayer::create(layout, preview);
        // Only the background and content are named for the photo; the UI layer, and with it the
        // HUD and its red mark, is left out.
        hud->setCaptureLayers({module->getBgLayer(), module->getContentLayer()});
        hud->setDelegate([this](engine::Ref* sender, engine::ui::Widget::TouchEventType) { recordDelegate(sender); });
        addMark(hud);
        module->addToUILayer(hud, 101);
        // Starts from the resting action, not from "btn_in", so the buttons are not in the middle
        // of coming in.
        hud->playUIAction("default", false);
        frame();
        return hud;
    }
    // With `captureLayers` false the setter is not called, which leaves the layer with whatever it
    // does by itself. Unlike makeHud(), no action is started here.
    CommonUILayer* makeTwin(const std::string& layout = "res/btn_ui.csb", bool captureLayers = true) {
        CommonUILayer* hud = CommonUILayer::create(layout);
        if (captureLayers) hud->setCaptureLayers({module->getBgLayer(), module->getContentLayer()});
        hud->setDelegate([this](engine::Ref* sender, engine::ui::Widget::TouchEventType) { recordDelegate(sender); });
        addMark(hud);
        module->addToUILayer(hud, 101);
        frame();
        return hud;
    }
    // The 100 x 100 mark covers x 270..370 and y 430..530, inside the blue content. Red in the
    // middle of a photo therefore means the HUD was captured, blue that it was not.
    void addMark(CFLayer* hud) {
        auto* mark = engine::Sprite::create("hud_mark.png");
        mark->setPosition(engine::Vec2(320, 480));
        mark->setName("hud_mark");
        hud->addToUILayer(mark, 5);
    }
    // Writes "name@type", such as "btn_map@" and the type's number. The type is read during the
    // call, so an entry shows whether it had already changed by then. A sender that is null or no
    // node gives "?".
    void recordDelegate(engine::Ref* sender) {
        auto* node = dynamic_cast<engine::Node*>(sender);
        delegated.push_back((node ? node->getName() : std::string("?")) + "@" +
                            std::to_string(int(SceneEnter::getInstance()->getCurrentType())));
    }
    // Belongs to no parent and is autoreleased; meant to be handed to a handler right away, not
    // kept over frames.
    engine::ui::Button* button(const std::string& name) {
        auto* b = engine::ui::Button::create();
        b->setName(name);
        return b;
    }
    // Null while no photo frame is open on this HUD.
    engine::Node* frameLayer(CFLayer* hud) { return hud->getUILayer()->getChildByName(HudPhoto::kFrameName); }
    // The lock is a tagged child of the running scene, not of the HUD, so it is looked for there.
    bool locked() { return scene->getChildByTag(NodeHelper::kLockScreenTag) != nullptr; }
    // Every share result the Java side could send, as the bridge delivers it (engine thread).
    void shareResult(int code) {
        // Calls a copy, so the callback may clear or replace the stored one while it runs. Without
        // a callback the result is dropped.
        if (auto callback = QVSocialNetwork::getInstance()->shareResultCallback) callback(code);
    }

    // The four colours lie far apart, so a pixel can be matched to its layer even with some
    // tolerance.
    static constexpr engine::Color4B kBackground{40, 200, 80, 255};
    static constexpr engine::Color4B kContent{30, 60, 230, 255};
    static constexpr engine::Color4B kHudColour{230, 20, 20, 255};
    static constexpr engine::Color4B kMark{255, 0, 255, 255};

    hudtest::ModuleLayer* module = nullptr;
    // One entry for each call of the delegate, in order; nothing here clears it within a test.
    std::vector<std::string> delegated;
    bool videoReady = false;
};
