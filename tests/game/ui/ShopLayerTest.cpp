/*
 * Checks the free store: a single instance on the running scene, a daily count of rewarded videos,
 * a popup that pays fifty, and its place as sole ads listener while it is shown. The tests call
 * the video callbacks by hand and answer the offer probe from a flag. The count is kept in the
 * user defaults and outlasts a store, so a test can remove one store and open the next to see what
 * carried over. The current store pointer and the ads manager are shared between tests, which is
 * why the fixture resets them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KLAdsDelegate.h"
#include "QVAdsManager.h"
#include "ShopLayer.h"
#include "UiFixture.h"
#include "VirtualCurrencyLayer.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using engine::Vec2;

namespace {

// The list's content is 900 high in a view of 500, which leaves 400 points of travel for the
// scrolling tests. The close button stands outside the list and does not move with it.
const char* kStore = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "store_root", "size": [640, 960], "children": [
    {"kind": "Panel", "name": "bg", "percentSize": [1, 1], "touchEnabled": true},
    {"kind": "Panel", "name": "store_Panel", "position": [40, 130], "size": [560, 700], "children": [
      {"kind": "ScrollView", "name": "ScrollView_1", "position": [40, 40], "size": [480, 500], "innerSize": [480, 900],
       "children": [{"kind": "Button", "name": "btn_doublefree", "position": [240, 800], "size": [200, 80]}]},
      {"kind": "Button", "name": "btn_close", "position": [520, 640], "size": [60, 60]}]}
  ]},
  "timeline": {"duration": 40, "animations": [{"name": "store_in", "start": 0, "end": 20},
                                               {"name": "store_standby", "start": 21, "end": 40}], "tracks": []}
})";

// None of the three buttons is marked hidden here, so when a test finds btn_get_1 and btn_getfree
// invisible, the popup itself has hidden them.
const char* kGot = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Panel", "name": "got_root", "size": [640, 960], "touchEnabled": true, "children": [
    {"kind": "Panel", "name": "got_abs", "position": [200, 420], "size": [240, 70], "children": [
      {"kind": "Text", "name": "quantity", "position": [120, 35], "text": "+0"}]},
    {"kind": "Button", "name": "btn_get", "position": [320, 330], "size": [150, 70]},
    {"kind": "Button", "name": "btn_get_1", "position": [160, 330], "size": [150, 70]},
    {"kind": "Button", "name": "btn_getfree", "position": [480, 330], "size": [150, 70]}
  ]},
  "timeline": {"duration": 40, "animations": [{"name": "in", "start": 0, "end": 20},
                                               {"name": "standby", "start": 21, "end": 40}], "tracks": []}
})";

// Needs no overrides, since the test only compares addresses in the manager's list.
struct Listener : KLAdsDelegate {};

class StoreTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        writeText("res/store.csb", kStore);
        writeText("res/got.csb", kGot);
        // The probe reads the flag through this, so a test can change the answer while a store is
        // open. TearDown has to take the probe out again before the fixture object is destroyed.
        ShopLayer::setOfferProbe([this] { return videoReady; });
        QVAdsManager::getInstance()->clearDelegates();
    }
    void TearDown() override {
        ShopLayer::setOfferProbe(nullptr);
        QVAdsManager::getInstance()->clearDelegates();
        UiFixture::TearDown();
        // show() hands back the current store if there is one, so a pointer left over here would
        // reach into the next test.
        ShopLayer::m_pShopLayer = nullptr;
    }
    ShopLayer* open() {
        ShopLayer* shop = ShopLayer::show();
        frame();
        return shop;
    }
    engine::Node* node(ShopLayer* shop, const std::string& name) {
        return shop->getRootNode()->seekByName(name);
    }
    Vec2 at(engine::Node* n) { return n->convertToWorldSpaceAR(Vec2::ZERO); }
    // The fallback of -99 tells a count that was never stored from a stored 0.
    int left() { return engine::UserDefault::getInstance()->getIntegerForKey(ShopLayer::kOffersLeftKey, -99); }
    void reward(ShopLayer* shop, bool skipped = false, const std::string& placement = "freeFans") {
        shop->onAdsRewarded(ADS_TYPE_REWARDED, placement, 1, skipped);
    }
    // One tap whose list has moved by dy between its press and its release.
    void tapWithScroll(ShopLayer* shop, engine::Node* button, float dy) {
        auto* scroll = static_cast<engine::ui::ScrollView*>(node(shop, "ScrollView_1"));
        engine::TouchInput* input = director->getTouchInput();
        input->touchBegan(1, at(button));
        // The list is moved directly and not by the touch, so the close button stays under the
        // finger and the list's offset is the only thing that differs from a plain tap.
        scroll->setInnerContainerPosition(scroll->getInnerContainerPosition() + Vec2(0, dy));
        input->touchEnded(1, at(button));
    }
    bool videoReady = true;
};

}  // namespace

TEST_F(StoreTest, OneStoreOnTheRunningSceneOpenedWithItsSound) {
    // Drops the sounds recorded so far. The check for the opening sound then sees this opening
    // alone, and the later played() must come back empty.
    played();
    ShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getParent(), scene);
    EXPECT_EQ(shop->getLocalZOrder(), ShopLayer::kZOrder);
    EXPECT_TRUE(playedSound(ShopLayer::kOpenSound));
    EXPECT_EQ(ShopLayer::show(), shop);
    EXPECT_TRUE(played().empty()) << "a second show plays nothing";
    EXPECT_FALSE(shop->onBackKeyDown());
}

TEST_F(StoreTest, TheDailyOfferCountsRewardsAndComesBackTheNextDay) {
    // The steps build on each other, because the stored count carries over from store to store.
    // With nothing stored the offer is up and the key stays absent (-99). The first reward stores
    // 0, a further one keeps it at 0 but still pays, and a day later opening the store alone
    // raises it to 1.
    struct Step {
        const char* what;
        double advanceDays;
        int rewards;
        bool ready;
        int leftAfter;
        bool offerUp;
        bool popup;
    } steps[] = {
        {"fresh install", 0, 0, true, -99, true, false},
        {"no video ready", 0, 0, false, -99, false, false},
        {"after a reward", 0, 1, true, 0, false, true},
        {"a reward at 0 stays at 0 and still pays", 0, 1, true, 0, false, true},
        {"the next day", 1, 0, true, 1, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The clock moves before the store opens, because opening is what renews the count. One
        // day is 86400 seconds.
        clock.advance(s.advanceDays * 86400.0);
        videoReady = s.ready;
        ShopLayer* shop = open();
        // With at most one reward a step, i is 0 and the placement sent is the unfamiliar one: the
        // store pays whatever the placement is called.
        for (int i = 0; i < s.rewards; ++i) reward(shop, false, i ? "freeFans" : "another placement");
        EXPECT_EQ(left(), s.leftAfter);
        EXPECT_EQ(shop->isOfferUp(), s.offerUp);
        EXPECT_EQ(node(shop, "btn_doublefree")->isVisible(), s.offerUp);
        EXPECT_EQ(shop->getRewardPopup() != nullptr, s.popup);
        if (s.popup) {
            auto* quantity = static_cast<engine::ui::Text*>(shop->getRewardPopup()->seekByName("quantity"));
            EXPECT_EQ(quantity->getString(), "+50");
            EXPECT_FALSE(shop->getRewardPopup()->seekByName("btn_get_1")->isVisible());
            EXPECT_FALSE(shop->getRewardPopup()->seekByName("btn_getfree")->isVisible());
            tap(at(shop->getRewardPopup()->seekByName("btn_get")));
        }
        shop->removeFromParent();
    }
    // A skipped video pays nothing and leaves the count.
    ShopLayer* shop = open();
    reward(shop, true);
    EXPECT_EQ(left(), 1);
    EXPECT_EQ(shop->getRewardPopup(), nullptr);
    // A second reward while the popup is open lowers the count but opens no second popup.
    reward(shop);
    engine::Node* popup = shop->getRewardPopup();
    // The reward just given took the count from 1 to 0, where a further one could not lower it.
    // Setting 3 makes the next step visible as 2.
    engine::UserDefault::getInstance()->setIntegerForKey(ShopLayer::kOffersLeftKey, 3);
    reward(shop);
    EXPECT_EQ(left(), 2);
    EXPECT_EQ(shop->getRewardPopup(), popup);
    // Load events refresh the offer, the banner's are ignored.
    ASSERT_TRUE(shop->isOfferUp());
    // The offer is up with 2 left and a video ready. Changing the flag alone does nothing to the
    // open store; it asks the probe again on a load event for a rewarded video.
    videoReady = false;
    shop->onAdsLoaded(ADS_TYPE_BANNER);
    EXPECT_TRUE(shop->isOfferUp());
    shop->onAdsLoaded(ADS_TYPE_REWARDED);
    EXPECT_FALSE(shop->isOfferUp());
}

TEST_F(StoreTest, AReleaseActsOnlyWhenTheListMovedTenPointsOrLess) {
    // The limit counts in both directions and includes ten itself: 11 and -11 leave the store
    // open, 10 closes it.
    for (float dy : {11.f, -11.f, 10.f}) {
        SCOPED_TRACE(dy);
        ShopLayer* shop = open();
        tapWithScroll(shop, node(shop, "btn_close"), dy);
        EXPECT_EQ(shop->isClosing(), dy == 10.f);
        shop->removeFromParent();
    }
}

TEST_F(StoreTest, TheStoreIsTheOnlyAdsListenerWhileOnStage) {
    QVAdsManager* ads = QVAdsManager::getInstance();
    // One of these is still registered when the test body ends and its stack goes away. TearDown's
    // clearDelegates() drops that pointer before anything can call it.
    Listener a, b;
    ads->addDelegate(&a);
    ads->addDelegate(&b);
    // Opening sets the two listeners aside and leaves the store alone in the list. Closing puts
    // back those not removed in between, so {a, b} becomes {shop} and then {a}.
    ShopLayer* shop = open();
    EXPECT_EQ(ads->getStoredDelegates(), std::vector<KLAdsDelegate*>{shop});
    ads->removeDelegate(&b);  // gone meanwhile: it must not come back
    tap(at(node(shop, "btn_close")));
    frames(40);
    EXPECT_EQ(ShopLayer::m_pShopLayer, nullptr);
    EXPECT_EQ(ads->getStoredDelegates(), std::vector<KLAdsDelegate*>{&a});
}

TEST_F(StoreTest, ADoubleTapOnCloseClosesOnce) {
    ShopLayer* shop = open();
    // Keeps the first store alive after it leaves the scene. That also means its address cannot be
    // reused, so the comparison with the new store at the end is a real one.
    engine::RefPtr<ShopLayer> keep(shop);
    // Taken before the first tap, since the button's world position can change while the store
    // shrinks.
    const Vec2 close = at(node(shop, "btn_close"));
    tap(close);
    frame();
    tap(close);  // while shrinking
    EXPECT_TRUE(shop->isClosing());
    frames(40);
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_EQ(ShopLayer::m_pShopLayer, nullptr);
    // A new store opens afterwards.
    ShopLayer* again = open();
    EXPECT_NE(again, nullptr);
    EXPECT_NE(again, shop);
}

// With a counter on the scene the fifty arrive with its star, so the balance is still 0 right
// after the tap and 50 within 1.1 seconds. Without one the tap pays at once. Removing the store
// afterwards must not pay a second time.
TEST_F(StoreTest, CollectingPaysFiftyThroughTheCounterOrStraight) {
    for (bool withCounter : {true, false}) {
        SCOPED_TRACE(withCounter);
        setBalance(0);
        VirtualCurrencyLayer* counter = nullptr;
        if (withCounter) {
            counter = VirtualCurrencyLayer::create();
            scene->addChild(counter);
        }
        ShopLayer* shop = open();
        reward(shop);
        tap(at(shop->getRewardPopup()->seekByName("btn_get")));
        EXPECT_EQ(shop->getRewardPopup(), nullptr);
        EXPECT_EQ(ShopLayer::m_pShopLayer, shop) << "the store stays open";
        EXPECT_EQ(balance(), withCounter ? 0 : 50) << "through the counter it comes with the star";
        seconds(1.1);
        EXPECT_EQ(balance(), 50);
        shop->removeFromParent();
        frames(2);
        EXPECT_EQ(balance(), 50);
        if (counter) counter->removeFromParent();
    }
}

TEST_F(StoreTest, AStoreThatLeavesBeforeCollectingPaysOnce) {
    ShopLayer* shop = open();
    reward(shop);
    ASSERT_NE(shop->getRewardPopup(), nullptr);
    // Replacing the scene takes the store away with its popup uncollected. The reward must still
    // be paid, and the 60 further frames would reveal a second payment arriving late.
    director->replaceScene(engine::Scene::create());
    frames(3);
    EXPECT_EQ(balance(), 50);
    EXPECT_EQ(ShopLayer::m_pShopLayer, nullptr);
    frames(60);
    EXPECT_EQ(balance(), 50);
}

TEST_F(StoreTest, TheMusicPausesOnlyForAVideoThatStarted) {
    auto* rec = engine::SimpleAudioEngine::getInstance()->getRecordingBackend();
    ShopLayer* shop = open();
    // Forgets the audio calls made up to here, so the loop below looks at what the tap caused.
    rec->clearCalls();
    // Without the Java side no video starts: the music must not wait for one.
    tap(at(node(shop, "btn_doublefree")));
    for (const auto& c : rec->calls()) EXPECT_NE(c.kind, engine::AudioCallKind::PauseMusic);
}
