/*
 * Checks the on-screen currency counter: its texts, the pop-ups and confirmations it puts on the
 * scene, the stars that carry credit to it, and its tap regions. Each test adds a counter to a
 * scene, sets the balance through the currency manager, then steps time and compares the balance,
 * the shown text and the scene's children. Time matters, because the star target and the ranking
 * region exist only after the opening animation. Pending credit and the open store are static
 * state, shared by all counters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RankOrderLayer.h"
#include "ShopLayer.h"
#include "UiFixture.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Text.h"

using engine::Vec2;

namespace {

// The counter: "fans" (its region and the stars' target) at (400, 880), the balance, the
// ten-thousands mark and the tap panel; "star_in" lasts 0.5 s, "star" 0.25 s.
const char* kFans = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "fans_root", "size": [640, 960], "children": [
    {"kind": "Panel", "name": "fans", "position": [400, 880], "size": [200, 60], "children": [
      {"kind": "Text", "name": "AtlasLabel_1", "position": [100, 30], "text": "0"},
      {"kind": "Text", "name": "w", "position": [180, 30], "text": "w"}]},
    {"kind": "Panel", "name": "star_Panel", "position": [340, 880], "size": [50, 50], "touchEnabled": true}
  ]},
  "timeline": {"duration": 45, "animations": [{"name": "star_in", "start": 0, "end": 30},
                                               {"name": "star", "start": 31, "end": 45}], "tracks": []}
})";

class CounterTest : public UiFixture {
protected:
    // The layout has to be on disk before a test creates its counter.
    void SetUp() override {
        UiFixture::SetUp();
        writeText("res/fans.csb", kFans);
    }
    void TearDown() override {
        // The static pointer would carry over into later tests, some of which expect it to be null
        // until the store opens.
        ShopLayer::m_pShopLayer = nullptr;
        UiFixture::TearDown();
    }
    // Without a parent the counter joins the fixture's scene; a test that changes scenes passes
    // the new one itself.
    VirtualCurrencyLayer* addCounter(engine::Node* parent = nullptr) {
        VirtualCurrencyLayer* counter = VirtualCurrencyLayer::create();
        (parent ? parent : scene)->addChild(counter);
        return counter;
    }
    std::string shown(VirtualCurrencyLayer* c) {
        return c->findViewByName<engine::ui::Text>(c->getRootNode(), "AtlasLabel_1")->getString();
    }
    bool tenThousandsShown(VirtualCurrencyLayer* c) {
        return c->findViewByName<engine::Node>(c->getRootNode(), "w")->isVisible();
    }
    // Stars are children of the scene, not of the counter, and are recognised by their z order
    // together with their type.
    std::vector<engine::Sprite*> stars() {
        std::vector<engine::Sprite*> out;
        for (engine::Node* child : scene->getChildren())
            if (child->getLocalZOrder() == VirtualCurrencyLayer::kStarZOrder)
                if (auto* s = dynamic_cast<engine::Sprite*>(child)) out.push_back(s);
        return out;
    }
};

}  // namespace

// The mark appears strictly above 10000. The number is then whole ten-thousands, rounded and
// padded to two characters: 10001 gives " 1", 99999 gives "10" where cutting off would give 9, and
// 123456 gives "12". Negative balances stay plain.
TEST_F(CounterTest, BalanceTextsAndTheTenThousandsMark) {
    struct Case {
        int balance;
        const char* text;
        bool w;
    } cases[] = {{0, "0", false},       {10000, "10000", false}, {10001, " 1", true},
                 {99999, "10", true},   {123456, "12", true},    {-5, "-5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        setBalance(c.balance);
        // A new counter for each case shows that creation alone picks up the current balance.
        VirtualCurrencyLayer* counter = addCounter();
        EXPECT_EQ(shown(counter), c.text);
        EXPECT_EQ(tenThousandsShown(counter), c.w);
        EXPECT_EQ(VirtualCurrencyLayer::balanceText(c.balance), c.text);
        counter->removeFromParent();
    }
    // Spending from above 10000 down to 10000 brings the plain number back on the next refresh.
    setBalance(10001);
    VirtualCurrencyLayer* counter = addCounter();
    counter->addVirtualCurrency(-1);
    EXPECT_EQ(balance(), 10000);
    EXPECT_EQ(shown(counter), "10000");
    EXPECT_FALSE(tenThousandsShown(counter));
    // A spend past the balance goes below zero, as the callers expect.
    counter->addVirtualCurrency(-10005);
    EXPECT_EQ(shown(counter), "-5");
}

// The pop-up shows the sign of the amount. Zero takes the minus sign but stays silent: only an
// amount below zero plays the pay sound.
TEST_F(CounterTest, FloatingAmountsCarryTheirSignAndTheSpendSound) {
    VirtualCurrencyLayer* counter = addCounter();
    struct Case {
        int n;
        const char* text;
        bool paySound;
    } cases[] = {{0, "-0", false}, {-5, "-5", true}, {7, "+7", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Labels of earlier cases are still rising on the scene, and their sounds are still
        // recorded; both are cleared so that the single label and the sound found below belong to
        // this case.
        for (engine::Label* l : labels(scene)) l->removeFromParent();
        played();
        counter->showText(c.n, Vec2(100, 100), Vec2(1, 0), engine::TextHAlignment::RIGHT,
                          engine::TextVAlignment::BOTTOM);
        std::vector<engine::Label*> shown = labels(scene);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->getString(), c.text);
        EXPECT_EQ(shown[0]->getLocalZOrder(), VirtualCurrencyLayer::kPopupZOrder);
        EXPECT_EQ(playedSound(VirtualCurrencyLayer::kPaySound), c.paySound);
    }
    // It rises 100 points in 2 s and goes.
    seconds(2.1);
    EXPECT_TRUE(labels(scene).empty());
}

// The amount is pending from launch and reaches the balance only at the full second, although the
// star already stands on its target at 0.99 s.
TEST_F(CounterTest, AStarCreditsWhenItArrivesAfterOneSecond) {
    VirtualCurrencyLayer* counter = addCounter();
    seconds(1);  // "star_in" is over
    // "fans" starts at (400, 880) and measures 200 x 60, so its centre is (400 + 100, 880 + 30).
    const Vec2 target = counter->getStarTargetPos();
    EXPECT_EQ(target, Vec2(500, 910)) << "the centre of \"fans\"";
    // Set behind the counter's back, so the "130" expected later also proves that the arrival
    // refreshes the text.
    setBalance(100);
    played();
    counter->addVirtualCurrencyWithAction(30, Vec2(320, 480), true);
    EXPECT_TRUE(playedSound(VirtualCurrencyLayer::kFlySound));
    EXPECT_EQ(VirtualCurrencyLayer::getPendingCredit(), 30);
    // One large step, then a small one, puts the checks right before and right on the one-second
    // mark.
    director->step(0.99f);
    EXPECT_EQ(balance(), 100) << "no credit at 0.99 s";
    ASSERT_EQ(stars().size(), 1u);
    EXPECT_EQ(stars()[0]->getPosition(), target);
    director->step(0.01f);
    EXPECT_EQ(balance(), 130) << "credit at 1.00 s";
    EXPECT_EQ(shown(counter), "130");
    EXPECT_EQ(VirtualCurrencyLayer::getPendingCredit(), 0);
    seconds(1);
    EXPECT_TRUE(stars().empty());
    EXPECT_EQ(balance(), 130);

    // Without credit the star flies and the counter refreshes, the balance stays.
    counter->addVirtualCurrencyWithAction(30, Vec2(320, 480), false);
    EXPECT_EQ(VirtualCurrencyLayer::getPendingCredit(), 0);
    seconds(2);
    EXPECT_EQ(balance(), 130);
}

// No frame has run yet, so the target is still (0, 0) and the ranking rectangle is empty. A star
// launched now flies to that point.
TEST_F(CounterTest, BeforeStarInEndsStarsFlyToTheOriginAndThereIsNoRegion) {
    VirtualCurrencyLayer* counter = addCounter();
    EXPECT_EQ(counter->getStarTargetPos(), Vec2::ZERO);
    EXPECT_EQ(counter->getRankingRect().size, engine::Size::ZERO);
    counter->addVirtualCurrencyWithAction(5, Vec2(320, 480), true);
    director->step(0.8f);
    ASSERT_EQ(stars().size(), 1u);
    EXPECT_EQ(stars()[0]->getPosition(), Vec2::ZERO);
}

// Credit must not depend on the star finishing its flight: when its scene is replaced, the amount
// is paid at that moment, and not a second time later.
TEST_F(CounterTest, AStarWhoseSceneGoesWithinItsSecondStillCreditsOnce) {
    VirtualCurrencyLayer* counter = addCounter();
    seconds(1);
    counter->addVirtualCurrencyWithAction(50, Vec2(320, 480), true);
    seconds(0.5);
    EXPECT_EQ(balance(), 0);
    // The next scene has its own counter, made before the old scene is gone.
    engine::Scene* next = engine::Scene::create();
    VirtualCurrencyLayer* nextCounter = addCounter(next);
    director->replaceScene(next);
    // Three frames add only 0.05 s to the 0.5 s already flown, so the credit seen below cannot
    // come from the star's one-second timer.
    frames(3);
    // Releases what the pool still holds, so that the old scene's star is really gone before the
    // balance is read.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(balance(), 50);
    EXPECT_EQ(VirtualCurrencyLayer::getPendingCredit(), 0);
    // This counter was made while the balance was 0, so it shows 50 only if the late credit
    // refreshes it.
    EXPECT_EQ(shown(nextCounter), "50") << "the counter on stage shows the late credit";
    seconds(2);
    EXPECT_EQ(balance(), 50) << "exactly once";
}

// Prices are negative amounts. With a balance of 20, a price of -20 is just covered and asks for
// confirmation, while -21 gives the text for a short balance.
TEST_F(CounterTest, ConfirmationTextsSayWhetherTheBalanceCoversThePrice) {
    VirtualCurrencyLayer* counter = addCounter();
    setBalance(20);
    struct Case {
        int price;
        const char* text;
    } cases[] = {{-20, VirtualCurrencyLayer::kConfirmBuy}, {-21, VirtualCurrencyLayer::kConfirmShort}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        counter->showConfirmTextOrGoShop(c.price, Vec2(300, 300), Vec2(1, 0.5f), engine::TextHAlignment::RIGHT,
                                         engine::TextVAlignment::BOTTOM);
        auto* label = dynamic_cast<engine::Label*>(scene->getChildByTag(VirtualCurrencyLayer::kConfirmTextTag));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text);
        // Frees the tag while this label is still rising; otherwise the next lookup by tag could
        // return it instead of the new one.
        label->setTag(0);
        EXPECT_EQ(ShopLayer::m_pShopLayer, nullptr) << "the text never opens the store";
    }
}

// Texts start at 0 s and 1 s and live 2 s each. At 2.1 s the first is gone and the second is 1.1 s
// old, so the flag must hold; at 3.1 s both are over. A plain flag cleared by the first ending
// would fail here.
TEST_F(CounterTest, ConfirmationFlagsHoldWhileAnyOfTheirKindRises) {
    VirtualCurrencyLayer* counter = addCounter();
    setBalance(100);
    auto confirmText = [&] {
        counter->showConfirmTextOrGoShop(-10, Vec2(300, 300), Vec2(1, 0.5f), engine::TextHAlignment::RIGHT,
                                         engine::TextVAlignment::BOTTOM);
    };
    EXPECT_FALSE(counter->isShowingConfirmText());
    confirmText();
    seconds(1);
    confirmText();
    EXPECT_TRUE(counter->isShowingConfirmText());
    seconds(1.1);  // the first has ended, the second still rises
    EXPECT_TRUE(counter->isShowingConfirmText());
    seconds(1);
    EXPECT_FALSE(counter->isShowingConfirmText());

    counter->showConfirmImageOrGoShop(-10, Vec2(200, 200), Vec2(1, 0.5f));
    EXPECT_NE(scene->getChildByTag(VirtualCurrencyLayer::kConfirmImageTag), nullptr);
    EXPECT_TRUE(counter->isShowingConfirmImage());
    // Texts and pictures are tracked apart: a rising picture does not set the text flag.
    EXPECT_FALSE(counter->isShowingConfirmText());
    seconds(2.1);
    EXPECT_FALSE(counter->isShowingConfirmImage());
    // A rising picture whose scene goes is not counted for ever.
    counter->showConfirmImageOrGoShop(-10, Vec2(200, 200), Vec2(1, 0.5f));
    scene->getChildByTag(VirtualCurrencyLayer::kConfirmImageTag)->removeFromParent();
    // The picture is removed in mid-flight, so its closing action never runs; the flag has to fall
    // with the node itself.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_FALSE(counter->isShowingConfirmImage());
}

// Unlike the text, the picture form opens the store on the scene when 9 cannot cover 10, and puts
// up no picture.
TEST_F(CounterTest, ThePictureConfirmationOpensTheStoreWhenShort) {
    VirtualCurrencyLayer* counter = addCounter();
    setBalance(9);
    counter->showConfirmImageOrGoShop(-10, Vec2(200, 200), Vec2(1, 0.5f));
    EXPECT_NE(ShopLayer::m_pShopLayer, nullptr);
    EXPECT_EQ(ShopLayer::m_pShopLayer->getParent(), scene);
    EXPECT_EQ(scene->getChildByTag(VirtualCurrencyLayer::kConfirmImageTag), nullptr);
    EXPECT_FALSE(counter->isShowingConfirmImage());
}

TEST_F(CounterTest, TheRegionOpensTheRankingWithForceAndThePanelPulses) {
    VirtualCurrencyLayer* counter = addCounter();
    seconds(1);
    // The region is smaller than the 200 x 60 panel: it ends at x = 400 + 177 = 577, so the tap at
    // 590 further down hits "fans" but not the region.
    EXPECT_EQ(counter->getRankingRect(), engine::Rect(400, 880, 177, 50));
    // The ranking panel, forced open (the stored rank is the one it computes: 10 by default).
    writeText(RankOrderLayer::kLayout, R"({"format": "bandstyle-layout", "root": {"kind": "Node", "name": "r"}})");
    // Counts the ranking panels on the scene. Opened panels stay there, so a second successful tap
    // raises the count from 1 to 2.
    auto rankings = [this] {
        int n = 0;
        for (engine::Node* child : scene->getChildren()) n += dynamic_cast<RankOrderLayer*>(child) != nullptr;
        return n;
    };
    played();
    tap(Vec2(410, 890));
    EXPECT_EQ(rankings(), 1);
    EXPECT_TRUE(playedSound(VirtualCurrencyLayer::kTapSound));
    // The rectangle stays where it was taken when the counter moves.
    counter->setPosition(Vec2(-300, 0));
    tap(Vec2(410, 890));
    EXPECT_EQ(rankings(), 2);
    counter->setPosition(Vec2::ZERO);
    tap(Vec2(590, 890));  // inside "fans", outside the region
    EXPECT_EQ(rankings(), 2);
    // The star panel: a tap sounds.
    played();
    tap(Vec2(365, 905));
    EXPECT_TRUE(playedSound(VirtualCurrencyLayer::kTapSound));
}
