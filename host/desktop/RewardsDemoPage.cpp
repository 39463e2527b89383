#include "RewardsDemoPage.h"

#include <string>
#include <vector>

#include "AdsRewardUILayer.h"
#include "DemoPage.h"
#include "FortuneWheelUI.h"
#include "GuideLayer.h"
#include "IRCManager.h"
#include "QVAdsManager.h"
#include "QVAudioUtil.h"
#include "RatingGuideLayer.h"
#include "RigResolution.h"
#include "SettingLayer.h"
#include "UIButtonLayer.h"
#include "ShopLayer.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace desktop {
namespace {

const char* const kTag = "rewards demo";
const char* const kMusic = "demo/rewards/band_loop.mp3";
const char* const kTips = "Configs/mapGuideConfig.csv";
const char* const kFont = "fonts/zhankugaoduanhei.ttf";
// The page's own saved state: whether the guide has led the player to the store, and what was bought.
const char* const kGuidedKey = "demo_rewards_guided";

constexpr int kGiftFans = 20;
constexpr int kCounterZ = 300;
constexpr int kButtonZ = 10;
constexpr int kHudZ = 100;  // the map's HUD, as the map lays it
constexpr int kMapButtonZ = 101;

std::string png(const std::string& name) { return "demo/rewards/" + name + ".png"; }

// A thing on the merch table, sold for fans through one of the counter's tap-again confirmations.
struct Merch {
    const char* name;
    int price;       // negative: a spend
    bool byPicture;  // the tap-again picture (else the tap-again text)
    Vec2 shelf, tag, worn;
    float wornScale;
    std::string key() const { return std::string("demo_rewards_") + name; }
};

const Merch kMerch[] = {
    {"sticker", -30, false, Vec2(370, 348), Vec2(370, 220), Vec2(150, 468), 0.8f},
    {"hat", -60, true, Vec2(540, 349), Vec2(540, 220), Vec2(300, 672), 1.f},
};

class RewardsRoom : public Layer {
public:
    static RewardsRoom* create() { return createPage<RewardsRoom>(); }

    bool init() override {
        if (!Layer::init()) return false;
        // The layers place their popups by the screen size the game's start-up would have set.
        rigFramework::DESIGN_SIZE = Size(640, 960);
        rigFramework::SCREEN_SIZE = Director::getInstance()->getVisibleSize();
        // Ad events reach the listeners only once start-up has marked the bridge ready.
        QVAdsManager::getInstance()->setRigPrepared(true);
        QVAdsManager::getInstance()->preload();
        // The wheel's item prizes come from the catalogue, as after the game's start-up.
        if (IRCManager::getInstance()->getItemCollector().empty()) {
            IRCManager::getInstance()->initConfig(IRCManager::kCatalogueFile);
            IRCManager::getInstance()->relockRewardedItems();
        }

        add(png("room"), Vec2(320, 480), -10);
        add(png("singer"), Vec2(300, 542), 0);
        addMerch();
        addGift();
        addButtons();
        // The map's HUD (home, and the fold with settings and rate-us), without preview.
        if ((_hud = UIButtonLayer::create("res/map_btn_ui.csb", false))) {
            _hud->playUIAction("default", false);
            addChild(_hud, kHudZ, kHudZ);
        }
        if ((_counter = VirtualCurrencyLayer::create())) addChild(_counter, kCounterZ);
        if ((_status = Label::createWithTTF("", kFont, 28))) {
            _status->setTextColor(Color4B(59, 29, 46, 255));
            _status->setPosition(Vec2(300, 70));
            addChild(_status, 5);
        }
        QVAudioUtil::getInstance()->playBackGroundMusic(kMusic, true);
        return true;
    }

    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        if (_hud) _hud->playUIAction("btn_in", false);
        addMapButtons();
        if (!UserDefault::getInstance()->getBoolForKey(kGuidedKey, false)) {
            // The room's picture of STORE is only drawn once the room is on screen.
            scheduleOnce([this](float) { guideToStore(); }, 0.f, "guide");
        } else if (IRCManager::getInstance()->showRatingntrance()) {
            scheduleOnce([this](float) { offerRating(); }, 0.f, "rating");
        }
    }

private:
    struct RoomButton {
        const char* name;  // its picture is demo/rewards/btn_NAME.png
        Vec2 at;
        void (RewardsRoom::*tap)();
    };
    // The round buttons: the right column; the left one (x 75) is free for more.
    static const std::vector<RoomButton>& roomButtons() {
        static const std::vector<RoomButton> buttons = {
            {"store", Vec2(565, 770), &RewardsRoom::openStore},
            {"settings", Vec2(565, 640), &RewardsRoom::openSettings},
            {"rate", Vec2(565, 510), &RewardsRoom::offerRating},
        };
        return buttons;
    }

