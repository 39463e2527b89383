/*
 * Tests the rewarded-video store from its CSV rows up to its cards, countdown and payout. The
 * table tests ask AdsRewardDataManager directly and compare its answers with the keys left in
 * UserDefault. The layer tests open AdsRewardLayer, tap cards or deliver ad callbacks, and then
 * read widgets, stored counts and the balance. Time has two parts: clock.advance moves the clock
 * and seconds runs the layer, so a countdown needs both, in that order. State a test wants the
 * layer to find at opening must be stored before openStore.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "VirtualCurrencyLayer.h"
#include "engine/platform/FileUtils.h"

using engine::Vec2;

namespace {

using TableTest = StoreFixture;
using FreeStoreTest = StoreFixture;

// The committed value of a key, read from the store's file by a connection of its own.
std::string onDisk(const std::string& key) {
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + engine::UserDefault::kFileName;
    sqlite3* db = nullptr;
    // Stays as it is when the file cannot be opened, the query fails or the key has no row, so a
    // caller cannot tell these three apart.
    std::string value = "<absent>";
    // A read-only open does not create the file, so looking for a key cannot change what is being
    // checked.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM user_default WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // The text belongs to the statement and is gone once that is finalized, so it is
            // copied into value first.
            if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        // Must come before the close, which is refused while a statement is open. After a failed
        // prepare st is null, and finalizing null does nothing.
        sqlite3_finalize(st);
    }
    // Runs after a failed open too, since SQLite usually hands back a handle even then and it has
    // to be released.
    sqlite3_close(db);
    return value;
}

}  // namespace

TEST_F(TableTest, RowsNamesAndTheirKeys) {
    AdsRewardDataManager* table = AdsRewardDataManager::getInstance();
    EXPECT_EQ(table->getRewardItemName(),
              (std::vector<std::string>{"video2", "video3", "video5", "locked", "zero", "bad"}));
    EXPECT_EQ(table->getRewardItem("video2")->getDescription(), "two videos");
    EXPECT_EQ(table->getRewardItem("video2")->getKey(), "ADS_REWARD_ITEM_PREFIX_video2");
    // The two conditions are separate: "locked" has a target of 2 but may not be got, while "zero"
    // and "bad" may be got but have target 0. A row is earnable just where canGet holds and the
    // target is above 0.
    struct Row {
        const char* name;
        bool canGet;
        int64_t target;
        bool earnable;
    } rows[] = {{"video3", true, 3, true},
                {"locked", false, 2, false},
                {"zero", true, 0, false},
                {"bad", true, 0, false},
                {"nobody", false, 0, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(table->canGetItemReward(r.name), r.canGet);
        EXPECT_EQ(table->getTargetCount(r.name), r.target);
        EXPECT_EQ(table->isEarnable(r.name), r.earnable);
    }
    // A target that is not a number is logged and read as 0, so the row stays in the list.
    EXPECT_TRUE(engine::log::capturedContains("target \"x\" is no positive number"));
    // An unknown name reads defaults and writes nothing.
    table->increaseItemSuccessCount("nobody", 1);
    EXPECT_EQ(table->getItemCurrentCount("nobody"), 0);
    EXPECT_EQ(table->getRewardProductID("nobody"), "");
    // Read from disk, because the count of 0 above would look the same if a row had been written
    // with 0.
    EXPECT_EQ(onDisk("ADS_REWARD_ITEM_PREFIX_nobody_COUNT_SUFIX"), "<absent>");
    // No prize is drawn: the prize key stays unwritten.
    EXPECT_EQ(table->getRewardProductID("video3"), "");
    EXPECT_EQ(store()->getStringForKey("ADS_REWARD_ITEM_PREFIX_video3_REWARD_ID_SUFIX", "<none>"), "<none>");
}

TEST_F(TableTest, HeaderOnlyDuplicatesEmptyNamesAndBlankReferences) {
    AdsRewardDataManager* table = AdsRewardDataManager::getInstance();
    writeText("Configs/header.csv", "name,description,mode,target,reference\r\n");
    // Loading replaces the rows instead of adding to them: a header with nothing below it leaves
    // an empty list.
    table->loadTable("Configs/header.csv");
    EXPECT_TRUE(table->getRewardItemName().empty());
    table->loadTable("Configs/missing.csv");
    EXPECT_TRUE(table->getRewardItemName().empty());

    // Three rows: "twin" with target 2 and an empty reference, "twin" again with target 4 and a
    // single space as reference, and a row whose name is empty.
    writeText("Configs/odd.csv",
              "name,description,mode,target,reference\r\ntwin,,dress,2,\r\ntwin,,dress,4, \r\n,,dress,1,\r\n");
    table->loadTable("Configs/odd.csv");
    // The list keeps each row, duplicates and the empty name included, while a lookup by name
    // reaches one row only, the later.
    EXPECT_EQ(table->getRewardItemName(), (std::vector<std::string>{"twin", "twin", ""}));
    EXPECT_EQ(table->getTargetCount("twin"), 4) << "the later row";
    EXPECT_FALSE(table->canGetItemReward("twin")) << "a blank reference is not empty";
    table->increaseItemSuccessCount("", 1);
    // An empty name still makes a usable key: prefix, nothing, then suffix, hence the two
    // underscores in a row. The default -1 shows that the 1 was really stored.
    EXPECT_EQ(store()->getIntegerForKey("ADS_REWARD_ITEM_PREFIX__COUNT_SUFIX", -1), 1);
}

TEST_F(TableTest, AClaimsResetIsOnDiskAtOnce) {
    AdsRewardDataManager* table = AdsRewardDataManager::getInstance();
    table->increaseItemSuccessCount("video2", 2);
    EXPECT_EQ(onDisk("ADS_REWARD_ITEM_PREFIX_video2_COUNT_SUFIX"), "2");
    table->clearCurrentRewardItemData("video2");
    // The reset stores a 0 and does not delete the key, or this would read "<absent>". Were it
    // held only in memory, a process that ended after the claim would find the old 2 again and
    // could pay twice.
    EXPECT_EQ(onDisk("ADS_REWARD_ITEM_PREFIX_video2_COUNT_SUFIX"), "0");
    // Drops the cached values, so the next read has to come from the file.
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(table->getItemCurrentCount("video2"), 0);
}

TEST_F(FreeStoreTest, TheFirstOpeningStartsTheWindow) {
    AdsRewardLayer* layer = openStore();
    EXPECT_EQ(store()->getStringForKey(AdsRewardLayer::kWindowStartKey), std::to_string(now()));
    // The default -1 proves that opening stored the 0, and that it is not just what an absent key
    // reads as.
    EXPECT_EQ(store()->getIntegerForKey(AdsRewardLayer::kCountKey, -1), 0);
    EXPECT_EQ(layer->getNextAdsTime(), 0);
    EXPECT_FALSE(node(layer->getRootNode(), "Panel_2")->isVisible());
    EXPECT_TRUE(button(layer, "video2", "btn_watch")->isEnabled());
    EXPECT_FALSE(button(layer, "video2", "btn_get")->isVisible());
    EXPECT_FALSE(button(layer, "locked", "btn_watch")->isEnabled());
    // Changed after the cards were drawn, so their buttons show the old answer until a callback
    // makes the layer look again.
    videoReady = false;
    layer->onAdsLoaded(ADS_TYPE_BANNER);
    EXPECT_TRUE(button(layer, "video2", "btn_watch")->isEnabled()) << "banner loads are ignored";
    layer->onAdsLoaded(ADS_TYPE_REWARDED);
    EXPECT_FALSE(button(layer, "video2", "btn_watch")->isEnabled());
    EXPECT_EQ(AdsRewardLayer::show(nullptr), layer) << "one store at a time";
}

TEST_F(FreeStoreTest, TwoVideosStartTheCoolingWait) {
    AdsRewardLayer* layer = openStore();
    watch(layer, "video3");
    EXPECT_EQ(layer->getNextAdsTime(), 0) << "the first of a pair starts no wait";
    EXPECT_EQ(rowCount("video3"), 1);
    EXPECT_EQ(text(card(layer, "video3"), "grade"), "1/3");
    watch(layer, "video3");
    // The second video completes a pair, and the wait of 300 s begins. It blocks the button even
    // though the row still needs one more video.
    EXPECT_EQ(layer->getNextAdsTime(), 300);
    EXPECT_FALSE(button(layer, "video3", "btn_watch")->isEnabled());
    auto* bar = static_cast<engine::ui::LoadingBar*>(node(card(layer, "video3"), "LoadingBar_1"));
    // Two videos of three, in percent: 200 / 3 is about 66.67.
    EXPECT_NEAR(bar->getPercent(), 200.f / 3.f, 0.01f);
    clock.advance(1);
    // Slightly over a second, so that a one-second tick falls inside. The run does not move the
    // clock itself: 300 - 1 leaves 299 s, shown as 0 h 4 min 59 s.
    seconds(1.05);
    EXPECT_TRUE(node(layer->getRootNode(), "Panel_2")->isVisible());
    EXPECT_EQ(countdown(layer), "0 4 59");
    // Brings the clock to exactly 300 s after the second video, where the wait is already over.
    clock.advance(299);
    seconds(1.05);
    EXPECT_FALSE(node(layer->getRootNode(), "Panel_2")->isVisible());
    EXPECT_TRUE(button(layer, "video3", "btn_watch")->isEnabled());
    // A skipped video counts nothing; a video with no card waiting neither.
    tap(at(button(layer, "video3", "btn_watch")));
    // The last argument marks the video as skipped. The card stays the current one, so a later
    // full view can still be counted for it.
    layer->onAdsRewarded(ADS_TYPE_REWARDED, "freeShop", 1, true);
    EXPECT_EQ(layer->getCurrentItemName(), "video3");
    layer->onAdsRewarded(ADS_TYPE_REWARDED, "elsewhere", 1, false);  // asked elsewhere: still counted
    EXPECT_EQ(rowCount("video3"), 3);
    // The callback before has used up the waiting card, so a repeat finds none and neither the
    // row's count nor the window's moves.
    layer->onAdsRewarded(ADS_TYPE_REWARDED, "freeShop", 1, false);  // repeated
    EXPECT_EQ(rowCount("video3"), 3);
    EXPECT_EQ(layer->getClickAdsCount(), 3);
}

TEST_F(FreeStoreTest, AUsedUpWindowShowsTheTimeToItsEnd) {
    AdsRewardLayer* layer = openStore();
    const long long start = now();
    for (int i = 0; i < 21; ++i) {
        // Once the row has reached its target its watch button gives way to the get button, and
        // the prize must be claimed before the card offers another video.
        if (!button(layer, "video5", "btn_watch")->isVisible()) tap(at(button(layer, "video5", "btn_get")));
        watch(layer, "video5");
        // Odd i is the second video of a pair, which starts a wait. That happens for 10 of the 21
        // videos, so the loop moves the clock 10 * 301 = 3010 s.
        if (i % 2 == 1) {
            clock.advance(301);
            seconds(1.05);  // the countdown's tick finds the wait over
        }
    }
    EXPECT_EQ(layer->getClickAdsCount(), 21);
    // The window ends once more than 86400 s have passed, that is at 86401. With 3010 s gone,
    // 83391 are left.
    const long long left = start + 86401 - now();
    EXPECT_EQ(layer->getNextAdsTime(), left);
    EXPECT_FALSE(AdsRewardLayer::isRewardAdsReady());
    seconds(1.05);
    const std::string first = countdown(layer);
    clock.advance(1);
    seconds(1.0);
    EXPECT_NE(countdown(layer), first) << "the countdown moves";
    // left was taken before the extra second above, so this lands one second past the end of the
    // window.
    clock.advance(static_cast<double>(left));
    seconds(1.05);
    EXPECT_EQ(layer->getClickAdsCount(), 0) << "the window restarted";
    EXPECT_TRUE(button(layer, "video2", "btn_watch")->isEnabled());
    EXPECT_FALSE(node(layer->getRootNode(), "Panel_2")->isVisible());
}

TEST_F(FreeStoreTest, ReopeningADayLaterRestartsTheWindow) {
    store()->setStringForKey(AdsRewardLayer::kWindowStartKey, std::to_string(now()));
    // 21 is the number of videos a window allows, so the cards open with their buttons off.
    store()->setIntegerForKey(AdsRewardLayer::kCountKey, 21);
    AdsRewardLayer* layer = openStore();
    EXPECT_FALSE(button(layer, "video2", "btn_watch")->isEnabled());
    // Only one store can be open at a time, so the old layer has to leave before a new one can be
    // built from the stored values.
    layer->removeFromParent();
    clock.advance(86401);
    layer = openStore();
    EXPECT_EQ(layer->getClickAdsCount(), 0);
    EXPECT_TRUE(button(layer, "video2", "btn_watch")->isEnabled());
}

TEST_F(FreeStoreTest, Readiness) {
    // Below 300 s since the last video the store is not ready even with a video loaded; at exactly
    // 300 s the video decides; at 400 s it is ready without one. A count of 21 blocks all of this,
    // and a window that is over lifts the block whatever the count and the last time say.
    struct Case {
        const char* what;
        long long startAgo;  // -1: never stored
        int count;
        long long lastAgo;  // -1: never stored
        bool video;
        bool ready;
    } cases[] = {
        {"fresh install", -1, 0, -1, false, true},           {"21 videos", 10, 21, 400, true, false},
        {"20 videos, long ago", 10, 20, 400, false, true},   {"cooling", 100, 2, 100, true, false},
        {"exactly 300 s, a video", 400, 2, 300, true, true}, {"exactly 300 s, no video", 400, 2, 300, false, false},
        {"the window over", 86401, 25, 10, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The instance goes before its file, so that no cached value of the case before reaches
        // this one.
        engine::UserDefault::destroyInstance();
        std::filesystem::remove(engine::FileUtils::getInstance()->getWritablePath() + engine::UserDefault::kFileName);
        if (c.startAgo >= 0)
            store()->setStringForKey(AdsRewardLayer::kWindowStartKey, std::to_string(now() - c.startAgo));
        store()->setIntegerForKey(AdsRewardLayer::kCountKey, c.count);
        if (c.lastAgo >= 0) store()->setStringForKey(AdsRewardLayer::kLastKey, std::to_string(now() - c.lastAgo));
        videoReady = c.video;
        EXPECT_EQ(AdsRewardLayer::isRewardAdsReady(), c.ready);
    }
}

TEST_F(FreeStoreTest, ClaimsPayTwentyFiveOnceWithOrWithoutTheCounter) {
    for (bool withCounter : {false, true}) {
        SCOPED_TRACE(withCounter);
        if (withCounter) {
            writeText("res/fans.csb",
                      R"({"format": "bandstyle-layout", "root": {"kind": "Node", "size": [640, 960]}})");
            VirtualCurrencyLayer* counter = VirtualCurrencyLayer::create();
            ASSERT_NE(counter, nullptr);
            counter->setName(VirtualCurrencyLayer::kCommonName);
            scene->addChild(counter);
        }
        // Already at the target of video2, so the card opens on its get button.
        store()->setIntegerForKey("ADS_REWARD_ITEM_PREFIX_video2_COUNT_SUFIX", 2);
        AdsRewardLayer* layer = openStore();
        engine::ui::Widget* get = button(layer, "video2", "btn_get");
        ASSERT_TRUE(get->isVisible());
        EXPECT_FALSE(button(layer, "video2", "btn_watch")->isVisible());
        const int before = balance();
        engine::TouchInput* input = director->getTouchInput();
        const Vec2 p = at(get);
        // Sent straight to the input with no frames run afterwards: without a counter the balance,
        // the stored reset and the hidden button must all be in place when touchEnded returns.
        input->touchBegan(1, p);
        input->touchEnded(1, p);
        if (withCounter) seconds(1.5);
        EXPECT_EQ(balance(), before + 25);
        EXPECT_EQ(onDisk("ADS_REWARD_ITEM_PREFIX_video2_COUNT_SUFIX"), "0");
        EXPECT_FALSE(get->isVisible());
        engine::Node* popup = nullptr;
        // The prize popup is a child of the scene, not of the store, and is known here by its z
        // order.
        for (engine::Node* child : scene->getChildren())
            if (child->getLocalZOrder() == AdsRewardLayer::kGetZOrder) popup = child;
        if (!withCounter) {
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(text(popup, "quantity"), "25");
            EXPECT_FALSE(node(popup, "dress_icon")->isVisible());
            EXPECT_TRUE(node(popup, "fans")->isVisible());
        }
        tap(p);  // the card started again: nothing more
        if (withCounter) seconds(1.5);
        EXPECT_EQ(balance(), before + 25);
        layer->removeFromParent();
        seconds(1);
    }
}

TEST_F(FreeStoreTest, RowsThatCannotBeEarnedOfferNothing) {
    // Comparing count with target alone would offer this row, since 3 is not below 0; the target
    // must also be positive.
    store()->setIntegerForKey("ADS_REWARD_ITEM_PREFIX_zero_COUNT_SUFIX", 3);
    AdsRewardLayer* layer = openStore();
    for (const char* row : {"zero", "bad", "locked"}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(button(layer, row, "btn_get")->isVisible());
        EXPECT_TRUE(button(layer, row, "btn_watch")->isVisible());
        EXPECT_FALSE(button(layer, row, "btn_watch")->isEnabled());
        const float percent =
            static_cast<engine::ui::LoadingBar*>(node(card(layer, row), "LoadingBar_1"))->getPercent();
        // A count of 0 over a target of 0, as in "bad", would give NaN in a plain float division.
        EXPECT_FALSE(std::isnan(percent));
    }
    EXPECT_EQ(text(card(layer, "zero"), "grade"), "3/0");
    const int before = balance();
    // Calls the handler directly, past the hidden button, to show that the claim is refused there
    // too and that the stored count is kept.
    layer->onButtonClick(button(layer, "zero", "btn_get"), engine::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(balance(), before);
    EXPECT_EQ(rowCount("zero"), 3);
}

TEST_F(FreeStoreTest, TheBackKeyClosesAndTheMusicComesBack) {
    videoStarts = false;
    AdsRewardLayer* layer = openStore();
    tap(at(button(layer, "video2", "btn_watch")));
    EXPECT_EQ(shown, std::vector<std::string>{"freeShop"});
    EXPECT_EQ(audioCalls(engine::AudioCallKind::PauseMusic), 0) << "no video started";
    frames(70);
    videoStarts = true;
    tap(at(button(layer, "video2", "btn_watch")));
    EXPECT_EQ(audioCalls(engine::AudioCallKind::PauseMusic), 1);
    // Counted as a baseline, so that only the resume caused by closing is measured.
    const int resumed = audioCalls(engine::AudioCallKind::ResumeMusic);
    // The video has started but not reported back; closing must resume the music once, or it would
    // stay paused with no layer left to wait for the callback.
    EXPECT_TRUE(layer->onBackKeyDown());
    frames(30);
    EXPECT_EQ(AdsRewardLayer::current(), nullptr);
    EXPECT_EQ(audioCalls(engine::AudioCallKind::ResumeMusic), resumed + 1);
}
