/*
 * Tests the weighted draw and the fortune wheel that uses it, from the arithmetic of a turn to the
 * payment of the prize. In most wheel tests nextDraws scripts the chance: the first value picks
 * the sector, the second the item if that sector holds one. A tap or a rewarded video starts a
 * turn, the popup shows the prize at its end, and fans are credited on collecting or when popup or
 * wheel goes away early. The stored free flag and window start decide how a spin is paid for, so
 * tests set them before opening the wheel.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CSVItem.h"
#include "VirtualCurrencyLayer.h"
#include "Weight.h"
#include "WheelFixture.h"
#include "engine/base/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using engine::Vec2;

TEST(WeightTest, DrawsFallInTheRegionsOfTheWeights) {
    // The weights add up to 100 and their running sums are 10, 22, 74, 77, 83 and 100. A draw
    // belongs to the first sum it does not exceed: 22 still gives index 1, 23 gives index 2.
    const std::vector<int> wheel{10, 12, 52, 3, 6, 17};
    struct Case {
        std::vector<int> weights;
        int d;  // the draw plus one
        int index;
    } cases[] = {
        {wheel, 1, 0},        {wheel, 10, 0},       {wheel, 11, 1},  {wheel, 22, 1}, {wheel, 23, 2},
        {wheel, 74, 2},       {wheel, 75, 3},       {wheel, 77, 3},  {wheel, 78, 4}, {wheel, 83, 4},
        {wheel, 84, 5},       {wheel, 100, 5},      {wheel, 101, 0},  // the draw wraps at the total
        {{0, 5, 0, 5}, 1, 1}, {{0, 5, 0, 5}, 6, 3},                   // a zero weight owns nothing
        {{0, 0}, 1, -1},                                              // total 0: d = r + 1 lands nowhere
        {{}, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "d " << c.d << " over " << c.weights.size() << " weights");
        // The source returns the raw value and GetWeightIndex adds the one. For d 101 it returns
        // 100, whose remainder by 100 is 0, so the draw becomes 1 and the index 0. An index of -1
        // means that no weight was hit.
        EXPECT_EQ(Weight::GetWeightIndex(c.weights, [&] { return c.d - 1; }), c.index);
    }
}

TEST(FortuneWheelMath, TurnsAndTimeTexts) {
    // Nine full turns, 9 * 360 = 3240, plus 60 degrees per sector, minus the angle the wheel
    // starts from. For 359 and sector 5 this is 3240 + 300 - 359 = 3181, and the wheel ends at 300
    // whatever its start.
    EXPECT_FLOAT_EQ(FortuneWheel::spinAngle(0.f, 0), 3240.f);
    EXPECT_FLOAT_EQ(FortuneWheel::spinAngle(359.f, 5), 3181.f);
    EXPECT_FLOAT_EQ(FortuneWheel::spinAngle(-30.f, 0), 3270.f);
    // Hours are not wrapped into days and may take three digits: 360000 / 3600 is 100.
    for (auto [s, text] : std::vector<std::pair<long long, const char*>>{
             {0, "00:00:00"}, {3599, "00:59:59"}, {86400, "24:00:00"}, {360000, "100:00:00"}})
        EXPECT_EQ(FortuneWheel::getTimeString(s), text) << s;
}

using WheelTest = WheelFixture;

TEST_F(WheelTest, TheWheelRestsOnTheDrawnSectorShowingItsPrize) {
    // Prizes by sector. The 1 stands for an item, which shows "+ 1" but adds no fans.
    const int prizes[6] = {2000, 1, 500, 2000, 1, 500};
    float rotation = -30.f;  // a rest angle below 0 still ends on the sector
    for (int sector : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(sector);
        // Makes each spin free, so that no price is taken and the change in balance is the prize
        // alone.
        store()->setBoolForKey(FortuneWheel::kFreeKey, false);
        FortuneWheel* wheel = open();
        engine::Node* raffle = node(wheel->getRootNode(), "raffle");
        raffle->setRotation(rotation);
        nextDraws = {drawFor(sector), 0};
        tap(at(node(wheel->getRootNode(), "btn_start")));
        EXPECT_TRUE(wheel->isBusy());
        // The fraction is cut off and the remainder keeps its sign, so -30 stays -30.
        EXPECT_FLOAT_EQ(wheel->getRestAngle(), float(int(rotation) % 360));
        seconds(FortuneWheel::kSpinSeconds + 0.1);
        // fmod keeps the sign of its first argument; adding 360 and taking it again brings a
        // negative angle into 0 to 360.
        const float rest = std::fmod(std::fmod(raffle->getRotation(), 360.f) + 360.f, 360.f);
        EXPECT_NEAR(rest, sector * 60.f, 0.5f);
        // Checks the drawn picture as well as the angle: the pixel one kRadius from the centre
        // along y must have the sector's colour.
        EXPECT_TRUE(enginetest::colorNear(pixel(int(kWheelX), int(kWheelY + kRadius)), kSector[sector], 2));
        engine::Node* popup = prizePopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(text(popup, "quantity"), "+ " + std::to_string(prizes[sector]));
        const int before = balance();
        tap(at(node(popup, "btn_get_1")));
        seconds(1.5);
        EXPECT_EQ(balance() - before, prizes[sector] == 1 ? 0 : prizes[sector]);
        EXPECT_EQ(prizePopup(), nullptr);
        EXPECT_FALSE(wheel->isBusy());
        // The next pass begins where this one stopped, so starting angles of several turns are
        // covered too.
        rotation = raffle->getRotation();
        wheel->removeFromParent();
    }
    EXPECT_EQ(spinStarts, 6);
}

TEST_F(WheelTest, SpinPathsFreeVideoAndPaid) {
    FortuneWheel* wheel = open();
    engine::Node* root = wheel->getRootNode();
    const Vec2 start = at(node(root, "btn_start"));
    // Fresh install: the free face, price 0.
    EXPECT_TRUE(node(root, "diamond_start")->isVisible());
    EXPECT_FALSE(node(root, "getfree_start")->isVisible());
    EXPECT_EQ(text(root, "price"), "0");
    tap(start);
    // The free spin is marked used and its window starts with the tap, before the prize is known
    // or collected. Leaving during the turn therefore does not give the spin back.
    EXPECT_TRUE(store()->getBoolForKey(FortuneWheel::kFreeKey, false));
    EXPECT_EQ(store()->getStringForKey(FortuneWheel::kTimerKey), std::to_string(now()));
    EXPECT_TRUE(wheel->isBusy());
    // One second off 86400 leaves 86399, shown as 23:59:59.
    clock.advance(1);
    seconds(7);
    EXPECT_EQ(text(root, "time"), "23:59:59");
    tap(at(node(prizePopup(), "btn_get_1")));
    // Used, a video ready: the video face; a tap asks for it, the reward spins.
    videoReady = true;
    wheel->onAdsLoaded(ADS_TYPE_BANNER);
    EXPECT_FALSE(node(root, "getfree_start")->isVisible()) << "a banner load leaves the face";
    wheel->onAdsLoaded(ADS_TYPE_REWARDED);
    EXPECT_TRUE(node(root, "getfree_start")->isVisible());
    const std::string window = store()->getStringForKey(FortuneWheel::kTimerKey);
    clock.advance(10);
    tap(start);
    EXPECT_EQ(shown, std::vector<std::string>{"freeDial"});
    EXPECT_EQ(store()->getStringForKey(FortuneWheel::kTimerKey), window) << "a running countdown keeps its window";
    EXPECT_FALSE(wheel->isBusy());
    // The place name is not compared; the last argument, which marks a skipped video, decides
    // whether the wheel turns.
    wheel->onAdsRewarded(ADS_TYPE_REWARDED, "anywhere", 1, true);
    EXPECT_FALSE(wheel->isBusy()) << "skipped";
    wheel->onAdsRewarded(ADS_TYPE_REWARDED, "anywhere", 1, false);
    EXPECT_TRUE(wheel->isBusy());
    seconds(7);
    tap(at(node(prizePopup(), "btn_get_1")));
    // Used, no video: 1499 fans are too few, 1500 pay.
    videoReady = false;
    // Setting videoReady sends no callback, so the face has to be refreshed by hand.
    wheel->updateBtnState();
    EXPECT_EQ(text(root, "price"), "1500");
    setBalance(1499);
    tap(start);
    EXPECT_TRUE(NodeHelper::getInstance()->isShowingTextTip());
    EXPECT_EQ(balance(), 1499);
    EXPECT_FALSE(wheel->isBusy());
    setBalance(1500);
    tap(start);
    EXPECT_EQ(balance(), 0);
    EXPECT_TRUE(wheel->isBusy());
    // One free, one by video and one paid. The skipped video and the tap with 1499 fans started
    // none.
    EXPECT_EQ(spinStarts, 3);
}

TEST_F(WheelTest, TheCountdownFreesTheSpinAfterTheWindow) {
    store()->setBoolForKey(FortuneWheel::kFreeKey, true);
    // Exactly 86400 s ago is the edge: the countdown reads zero, but the spin is freed only when
    // more than that has passed.
    store()->setStringForKey(FortuneWheel::kTimerKey, std::to_string(now() - 86400));
    FortuneWheel* wheel = open();
    EXPECT_EQ(text(wheel->getRootNode(), "time"), "00:00:00");
    EXPECT_TRUE(store()->getBoolForKey(FortuneWheel::kFreeKey, false)) << "at exactly 86400 s the spin is still used";
    clock.advance(1);
    seconds(0.6);
    EXPECT_FALSE(store()->getBoolForKey(FortuneWheel::kFreeKey, true));
    EXPECT_FALSE(node(wheel->getRootNode(), "hint")->isVisible());
    EXPECT_EQ(text(wheel->getRootNode(), "price"), "0");
}

TEST_F(WheelTest, StoredTimesReadSixtyFourBitLeadingDigits) {
    // 4102444800 is above 2147483647, the largest signed 32-bit value, so a narrower read would
    // spoil it. Reading stops at the first character that is not a digit, and text without leading
    // digits gives 0.
    const std::pair<const char*, long long> cases[] = {
        {"4102444800", 4102444800LL}, {"1767225600junk", 1767225600LL}, {"", 0}, {"never", 0}};
    for (const auto& [stored, value] : cases) {
        store()->setStringForKey(FortuneWheel::kTimerKey, stored);
        EXPECT_EQ(FortuneWheel::storedSeconds(FortuneWheel::kTimerKey), value) << stored;
    }
    // A window start far in the future (a clock set back) keeps the spin used and counts down.
    store()->setBoolForKey(FortuneWheel::kFreeKey, true);
    // Six hours ahead makes the elapsed time -21600 s, so 86400 + 21600 = 108000 s remain, which
    // is 30 hours.
    store()->setStringForKey(FortuneWheel::kTimerKey, std::to_string(now() + 6 * 3600));
    FortuneWheel* wheel = open();
    EXPECT_EQ(text(wheel->getRootNode(), "time"), "30:00:00");
}

TEST_F(WheelTest, TheItemPrizeIsAFansItemNotOwnedWithAPicture) {
    std::vector<std::string> probed;
    // Answers in place of the file lookup and records each question. rfind with position 0 tests
    // whether the path begins with the folder, so only eye items have a picture.
    ItemPrize::setProbe([&](const std::string& path) {
        probed.push_back(path);
        return path.rfind("ui/makeup/eye/", 0) == 0;
    });
    // Eye 1, 2 free, 3, 5 video, the top has no picture, the tool's id names no picture.
    std::vector<std::string> ids;
    for (CSVItem* item : ItemPrize::candidates()) ids.push_back(item->getID());
    EXPECT_EQ(ids, (std::vector<std::string>{"10104", "10106"}));
    EXPECT_EQ(ItemPrize::iconPath(IRCManager::getInstance()->findCSVItem("10104")), "ui/makeup/eye/icon/4.png");
    // The dress-up folder first, then make-up, then stage; each asked once.
    const std::vector<std::string> topProbes{"ui/dress/top/icon/4.png", "ui/makeup/top/icon/4.png",
                                             "ui/stage/top/icon/4.png"};
    // The first four questions belong to the two eye items, each asking dress-up and then finding
    // its picture under make-up. The next three are the top's, which finds none.
    EXPECT_EQ(std::vector<std::string>(probed.begin() + 4, probed.begin() + 7), topProbes);
    const size_t asked = probed.size();
    ItemPrize::candidates();
    EXPECT_EQ(probed.size(), asked) << "answers are kept";

    // Won: its owned flag is stored, and it is not offered again.
    FortuneWheel* wheel = open();
    nextDraws = {drawFor(1), 1};  // the second draw picks the list's second item
    tap(at(node(wheel->getRootNode(), "btn_start")));
    seconds(7);
    // The flag is set before the popup is collected, so the item is already out of the next draw.
    EXPECT_TRUE(store()->getBoolForKey("10106", false));
    EXPECT_EQ(text(prizePopup(), "quantity"), "+ 1");
    const int before = balance();
    tap(at(node(prizePopup(), "btn_get_1")));
    EXPECT_EQ(balance(), before);
    // The last one, then none left: 500 fans.
    nextDraws = {drawFor(4), 0};
    wheel->onAdsRewarded(ADS_TYPE_REWARDED, "freeDial", 1, false);
    seconds(7);
    EXPECT_TRUE(store()->getBoolForKey("10104", false));
    tap(at(node(prizePopup(), "btn_get_1")));
    // No second value is needed: with no item left the sector pays 500 fans instead.
    nextDraws = {drawFor(1)};
    wheel->onAdsRewarded(ADS_TYPE_REWARDED, "freeDial", 1, false);
    seconds(7);
    EXPECT_EQ(text(prizePopup(), "quantity"), "+ 500");
}

TEST_F(WheelTest, AnEmptyPrizeListGivesFiveHundredFans) {
    ItemPrize::setProbe([](const std::string&) { return false; });
    FortuneWheel* wheel = open();
    // Taking a remainder by the size of an empty list would divide by zero, so the empty case must
    // be settled before an item is picked.
    nextDraws = {drawFor(4), 7};
    tap(at(node(wheel->getRootNode(), "btn_start")));
    seconds(7);
    EXPECT_EQ(text(prizePopup(), "quantity"), "+ 500");
    const int before = balance();
    tap(at(node(prizePopup(), "btn_get_1")));
    EXPECT_EQ(balance(), before + 500);
}

TEST_F(WheelTest, OneSpinPerRequestAndOneCreditPerPrize) {
    store()->setBoolForKey(FortuneWheel::kFreeKey, true);
    FortuneWheel* wheel = open();
    engine::Node* raffle = node(wheel->getRootNode(), "raffle");
    // The second value would betray an extra spin: the wheel would then end on sector 2, at 120
    // degrees, and not at 0.
    nextDraws = {drawFor(0), drawFor(2)};
    wheel->onAdsRewarded(ADS_TYPE_REWARDED, "freeDial", 1, false);
    seconds(1);
    wheel->onAdsRewarded(ADS_TYPE_REWARDED, "freeDial", 1, false);  // mid-turn
    seconds(6);
    EXPECT_EQ(spinStarts, 1);
    EXPECT_NEAR(std::fmod(raffle->getRotation(), 360.f), 0.f, 0.5f);
    wheel->onAdsRewarded(ADS_TYPE_REWARDED, "freeDial", 1, false);  // the prize still shown
    EXPECT_EQ(spinStarts, 1);
    // Two touches in one dispatch: one credit.
    const int before = balance();
    engine::TouchInput* input = director->getTouchInput();
    const Vec2 get = at(node(prizePopup(), "btn_get_1"));
    // Both touches begin on the button before either ends, so removing the popup at the first end
    // cannot keep the second from having begun. The prize itself must pay only once: 2000, not
    // 4000.
    input->touchesBegan({{1, get}, {2, get}});
    input->touchesEnded({{1, get}, {2, get}});
    EXPECT_EQ(balance(), before + 2000);
    EXPECT_EQ(prizePopup(), nullptr);
}

TEST_F(WheelTest, AnUncollectedPrizeOrSpinPaysOnce) {
    // The prize shown, the scene replaced.
    FortuneWheel* wheel = open();
    nextDraws = {drawFor(0)};
    tap(at(node(wheel->getRootNode(), "btn_start")));
    seconds(7);
    ASSERT_NE(prizePopup(), nullptr);
    int before = balance();
    // The popup goes down with its scene and nobody taps it; the prize has to be paid on the way
    // out.
    scene = runScene();
    frames(2);
    EXPECT_EQ(balance(), before + 2000);
    // The wheel gone mid-spin: the drawn prize is granted.
    store()->setBoolForKey(FortuneWheel::kFreeKey, false);
    wheel = open();
    nextDraws = {drawFor(2)};
    tap(at(node(wheel->getRootNode(), "btn_start")));
    seconds(2);
    // Read during the turn, so the 500 below can only come from removing the wheel.
    before = balance();
    wheel->removeFromParent();
    EXPECT_EQ(balance(), before + 500);
    // Gives a late end of the turn the chance to pay a second time, which must not happen.
    frames(2);
    EXPECT_EQ(balance(), before + 500);
}

TEST_F(WheelTest, OneWheelAtATimeAndItClosesWithoutAHint) {
    FortuneWheel* wheel = FortuneWheel::show(nullptr);
    EXPECT_EQ(FortuneWheel::show(nullptr), wheel);
    int wheels = 0;
    // The comparison adds 1 for each child that is a wheel, so a second one would show.
    for (engine::Node* child : scene->getChildren()) wheels += dynamic_cast<FortuneWheel*>(child) != nullptr;
    EXPECT_EQ(wheels, 1);
    wheel->removeFromParent();
    EXPECT_EQ(FortuneWheel::current(), nullptr);

    // Written after the first wheel has gone, so the next one opens with the other layout.
    writeText("res/raffle.csb", raffleLayout(false));
    wheel = open();
    auto* close = static_cast<engine::ui::Widget*>(node(wheel->getRootNode(), "btn_close"));
    EXPECT_TRUE(close->isEnabled());
    tap(at(close));
    frames(30);
    EXPECT_EQ(FortuneWheel::current(), nullptr);
    wheel = FortuneWheel::show(nullptr);
    EXPECT_EQ(wheel, FortuneWheel::current());
    EXPECT_FALSE(wheel->onBackKeyDown()) << "the back key goes on below";
}

TEST_F(WheelTest, TheMusicPausesOnlyForAVideoThatStarts) {
    // With the free spin used and a video ready, a tap on start asks for a video.
    store()->setBoolForKey(FortuneWheel::kFreeKey, true);
    videoReady = true;
    videoStarts = false;
    FortuneWheel* wheel = open();
    tap(at(node(wheel->getRootNode(), "btn_start")));
    EXPECT_EQ(audioCalls(engine::AudioCallKind::PauseMusic), 0);
    videoStarts = true;
    tap(at(node(wheel->getRootNode(), "btn_start")));
    EXPECT_EQ(audioCalls(engine::AudioCallKind::PauseMusic), 1);
    // A baseline, so that only the resume caused by removing the wheel is counted.
    const int resumed = audioCalls(engine::AudioCallKind::ResumeMusic);
    wheel->removeFromParent();  // the video never reported back
    EXPECT_EQ(audioCalls(engine::AudioCallKind::ResumeMusic), resumed + 1);
}

TEST_F(WheelTest, TheItemPrizeDoesNotReseedTheGenerator) {
    // A seed whose first draw lands on an item sector: the spin takes two values of rand(), and the
    // third is the one the sequence gives next, not one of a clock-seeded sequence.
    unsigned seed = 1;
    int third = 0;
    // Repeats the wheel's own draw for each seed until it falls in 11 to 22 or 78 to 83, the
    // ranges of the item sectors 1 and 4. These cover 18 of 100 draws, so a seed turns up soon.
    for (;; ++seed) {
        std::srand(seed);
        const int d = std::rand() % 100 + 1;
        // The value that picks the item; it is skipped, as only its place in the sequence matters.
        std::rand();
        third = std::rand();
        if ((d >= 11 && d <= 22) || (d >= 78 && d <= 83)) break;
    }
    // Takes the scripted source away, so that the wheel draws from the generator being tested.
    FortuneWheel::setRandomSource(nullptr);
    FortuneWheel* wheel = open();
    // Seeded after opening, so that nothing drawn while the wheel is built can shift the sequence.
    engine::Random::seed(seed);
    tap(at(node(wheel->getRootNode(), "btn_start")));
    seconds(7);
    ASSERT_NE(prizePopup(), nullptr);
    EXPECT_EQ(text(prizePopup(), "quantity"), "+ 1");
    // Holds only if the spin took exactly two values and left the seed alone.
    EXPECT_EQ(std::rand(), third);
}
