// The title scene against the stand-in host in a real VM: the "home" interstitial on every entry,
// the "start" video asked for once however often PLAY is tapped before the change, the quit
// alert on the back key and the more-games page behind the host's switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../game/ui/UiFixture.h"
#include "HomeScene.h"
#include "Jvm.h"
#include "QVAdsManager.h"
#include "SceneManager.h"
#include "engine/ui/Button.h"

using engine::Vec2;

namespace {

const char* kHome = R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "home_root", "size": [640, 960], "children": [
    {"kind": "Sprite", "name": "play", "texture": "box.png", "position": [320, 300]}]},
  "timeline": {"duration": 40, "animations": [{"name": "default", "start": 0, "end": 5},
    {"name": "logo_in", "start": 6, "end": 20}, {"name": "logo_standby", "start": 21, "end": 40}], "tracks": []}})";

// The button has the name that the switch test looks up in the UI layer; without it that lookup
// gives null.
const char* kMoreGame = R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "moregame_root", "size": [640, 960], "children": [
    {"kind": "Button", "name": "btn_moregame", "position": [560, 200], "size": [100, 100]}]}})";

class HomeSceneHostTest : public UiFixture {
protected:
    // The layout files have to exist before enter() builds the scene from them. The final
    // takeCalls() drops whatever the binding recorded, so a test starts with an empty list.
    void SetUp() override {
        UiFixture::SetUp();
        writeText(HomeScene::kLayoutFile, kHome);
        writeText(HomeScene::kMoreGameFile, kMoreGame);
        writeSolidPng(HomeScene::kAgePicture, 400, 400, engine::Color4B(0, 160, 0, 255));
        jvm::makeBound(jvm::kAds);
        jvm::makeBound(jvm::kSystem);
        jvm::makeBound(jvm::kStore);
        SceneManager::getInstance()->reset();
        jvm::takeCalls();
    }
    // SceneManager is a singleton that outlives the test, so it is reset at both ends.
    void TearDown() override {
        SceneManager::getInstance()->reset();
        UiFixture::TearDown();
    }
    // createScene() returns a plain engine scene whose first child is the HomeScene. The half
    // second lets the entry run before a test looks at it. The pointer is not retained here, so it
    // must not be used after its scene is gone.
    HomeScene* enter() {
        engine::Scene* s = HomeScene::createScene();
        auto* home = dynamic_cast<HomeScene*>(s->getChildren().at(0));
        director->replaceScene(s);
        seconds(0.5);
        return home;
    }
    // Compares the whole text, arguments included: a call for another placement does not count.
    static int count(const std::vector<std::string>& calls, const std::string& call) {
        return int(std::count(calls.begin(), calls.end(), call));
    }
};

}  // namespace

TEST_F(HomeSceneHostTest, EveryEntryAsksForTheHomeInterstitialAndPlayForTheStartVideoOnce) {
    enter();
    EXPECT_EQ(count(jvm::takeCalls(), "KLAdsManager.showInterstitialAds(home)"), 1);
    // An empty scene in between makes the next enter() a real return to the title.
    director->replaceScene(engine::Scene::create());
    frames(2);
    HomeScene* home = enter();
    EXPECT_EQ(count(jvm::takeCalls(), "KLAdsManager.showInterstitialAds(home)"), 1) << "again on a return";
    // If PLAY were not listening yet, the taps below would prove nothing about repeated requests.
    ASSERT_TRUE(home->isPlayListening());
    tap(Vec2(320, 300));
    frame();
    tap(Vec2(320, 300));
    // The third request skips the touch path, so the limit of one video must hold in the scene
    // itself and not in the tap handling.
    home->triggerPlayButton();
    // Taken once for both counts, as a second takeCalls() would find the list empty.
    const std::vector<std::string> calls = jvm::takeCalls();
    EXPECT_EQ(count(calls, "KLAdsManager.showFullScreenVideoAd(start)"), 1);
    EXPECT_EQ(count(calls, "KLAdsManager.showInterstitialAds(home)"), 0);
}

TEST_F(HomeSceneHostTest, TheBackKeyShowsTheHostsQuitAlertAndStays) {
    HomeScene* home = enter();
    jvm::takeCalls();
    EXPECT_TRUE(home->onBackKeyDown());
    EXPECT_EQ(count(jvm::takeCalls(), "QVSystemFunction.popAlertDialog(确认退出游戏吗？,取消)"), 1);
    // One frame passes so that a scene change asked for by the key could show itself.
    frame();
    EXPECT_FALSE(SceneManager::getInstance()->isChangingScene());
}

TEST_F(HomeSceneHostTest, TheMoreGamesButtonFollowsTheHostsSwitch) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        // Set before enter(), as the visibility is checked right after the entry.
        jvm::putStatic(jvm::kStore, "switches", HomeScene::kMoreGameSwitch, on);
        HomeScene* home = enter();
        auto* more = dynamic_cast<engine::ui::Button*>(home->getUILayer()->seekByName("btn_moregame"));
        ASSERT_NE(more, nullptr);
        EXPECT_EQ(more->isVisible(), on);
        jvm::takeCalls();
        // The handler is called directly so that the hidden button is tried too: with the switch
        // off it must still ask the host for nothing.
        home->onButtonClick(more, engine::ui::Widget::TouchEventType::ENDED);
        EXPECT_EQ(count(jvm::takeCalls(), "KLLumo.showOppoMoreGame()"), on ? 1 : 0);
    }
}