    Sprite* add(const std::string& picture, const Vec2& at, int z) { return addPicture(this, picture, at, z); }

    ui::Button* addButton(const std::string& picture, const Vec2& at, int z, std::function<void()> tap) {
        ui::Button* button = ui::Button::create(picture);
        if (!button) return nullptr;
        button->setPosition(at);
        button->setPressedActionEnabled(true);
        button->addClickEventListener([tap = std::move(tap)](Ref*) { tap(); });
        addChild(button, z);
        return button;
    }

    void addButtons() {
        for (const RoomButton& b : roomButtons()) {
            auto tap = b.tap;
            ui::Button* button =
                addButton(png(std::string("btn_") + b.name), b.at, kButtonZ, [this, tap] { (this->*tap)(); });
            if (button) button->setName(std::string("btn_") + b.name);
            if (button && std::string(b.name) == "store") _storeButton = button;
        }
    }

    void addGift() {
        _gift = addButton(png("gift"), Vec2(130, 232), 1, [this] { openGift(); });
    }

    void addMerch() {
        for (const Merch& m : kMerch) {
            Shelf shelf;
            shelf.merch = &m;
            shelf.item = addButton(png(m.name), m.shelf, 1, [this, &m] { buy(m); });
            shelf.tag = add(png(m.price == -30 ? "tag_30" : "tag_60"), m.tag, 1);
            shelf.sold = add(png("tag_sold"), m.tag, 1);
            shelf.worn = add(png(m.name), m.worn, m.byPicture ? 2 : 1);
            if (shelf.worn) shelf.worn->setScale(m.wornScale);
            _shelves.push_back(shelf);
            showOwned(shelf, UserDefault::getInstance()->getBoolForKey(m.key(), false));
        }
    }

    struct Shelf {
        const Merch* merch = nullptr;
        ui::Button* item = nullptr;
        Sprite* tag = nullptr;
        Sprite* sold = nullptr;
        Sprite* worn = nullptr;
    };

    static void showOwned(const Shelf& s, bool owned) {
        if (s.item) s.item->setVisible(!owned);
        if (s.tag) s.tag->setVisible(!owned);
        if (s.sold) s.sold->setVisible(owned);
        if (s.worn) s.worn->setVisible(owned);
    }

    void say(const std::string& words) {
        if (!_status) return;
        _status->setString(words);
        _status->stopAllActions();
        _status->setScale(0.6f);
        _status->runAction(ScaleTo::create(0.15f, 1.f));
    }

    // --- what the buttons do ---------------------------------------------------------------

    void openStore() {
        UserDefault::getInstance()->setBoolForKey(kGuidedKey, true);
        UserDefault::getInstance()->flush();
        ShopLayer::show();
    }

    void openSettings() { SettingLayer::showInNode(this, nullptr); }

    void offerRating() {
        if (!IRCManager::getInstance()->showRatingntrance()) {
            say("RATING IS NOT OPEN");
            return;
        }
        if (!RatingGuideLayer::showInNode(this, 0))
            say(UserDefault::getInstance()->getBoolForKey(RatingGuideLayer::kRatedKey, true) ? "MAYBE NEXT TIME"
                                                                                             : "THANKS FOR RATING!");
    }

