// The map's rate-us prompt against the stand-in host in a real VM: the rating result comes from a
// Java thread, through the system-function bridge, to the prompt on the engine thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game/ui/UiFixture.h"
#include "Jvm.h"
#include "RatingGuideLayer.h"
#include "VirtualCurrencyLayer.h"
#include "engine/platform/UserDefault.h"

using engine::Vec2;

namespace {

// The button names are the ones rate() and close() search for, so they must stay in step. The two
// clips divide the timeline, "in" up to frame 20 and "out" from 21 to 40.
const char* kPrompt = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "reputation_root", "size": [640, 960], "children": [
    {"kind": "Button", "name": "btn_reputation", "position": [320, 300], "size": [200, 80]},
    {"kind": "Button", "name": "btn_close", "position": [560, 800], "size": [60, 60]}
  ]},
  "timeline": {"duration": 40, "animations": [{"name": "in", "start": 0, "end": 20}, {"name": "out", "start": 21, "end": 40}],
               "tracks": []}
})";

class RateUsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        java = jvm::makeBound(jvm::kSystem);
        writeText("res/reputation.csb", kPrompt);
        writeText("res/fans.csb", R"({"format": "bandstyle-layout", "root": {"kind": "Node", "name": "fans_root"}})");
        // The closed-this-run mark is static and outlives the prompt, so it is reset both before
        // and after each test; otherwise a test that closes the prompt would keep the next one
        // from being offered it.
        RatingGuideLayer::resetClosedThisRun();
        jvm::takeCalls();
    }
    void TearDown() override {
        RatingGuideLayer::resetClosedThisRun();
        UiFixture::TearDown();
    }
    // Taps the button where it stands on screen: its anchor point is converted to world
    // coordinates. The prompt has to be on stage, as the tap goes through the scene and not to the
    // button directly.
    void rate(RatingGuideLayer* prompt) { tap(prompt->getRootNode()->seekByName("btn_reputation")->convertToWorldSpaceAR(Vec2::ZERO)); }
    void close(RatingGuideLayer* prompt) { tap(prompt->getRootNode()->seekByName("btn_close")->convertToWorldSpaceAR(Vec2::ZERO)); }
    // The host reports the rating from a thread of its own.
    void reportRating() { jvm::call(java, "fireRatingResult", "(I)V", 1); }
    // The key's sense is reversed: true, which is also the default when nothing is stored, means
    // the reward is still due, and false means it has been paid.
    bool flag() { return engine::UserDefault::getInstance()->getBoolForKey(RatingGuideLayer::kRatedKey, true); }

    jobject java = nullptr;
};

}  // namespace

TEST_F(RateUsTest, OfferedWhileUnpaidAndNotClosedThisRun) {
    played();
    RatingGuideLayer* prompt = RatingGuideLayer::showInNode(scene, 0);
    ASSERT_NE(prompt, nullptr) << "fresh install";
    EXPECT_EQ(prompt->getParent(), scene);
    EXPECT_EQ(prompt->getLocalZOrder(), RatingGuideLayer::kZOrder);
    EXPECT_TRUE(playedSound(RatingGuideLayer::kPopSound));
    EXPECT_FALSE(prompt->onBackKeyDown());
    close(prompt);
    EXPECT_TRUE(RatingGuideLayer::isClosedThisRun());
    EXPECT_EQ(RatingGuideLayer::showInNode(scene, 0), nullptr) << "closed in this run";
    RatingGuideLayer::resetClosedThisRun();  // the next start of the program
    EXPECT_NE(RatingGuideLayer::showInNode(scene, 0), nullptr);
    engine::UserDefault::getInstance()->setBoolForKey(RatingGuideLayer::kRatedKey, false);
    EXPECT_EQ(RatingGuideLayer::showInNode(scene, 0), nullptr) << "paid already";
}

TEST_F(RateUsTest, ARatingFromAJavaThreadPaysFiveHundredOnce) {
    scene->addChild(VirtualCurrencyLayer::create());
    RatingGuideLayer* prompt = RatingGuideLayer::showInNode(scene, 0);
    // The prompt removes itself from the scene during the test. This reference keeps it alive, so
    // that its parent can still be asked for at the end.
    engine::RefPtr<RatingGuideLayer> keep(prompt);
    frame();
    rate(prompt);
    EXPECT_EQ(jvm::takeCalls(), std::vector<std::string>{"QVSystemFunction.go2MarketDetail()"});
    reportRating();
    frames(2);  // the bridge's post, then the prompt's own
    EXPECT_FALSE(flag());
    EXPECT_EQ(balance(), 0) << "through the counter: credited when the star arrives";
    // A second request answered while the prompt is still leaving pays nothing.
    rate(prompt);
    // By now the flag already says paid, while the 500 are still on their way to the counter. A
    // second payment would show as 1000 in the balance below.
    reportRating();
    frames(2);
    seconds(1.1);
    EXPECT_EQ(balance(), 500);
    EXPECT_EQ(prompt->getParent(), nullptr) << "gone after \"out\"";
    EXPECT_EQ(RatingGuideLayer::showInNode(scene, 0), nullptr) << "never offered again";
}

TEST_F(RateUsTest, AResultForAPromptThatHasGoneDoesNothing) {
    RatingGuideLayer* prompt = RatingGuideLayer::showInNode(scene, 0);
    frame();
    rate(prompt);
    close(prompt);
    // Lets the closing finish before the pool is cleared. No extra reference is held here, unlike
    // in the paying tests, because the prompt must really be destroyed before the rating arrives.
    frames(30);
    engine::AutoreleasePool::getInstance()->clear();  // the prompt is destroyed
    reportRating();
    frames(3);
    EXPECT_EQ(balance(), 0);
    EXPECT_TRUE(flag()) << "still to be paid";
}

TEST_F(RateUsTest, WithoutACounterItPaysTheBalanceAndCloses) {
    RatingGuideLayer* prompt = RatingGuideLayer::showInNode(scene, 0);
    engine::RefPtr<RatingGuideLayer> keep(prompt);
    frame();
    rate(prompt);
    reportRating();
    frames(2);
    // No counter was added to the scene, so there is no star to wait for and the 500 are in the
    // balance after the same two frames that deliver the rating.
    EXPECT_EQ(balance(), 500);
    EXPECT_FALSE(flag());
    frames(30);
    EXPECT_EQ(prompt->getParent(), nullptr);
}
