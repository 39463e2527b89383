// The store's free-fans video against the stand-in ads manager in a real VM: the music waits
// only for a video that really started, and comes back when the video reports or the store goes.
#include <gtest/gtest.h>

#include <string>

#include "../game/ui/UiFixture.h"
#include "Jvm.h"
#include "QVAdsManager.h"
#include "ShopLayer.h"
#include "engine/platform/UserDefault.h"

using engine::Vec2;

namespace {

// The tests show the store, press its free-fans button and count the pause and resume calls
// recorded by the audio engine. One lets the store go without an answer from the video. The other
// fires the reward from Java, runs frames to deliver it, and follows the popup and the payment.
// The store pointer, the offer probe and the ads delegates are static or belong to singletons, so
// teardown resets them for the next test.
const char* kStore = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "store_root", "size": [640, 960], "children": [
    {"kind": "Button", "name": "btn_doublefree", "position": [320, 500], "size": [200, 80]}
  ]}
})";

class StoreMusicTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        java = jvm::makeBound(jvm::kAds);
        writeText("res/store.csb", kStore);
        // The reward popup has its own layout, and the paying test needs it to open.
        writeText("res/got.csb", R"({"format": "bandstyle-layout", "root": {"kind": "Panel", "name": "got_root",
            "size": [640, 960], "children": [{"kind": "Button", "name": "btn_get", "position": [320, 330], "size": [150, 70]}]}})");
        // Forces the offer on, so these tests depend on the video's behaviour and not on the
        // conditions for offering it.
        ShopLayer::setOfferProbe([] { return true; });
        // A delegate left by an earlier test could belong to a layer that no longer exists, and a
        // reward would be reported to it.
        QVAdsManager::getInstance()->clearDelegates();
        QVAdsManager::getInstance()->setRigPrepared(true);
    }
    void TearDown() override {
        ShopLayer::setOfferProbe(nullptr);
        QVAdsManager::getInstance()->clearDelegates();
        QVAdsManager::getInstance()->setRigPrepared(false);
        UiFixture::TearDown();
        // A static pointer survives the fixture, and without this line the next test would start
        // with this test's store.
        ShopLayer::m_pShopLayer = nullptr;
    }
    int count(engine::AudioCallKind kind) {
        int n = 0;
        for (const auto& c : engine::SimpleAudioEngine::getInstance()->getRecordingBackend()->calls()) n += c.kind == kind;
        return n;
    }
    // Taps the button's anchor point in world coordinates, so the test does not repeat the
    // position from the layout.
    void pressFree(ShopLayer* shop) { tap(shop->getRootNode()->seekByName("btn_doublefree")->convertToWorldSpaceAR(Vec2::ZERO)); }

    jobject java = nullptr;
};

}  // namespace

TEST_F(StoreMusicTest, TheMusicWaitsOnlyForAVideoThatStartedAndComesBackWhenTheStoreGoes) {
    for (bool starts : {false, true}) {
        SCOPED_TRACE(starts);
        jvm::putStatic(jvm::kAds, "ready", "freeFans", true);
        // With false the video is ready and the press goes through, but nothing plays, so neither
        // a pause nor a resume may be recorded.
        jvm::putStatic(jvm::kAds, "starts", "freeFans", starts);
        ShopLayer* shop = ShopLayer::show();
        frame();
        engine::SimpleAudioEngine::getInstance()->getRecordingBackend()->clearCalls();
        pressFree(shop);
        EXPECT_EQ(count(engine::AudioCallKind::PauseMusic), starts ? 1 : 0);
        // The video never reports back: leaving the store brings the music back.
        shop->removeFromParent();
        EXPECT_EQ(count(engine::AudioCallKind::ResumeMusic), starts ? 1 : 0);
        frames(2);
    }
}

TEST_F(StoreMusicTest, AVideoThatReportsFromAJavaThreadPaysAndResumesTheMusic) {
    jvm::putStatic(jvm::kAds, "ready", "freeFans", true);
    ShopLayer* shop = ShopLayer::show();
    frame();
    pressFree(shop);
    // Cleared after the press, so the count below holds just the resume that the video's report
    // causes.
    engine::SimpleAudioEngine::getInstance()->getRecordingBackend()->clearCalls();
    jvm::call(java, "fireRewarded", "(Ljava/lang/String;IZI)V", jvm::env()->NewStringUTF("freeFans"), 1, JNI_FALSE, 1);
    frames(2);
    EXPECT_EQ(count(engine::AudioCallKind::ResumeMusic), 1);
    // The default of -1 tells a missing key from a stored 0, so this proves that the offer was
    // written as used up.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(ShopLayer::kOffersLeftKey, -1), 0);
    // An assertion, because the payment checked below depends on this popup being open.
    ASSERT_NE(shop->getRewardPopup(), nullptr);
    // The reward is only shown so far. Its 50 is paid when the store is removed with the popup
    // still uncollected.
    EXPECT_EQ(balance(), 0);
    shop->removeFromParent();
    EXPECT_EQ(count(engine::AudioCallKind::ResumeMusic), 1) << "already resumed by the video";
    EXPECT_EQ(balance(), 50) << "the reward shown but not collected is paid as the store goes";
}