    void openGift() {
        // One gift at a time: it pays again once it has landed.
        if (!_counter || !_gift || _giftOpening) return;
        _giftOpening = true;
        _counter->addVirtualCurrencyWithAction(kGiftFans, _gift->getPosition() + Vec2(0, 40), true);
        _gift->runAction(Sequence::create(JumpBy::create(0.5f, Vec2::ZERO, 40.f, 1), RotateBy::create(0.1f, 8.f),
                                          RotateBy::create(0.2f, -16.f), RotateBy::create(0.1f, 8.f),
                                          CallFunc::create([this] { _giftOpening = false; }), nullptr));
        say("+20 FANS FROM THE GIFT!");
    }

    // The first tap shows the confirmation; a tap while it rises buys, or opens the store when
    // the fans do not cover the price.
    void buy(const Merch& m) {
        if (!_counter) return;
        const Vec2 at = m.shelf;
        const bool confirming = m.byPicture ? _counter->isShowingConfirmImage() : _counter->isShowingConfirmText();
        if (!confirming) {
            const bool shortOfFans = IRCManager::getInstance()->getTotalVGC() + m.price < 0;
            if (m.byPicture)
                _counter->showConfirmImageOrGoShop(m.price, at, Vec2(1.f, 0.5f));
            else
                _counter->showConfirmTextOrGoShop(m.price, at, Vec2(1.f, 0.5f), TextHAlignment::RIGHT,
                                                  TextVAlignment::BOTTOM);
            say(shortOfFans ? "NOT ENOUGH FANS" : "TAP AGAIN TO BUY");
            return;
        }
        if (IRCManager::getInstance()->getTotalVGC() + m.price < 0) {
            ShopLayer::show();
            return;
        }
        IRCManager::getInstance()->addVGC(m.price);
        _counter->showText(m.price, at, Vec2(1.f, 0.f), TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
        _counter->updateUI();
        UserDefault::getInstance()->setBoolForKey(m.key(), true);
        UserDefault::getInstance()->flush();
        for (const Shelf& s : _shelves)
            if (s.merch == &m) showOwned(s, true);
        say(std::string(m.name) == "hat" ? "THE HAT LOOKS GREAT!" : "STICKER ON THE AMP!");
        ENGINE_LOG(Info, kTag, "bought the %s for %d fans", m.name, -m.price);
    }

    // As the map adds them on each entry: the prize wheel's button, and the free store's in the
    // ads edition with its remote switch on.
    void addMapButtons() {
        for (const char* old : {"wheel_button", "free_store_button"})
            if (Node* n = getChildByName(old)) n->removeFromParent();
        if (FortuneWheelUI* wheel = FortuneWheelUI::create()) {
            wheel->setName("wheel_button");
            addChild(wheel, kMapButtonZ);
        }
        if (QVAdsManager::getInstance()->isAdsVersionPack() && IRCManager::getInstance()->getSwitchState(ShopLayer::kSwitch))
            if (AdsRewardUILayer* store = AdsRewardUILayer::showInNode(this)) store->setName("free_store_button");
    }

    void guideToStore() {
        if (!_storeButton) return;
        if (!GuideLayer::showGuideOnNodeWithTipConfig(this, _storeButton, kTips))
            ENGINE_LOG(Warn, kTag, "no guide to the store");
    }

    VirtualCurrencyLayer* _counter = nullptr;
    UIButtonLayer* _hud = nullptr;
    ui::Button* _storeButton = nullptr;
    ui::Button* _gift = nullptr;
    Label* _status = nullptr;
    bool _giftOpening = false;
    std::vector<Shelf> _shelves;
};

}  // namespace

Scene* createRewardsDemoScene() {
    Scene* scene = Scene::create();
    if (RewardsRoom* room = RewardsRoom::create()) scene->addChild(room);
    return scene;
}

}  // namespace desktop
