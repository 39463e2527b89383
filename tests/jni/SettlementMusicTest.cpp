// The settlement's double-reward video against the stand-in services in a real VM: the offer's
// four conditions, the music that waits only for a video that really started and comes back when
// the popup goes without a result, and a reward from a Java thread that doubles the draw.
#include <gtest/gtest.h>

#include <string>

#include "../game/ui/HudFixture.h"
#include "Jvm.h"
#include "engine/ui/Text.h"

using engine::Vec2;

namespace {

// The tests open the settlement popup from this small layout, press its free-double button and
// watch what follows in the recorded audio calls, the balance, the close counter and the
// module-double flag. Java test classes decide whether a video is ready, whether it starts and
// whether the switch is on, so these answers must be set before the popup opens or the button is
// pressed. The flag and the ads manager are process-wide, so the tests and the teardown put them
// back.
const char* kGot = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Panel", "name": "got_root", "size": [640, 960], "children": [
    {"kind": "Text", "name": "quantity", "position": [320, 500], "text": "+0"},
    {"kind": "Button", "name": "btn_get", "position": [320, 330], "size": [150, 70]},
    {"kind": "Button", "name": "btn_get_1", "position": [160, 330], "size": [150, 70]},
    {"kind": "Button", "name": "btn_getfree", "position": [480, 330], "size": [150, 70]}]}
})";

class SettlementMusicTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        java = jvm::makeBound(jvm::kAds);
        // The popup is built from this file, so it must exist before the first open().
        writeText("res/got.csb", kGot);
        jvm::makeBound(jvm::kStore);
        // Turned on for each test, so a test that needs the offer does not have to, and one that
        // switches it off does not affect the next.
        jvm::putStatic(jvm::kStore, "switches", ModuleSettlementLayer::kSwitch, true);
        videoReady = true;
        QVAdsManager::getInstance()->setRigPrepared(true);
    }
    void TearDown() override {
        // The manager is a singleton, so the prepared state would otherwise carry over into other
        // fixtures.
        QVAdsManager::getInstance()->setRigPrepared(false);
        HudFixture::TearDown();
    }
    // Adds each comparison as 0 or 1. The count runs from the last clearCalls(), so a test clears
    // first and then acts.
    int count(engine::AudioCallKind kind) {
        int n = 0;
        for (const auto& c : engine::SimpleAudioEngine::getInstance()->getRecordingBackend()->calls()) n += c.kind == kind;
        return n;
    }
    ModuleSettlementLayer* open() {
        // The callback counts closings, which lets a test tell one close from none or from two.
        ModuleSettlementLayer* layer = ModuleSettlementLayer::showInNode(module, [this] { ++closes; });
        frame();
        return layer;
    }
    void pressDouble(ModuleSettlementLayer* layer) {
        // The zero vector relative to the anchor is the button's anchor point in world
        // coordinates, so the tap lands on the button wherever the layout puts it.
        tap(layer->getRootNode()->seekByName("btn_getfree")->convertToWorldSpaceAR(Vec2::ZERO));
    }

    jobject java = nullptr;
    int closes = 0;
};

}  // namespace

TEST_F(SettlementMusicTest, TheOfferNeedsAReadyVideoTheAdEditionTheSwitchAndNoDoubleYet) {
    ModuleSettlementLayer::setOfferProbe(nullptr);  // the services answer
    struct Case {
        const char* what;
        bool ready, edition, on, offer;
    };
    // Each failing row turns off one condition and leaves the other two on, so a wrong result
    // points at that condition. The fourth condition, no double yet, is checked inside the loop
    // after the reward.
    for (const Case& c : {Case{"all", true, true, true, true}, Case{"no video", false, true, true, false},
                          Case{"not the ad edition", true, false, true, false}, Case{"switch off", true, true, false, false}}) {
        SCOPED_TRACE(c.what);
        jvm::putStatic(jvm::kAds, "ready", ModuleSettlementLayer::kPlacement, c.ready);
        jvm::setStatic(jvm::kAds, "adsVersionPack", c.edition);
        jvm::putStatic(jvm::kStore, "switches", ModuleSettlementLayer::kSwitch, c.on);
        ModuleSettlementLayer* layer = open();
        EXPECT_EQ(layer->isOfferUp(), c.offer);
        EXPECT_EQ(layer->getRootNode()->seekByName("btn_getfree")->isVisible(), c.offer);
        // The two buttons exclude each other: the plain one appears just when the free double is
        // not offered.
        EXPECT_EQ(layer->getRootNode()->seekByName("btn_get")->isVisible(), !c.offer);
        if (c.offer) {
            layer->onAdsRewarded(ADS_TYPE_REWARDED, ModuleSettlementLayer::kPlacement, 1, false);
            EXPECT_FALSE(layer->isOfferUp()) << "paid: no second double";
            // The paid reward sets this flag in GameData, and while it is set no offer comes up,
            // so the next row needs it cleared.
            GameData::getInstance()->setModuleDouble(false);
        } else {
            layer->closeModuleSettlementLayer(false);
        }
        // Lets the closed popup leave the scene before the next row opens another.
        frames(2);
    }
    // Setup turns the switch back on but does not touch the edition, so the test leaves it on for
    // the tests that follow.
    jvm::setStatic(jvm::kAds, "adsVersionPack", true);
}

TEST_F(SettlementMusicTest, TheMusicWaitsOnlyForAVideoThatStartedAndComesBackWhenThePopupGoes) {
    for (bool starts : {false, true}) {
        SCOPED_TRACE(starts);
        jvm::putStatic(jvm::kAds, "ready", "freeDouble", true);
        // "ready" puts the offer up, while "starts" decides whether the press leads to a running
        // video. Music paused for a video that did not start would have nothing to bring it back.
        jvm::putStatic(jvm::kAds, "starts", "freeDouble", starts);
        ModuleSettlementLayer* layer = open();
        // Cleared after opening, so audio calls made by the popup's arrival are not counted.
        engine::SimpleAudioEngine::getInstance()->getRecordingBackend()->clearCalls();
        pressDouble(layer);
        EXPECT_EQ(count(engine::AudioCallKind::PauseMusic), starts ? 1 : 0);
        // The video never reports back and the scene goes: the music comes back with the popup.
        layer->removeFromParent();
        // Checked before any further frame, so the music must resume within the removal itself.
        // With no pause there must be no resume either.
        EXPECT_EQ(count(engine::AudioCallKind::ResumeMusic), starts ? 1 : 0);
        frames(2);
    }
}

TEST_F(SettlementMusicTest, AVideoRewardFromAJavaThreadDoublesTheDrawAndCloses) {
    jvm::putStatic(jvm::kAds, "ready", "freeDouble", true);
    ModuleSettlementLayer* layer = open();
    // Read now because the reward closes the popup, after which the layer pointer must not be
    // used.
    const int coins = layer->getCoinNum();
    const int before = balance();
    pressDouble(layer);
    jvm::call(java, "fireRewarded", "(Ljava/lang/String;IZI)V", jvm::env()->NewStringUTF("freeDouble"), 1, JNI_FALSE, 1);
    frames(3);
    // Neither the draw nor its double is in the balance when the button is pressed: a draw of 30
    // would add 60 from here on.
    EXPECT_EQ(balance(), before + 2 * coins);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(GameData::getInstance()->getModuleDouble());
    GameData::getInstance()->setModuleDouble(false);
}
