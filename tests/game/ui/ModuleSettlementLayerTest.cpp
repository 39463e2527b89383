/*
 * Drives the reward popup a module opens at its end: the drawn coin reward, the offer to double it
 * for a video, collecting by tap or back key, and the close callback. The fixture writes a small
 * layout to disk, and the tests then call the popup's button and ad handlers directly, reading the
 * results from its nodes, the balance and the played sounds. Closing takes effect a frame after
 * the handler, so tests run a frame before they look at the closed list. The popup is reached
 * through a static pointer and ads through a shared manager, so whatever a test leaves there would
 * be met by the next one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "IRCManager.h"
#include "KeypadDispatchCenter.h"
#include "NodeHelper.h"
#include "VirtualCurrencyLayer.h"
#include "engine/audio/AudioBackendRecording.h"
#include "engine/ui/Text.h"

using engine::Vec2;
using Phase = engine::ui::Widget::TouchEventType;

namespace {

// The text starts as "+0", so a passing quantity check proves the popup wrote the drawn number
// itself. The button names must stay as they are, since the tests look them up by name.
const char* kGot = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Panel", "name": "got_root", "size": [640, 960], "touchEnabled": true, "children": [
    {"kind": "Panel", "name": "bg", "position": [100, 200], "size": [440, 500]},
    {"kind": "Panel", "name": "got_abs", "position": [200, 420], "size": [240, 70], "children": [
      {"kind": "Text", "name": "quantity", "position": [120, 35], "text": "+0"}]},
    {"kind": "Button", "name": "btn_get", "position": [320, 330], "size": [150, 70]},
    {"kind": "Button", "name": "btn_get_1", "position": [160, 330], "size": [150, 70]},
    {"kind": "Button", "name": "btn_getfree", "position": [480, 330], "size": [150, 70]}
  ]},
  "timeline": {"duration": 80, "animations": [{"name": "in", "start": 0, "end": 20}, {"name": "standby", "start": 21, "end": 40},
    {"name": "click", "start": 41, "end": 60}, {"name": "getit", "start": 61, "end": 80}], "tracks": []}
})";

struct Listener : KLAdsDelegate {
    int loads = 0;
    void onAdsLoaded(int) override { ++loads; }
};

class SettlementTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        writeText("res/got.csb", kGot);
        NodeHelper::getInstance()->setRandomSource(nullptr);
    }
    void TearDown() override {
        // The source is held by a singleton and may capture a test's local by reference, as the
        // draw counter below does. Left in place, it would be called after that local is gone.
        NodeHelper::getInstance()->setRandomSource(nullptr);
        HudFixture::TearDown();
    }
    ModuleSettlementLayer* open() {
        // The callback notes whether the static pointer is already null when it runs, so a true
        // entry means a new popup could be opened from inside the callback.
        ModuleSettlementLayer* layer =
            ModuleSettlementLayer::showInNode(module, [this] { closed.push_back(ModuleSettlementLayer::m_pModuleSettlementLayer == nullptr); });
        frame();
        return layer;
    }
    engine::Node* node(ModuleSettlementLayer* layer, const char* name) { return layer->getRootNode()->seekByName(name); }
    bool shown(ModuleSettlementLayer* layer, const char* name) { return node(layer, name)->isVisible(); }
    // Visible buttons joined by commas in a fixed order, such as "btn_get_1,btn_getfree", so one
    // string comparison also proves that the remaining buttons are hidden. With none visible it is
    // empty.
    std::string buttons(ModuleSettlementLayer* layer) {
        std::string out;
        for (const char* name : {"btn_get", "btn_get_1", "btn_getfree"})
            if (shown(layer, name)) out += out.empty() ? name : std::string(",") + name;
        return out;
    }
    std::string quantity(ModuleSettlementLayer* layer) {
        return static_cast<engine::ui::Text*>(node(layer, "quantity"))->getString();
    }
    std::vector<bool> closed;  // one entry per close callback: whether the static was clear by then
};

TEST_F(SettlementTest, TheRewardIsFiveToTenEachAboutOneTimeInSixAndDoubledEvenTenToTwenty) {
    // An injected source walks rand()'s whole range in steps: every remainder of 600 comes up.
    int next = 0;
    // 7 shares no factor with 600, so the values 0, 7, 14 up to 4193 meet each remainder of 600
    // once. With one draw per popup, a reduction to six values then gives exactly 100 of each,
    // which is why the count below can be exact.
    NodeHelper::getInstance()->setRandomSource([&next] { return next++ * 7; });
    std::map<int, int> counts;
    for (int i = 0; i < 600; ++i) {
        ModuleSettlementLayer* layer = ModuleSettlementLayer::create(module, nullptr);
        ASSERT_NE(layer, nullptr);
        counts[layer->getCoinNum()]++;
        EXPECT_EQ(quantity(layer), "+" + std::to_string(layer->getCoinNum()));
    }
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [value, n] : counts) {
        EXPECT_GE(value, 5);
        EXPECT_LE(value, 10);
        EXPECT_EQ(n, 100) << value;
    }
    // Doubled: twice the draw, shown and paid.
    videoReady = true;
    ModuleSettlementLayer* layer = open();
    const int coins = layer->getCoinNum();
    const int before = balance();
    // The last argument tells whether the video was skipped; false means it was watched to the
    // end. A draw of 7 must then show "+14" and raise the balance by 14.
    layer->onAdsRewarded(ADS_TYPE_REWARDED, "freeDouble", 1, false);
    EXPECT_EQ(quantity(layer), "+" + std::to_string(2 * coins));
    EXPECT_EQ(balance(), before + 2 * coins) << "no counter: paid straight to the balance";
    EXPECT_TRUE(GameData::getInstance()->getModuleDouble());
    // The flag lives in a singleton and would otherwise stay set for later tests.
    GameData::getInstance()->setModuleDouble(false);
    frame();
    EXPECT_EQ(closed, std::vector<bool>{true});
}

TEST_F(SettlementTest, TheOfferNeedsAReadyVideoAndAPaidDoubleAndShowsTheSecondCollectAfterThreeSeconds) {
    videoReady = false;
    ModuleSettlementLayer* plain = open();
    EXPECT_EQ(buttons(plain), "btn_get") << "no offer";
    // The first popup has to be gone before the next is opened, because showInNode returns the one
    // already open. The frame lets the removal finish.
    plain->closeModuleSettlementLayer(false);
    frame();

    videoReady = true;
    ModuleSettlementLayer* layer = open();
    EXPECT_EQ(buttons(layer), "btn_getfree") << "the video button alone at first";
    // 2.9 and then 0.2 seconds bracket the three second mark from both sides.
    seconds(2.9);
    EXPECT_EQ(buttons(layer), "btn_getfree");
    seconds(0.2);
    EXPECT_EQ(buttons(layer), "btn_get_1,btn_getfree");

    // A skipped video leaves the offer up; a load event of any ad but the banner refreshes.
    layer->onAdsRewarded(ADS_TYPE_REWARDED, "freeDouble", 1, true);
    EXPECT_EQ(buttons(layer), "btn_get_1,btn_getfree");
    // Changing readiness alone does not touch the open popup; the buttons follow at the next load
    // event that counts.
    videoReady = false;
    layer->onAdsLoaded(ADS_TYPE_BANNER);
    EXPECT_EQ(buttons(layer), "btn_get_1,btn_getfree") << "the banner is ignored";
    layer->onAdsLoaded(ADS_TYPE_REWARDED);
    EXPECT_EQ(buttons(layer), "btn_get");
}

TEST_F(SettlementTest, ALoadEventWithinTheFirstSecondsShowsTheSecondCollectAtOnce) {
    videoReady = true;
    ModuleSettlementLayer* layer = open();
    EXPECT_EQ(buttons(layer), "btn_getfree");
    layer->onAdsLoaded(ADS_TYPE_REWARDED);
    EXPECT_EQ(buttons(layer), "btn_get_1,btn_getfree");
    // Runs past the three second mark, where the delayed reveal would have come, to show that it
    // changes nothing once the button is up.
    seconds(3.5);
    EXPECT_EQ(buttons(layer), "btn_get_1,btn_getfree");
}

TEST_F(SettlementTest, OnePopupAtATimeAndItsCallbackRunsAFrameAfterItsRemoval) {
    ModuleSettlementLayer* layer = open();
    EXPECT_EQ(played(), (std::vector<std::string>{"sounds/ui/bt_pop.mp3", "sounds/ui/bt_common.mp3"}));
    int second = 0;
    EXPECT_EQ(ModuleSettlementLayer::showInNode(module, [&second] { ++second; }), layer);
    // The pop sound is missing here although it was in the first list: played() hands over what
    // was played since the last call, and the second request opened nothing.
    EXPECT_EQ(played(), std::vector<std::string>{"sounds/ui/bt_common.mp3"}) << "only the click";
    EXPECT_EQ(layer->getParent(), module);
    EXPECT_EQ(layer->getLocalZOrder(), 200);

    const int before = balance();
    layer->onButtonClick(node(layer, "btn_get"), Phase::ENDED);
    // The popup is still attached until the next frame, so a second tap can reach it. The balance
    // below proves that the coins are paid once.
    layer->onButtonClick(node(layer, "btn_get"), Phase::ENDED);  // a second collect finds the popup closing
    EXPECT_TRUE(closed.empty()) << "not in the tap";
    EXPECT_EQ(balance(), before + layer->getCoinNum());
    frame();
    EXPECT_EQ(closed, std::vector<bool>{true}) << "once, after the static was cleared";
    EXPECT_EQ(second, 0) << "the second request's callback is not kept";
    EXPECT_EQ(ModuleSettlementLayer::m_pModuleSettlementLayer, nullptr);
    EXPECT_NE(ModuleSettlementLayer::showInNode(module, nullptr), nullptr) << "a new one opens now";
}

TEST_F(SettlementTest, TheCloseCallbackMayDestroyEverythingItCameFrom) {
    // The module leaves for the map in its callback: the scene and the popup go at once.
    ModuleSettlementLayer* layer = ModuleSettlementLayer::showInNode(module, [this] {
        module->removeFromParent();
        // Emptying the pool inside the callback frees what was waiting for the end of the frame,
        // so the nodes die while the callback is still running.
        engine::AutoreleasePool::getInstance()->clear();
        // Reads the captured fixture pointer after the popup may be destroyed, so the running
        // callable must not be stored solely in the popup.
        closed.push_back(true);
    });
    frame();
    layer->onButtonClick(node(layer, "btn_get_1"), Phase::ENDED);
    frame();
    // A further frame would expose anything still scheduled on the destroyed nodes.
    frame();
    EXPECT_EQ(closed, std::vector<bool>{true});
}

TEST_F(SettlementTest, TheBackKeyCollectsPlainlyAndTheModuleStillCloses) {
    ModuleSettlementLayer* layer = open();
    const int before = balance();
    KeypadDispatchCenter::getInstance()->keyBackClicked();
    EXPECT_EQ(balance(), before + layer->getCoinNum());
    // Pressed before a frame has passed, so the closing popup still receives the key.
    KeypadDispatchCenter::getInstance()->keyBackClicked();  // taken, but nothing more to do
    EXPECT_EQ(balance(), before + layer->getCoinNum());
    frame();
    EXPECT_EQ(closed, std::vector<bool>{true});
}

TEST_F(SettlementTest, MusicWaitsOnlyForAVideoThatStartedAndTheListenersComeBack) {
    Listener earlier;
    QVAdsManager::getInstance()->addDelegate(&earlier);
    videoReady = true;
    ModuleSettlementLayer* layer = open();
    EXPECT_TRUE(QVAdsManager::getInstance()->hasDelegate(layer));
    EXPECT_FALSE(QVAdsManager::getInstance()->hasDelegate(&earlier)) << "the only listener while open";
    auto* rec = engine::SimpleAudioEngine::getInstance()->getRecordingBackend();
    // Drops what opening the popup recorded, leaving the loop below with the calls made by the
    // tap.
    rec->clearCalls();
    // No Java side: no video starts, so the music is not paused.
    layer->onButtonClick(node(layer, "btn_getfree"), Phase::ENDED);
    for (const auto& c : rec->calls()) EXPECT_NE(c.kind, engine::AudioCallKind::PauseMusic);
    layer->closeModuleSettlementLayer(false);
    frame();
    EXPECT_TRUE(QVAdsManager::getInstance()->hasDelegate(&earlier)) << "put back";
    EXPECT_FALSE(QVAdsManager::getInstance()->hasDelegate(layer));
    // The listener is a local and the manager keeps its address, so it must be taken out before
    // the test returns.
    QVAdsManager::getInstance()->removeDelegate(&earlier);
}

}  // namespace
