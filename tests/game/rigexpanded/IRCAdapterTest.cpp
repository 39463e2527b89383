// The badging adapter: badges from the catalogue, swapped and dropped by refreshes, the marker
// kept across refreshes, the touch callback and the index questions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "../../engine/renderer/GLTestSupport.h"
#include "GridView.h"
#include "IRCAdapter.h"
#include "IRCManager.h"
#include "ItemGridSample.h"
#include "engine/text/Label.h"
#include "engine/events/TouchInput.h"
#include "engine/platform/UserDefault.h"

using engine::Size;
using engine::Vec2;

namespace {

// Category "eye": 1, 2 free; 3, 5 by video; 4, 6 for 20 and 30 fans; 7 a fans item with no
// price; 8 a type-3 (free) item.
const char* const kTable =
    "id,mode,sort,type,coin,icon_url,res\r\n"
    "t_eye_1,makeup,eye,0,,,\r\n"
    "t_eye_2,makeup,eye,0,,,\r\n"
    "t_eye_3,makeup,eye,1,,,\r\n"
    "t_eye_4,makeup,eye,2,-20,,\r\n"
    "t_eye_5,makeup,eye,1,,,\r\n"
    "t_eye_6,makeup,eye,2,-30,,\r\n"
    "t_eye_7,makeup,eye,2,0,,\r\n"
    "t_eye_8,makeup,eye,3,,,\r\n";

class IRCAdapterTest : public enginetest::SceneTest {
protected:
    // The base class goes first because the files below are written into its temporary folder. The
    // catalogue must be loaded before the adapter is given the category, since the badges are
    // chosen from it.
    void SetUp() override {
        SceneTest::SetUp();
        engine::UserDefault::destroyInstance();  // a store in the temporary folder
        const std::vector<engine::Color4B> px(4, engine::Color4B(255, 255, 255, 255));
        for (const char* name : {"lock.png", "video.png", "coin.png", "marker.png"}) writePng(name, 2, 2, px);
        // The item strip test writes its own pictures into this folder as well.
        std::filesystem::create_directories(temp.file("ui/public"));
        writePng(IRCAdapter::kDigitMap, 140, 18, std::vector<engine::Color4B>(140 * 18, engine::Color4B(255, 255, 255, 255)));
        // The unnamed stream is closed at the end of this statement, so the table is complete on
        // disk before initConfig reads it. Binary mode keeps the \r\n line ends as written.
        std::ofstream(temp.file("items.csv"), std::ios::binary) << kTable;
        IRCManager::getInstance()->initConfig("items.csv");
        // Finding the last row shows that the table was read to its end; without it the badge
        // checks would fail for a misleading reason.
        ASSERT_NE(IRCManager::getInstance()->findCSVItem("t_eye_8"), nullptr);

        scene = runScene();
        grid = GridView::create(Size(100, 300));
        grid->setPosition(150, 250);  // window (100, 100) - (200, 400)
        scene->addChild(grid);
        adapter = IRCAdapter::createWithFiles(grid, "lock.png", "video.png", "coin.png", "marker.png");
        // The check reads the member when it is called, so a test can flip rewardReady and see the
        // effect at the next refresh.
        adapter->setRewardReadyCheck([this] { return rewardReady; });
        engine::Vector<engine::Node*> cells;
        // One cell for each row of the table: cell i + 1 stands for item i + 1 of the category.
        for (int i = 0; i < 8; ++i) {
            engine::Node* cell = engine::Node::create();
            cell->setContentSize(Size(100, 80));
            cells.pushBack(cell);
        }
        adapter->setData(cells, "eye", 0);
        frame();
    }
    // The manager and the store are shared instances, so purchases and choices made by one test
    // must be cleared before the next.
    void TearDown() override {
        IRCManager::getInstance()->clearDatas();
        engine::UserDefault::destroyInstance();
        SceneTest::TearDown();
    }
    // The badge tags on each cell, the marker (10) left out.
    std::vector<std::set<int>> badges() const {
        // One set per cell, in item order. A set hides a badge that was added twice with the same
        // tag, which is why the marker test also counts the children.
        std::vector<std::set<int>> out;
        for (engine::Node* cell : adapter->getItems()) {
            std::set<int> tags;
            for (engine::Node* child : cell->getChildren())
                if (child->getTag() != IAPAdapter::kMarkerTag) tags.insert(child->getTag());
            out.push_back(tags);
        }
        return out;
    }
    // index counts from 1 and getItem from 0, so priceOf(4) looks at getItem(3) and finds "20".
    // The empty string covers a missing badge, a badge without exactly one child, and a child that
    // is not a label.
    std::string priceOf(int index) const {
        engine::Node* badge = adapter->getItem(index - 1)->getChildByTag(kItemLockVGC);
        if (!badge || badge->getChildrenCount() != 1) return "";
        auto* label = dynamic_cast<engine::Label*>(badge->getChildren().at(0));
        return label ? label->getString() : "";
    }

    engine::Scene* scene = nullptr;
    GridView* grid = nullptr;
    IRCAdapter* adapter = nullptr;
    bool rewardReady = false;
};

using Tags = std::vector<std::set<int>>;

}  // namespace

TEST_F(IRCAdapterTest, BadgesFollowTheCatalogueAndTheVideoReadiness) {
    // Tag 20 marks the video items 3 and 5 while no video is ready, and tag 40 the fans items 4
    // and 6. Item 7 is a fans item too, but its price of 0 leaves it without a badge. The prices
    // are stored as -20 and -30 and shown without the sign.
    EXPECT_EQ(badges(), (Tags{{}, {}, {20}, {40}, {20}, {40}, {}, {}}));
    EXPECT_EQ(priceOf(4), "20");
    EXPECT_EQ(priceOf(6), "30");
    engine::Node* cell3 = adapter->getItem(2);
    engine::Node* lock = cell3->getChildByTag(kItemLockLocked);
    EXPECT_EQ(lock->getPosition(), Vec2(75, 20));
    EXPECT_EQ(lock->getLocalZOrder(), 10);
    engine::Node* coin = adapter->getItem(3)->getChildByTag(kItemLockVGC);
    EXPECT_EQ(coin->getPosition(), Vec2(75, 16));
    engine::Node* digits = coin->getChildren().at(0);
    EXPECT_EQ(digits->getPosition(), Vec2(1, 1));  // the middle of the 2 x 2 badge

    rewardReady = true;
    // Readiness is looked at during a refresh, so the video badges change from 20 to 30 here and
    // back again below, while the fans badges stay.
    grid->refresh();
    EXPECT_EQ(badges(), (Tags{{}, {}, {30}, {40}, {30}, {40}, {}, {}}));
    rewardReady = false;
    grid->refresh();
    EXPECT_EQ(badges(), (Tags{{}, {}, {20}, {40}, {20}, {40}, {}, {}}));

    // Bought and watched: the badge (with its price) goes at the next refresh.
    IRCManager::getInstance()->purchase("eye", 4);
    IRCManager::getInstance()->purchase("eye", 3);
    // A purchase alone does not touch the cells: the badge is still there until the refresh. The
    // second refresh below must change nothing more.
    EXPECT_EQ(badges()[3], std::set<int>{40});
    grid->refresh();
    EXPECT_EQ(badges(), (Tags{{}, {}, {}, {}, {20}, {40}, {}, {}}));
    grid->refresh();
    EXPECT_EQ(badges(), (Tags{{}, {}, {}, {}, {20}, {40}, {}, {}}));
}

TEST_F(IRCAdapterTest, MarkerStaysChosenAcrossRefreshes) {
    // An adapter may be made without a grid; it then has no category to look up a choice for.
    IRCAdapter* fresh = IRCAdapter::createWithFiles(nullptr, "lock.png", "video.png", "coin.png", "marker.png");
    EXPECT_EQ(fresh->getChooseIndex(), -1);  // no category shown yet

    engine::Node* marker = adapter->getItem(3)->getChildByTag(IAPAdapter::kMarkerTag);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getLocalZOrder(), 15);
    EXPECT_EQ(marker->getPosition(), Vec2(50, 40));
    EXPECT_FALSE(marker->isVisible());
    adapter->setChoose(4);
    EXPECT_EQ(adapter->getChooseIndex(), 4);
    // The first round switches the video badges to ready and the second switches them back, so the
    // marker is checked against badge swaps in both directions.
    for (int round = 0; round < 2; ++round) {
        rewardReady = round == 0;
        grid->refresh();
        for (int i = 1; i <= 8; ++i) {
            engine::Node* m = adapter->getItem(i - 1)->getChildByTag(IAPAdapter::kMarkerTag);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->isVisible(), i == 4) << i;
        }
    }
    // Shown again (switching back to the category), the cells are not decorated twice.
    adapter->setData(adapter->getItems(), "eye", 1);
    // The choice already made for the category comes back, 4 here. In the item strip test nothing
    // was chosen before, and the same call gives 1.
    adapter->defaultChoose();
    EXPECT_EQ(adapter->getChooseIndex(), 4);
    // At most the marker and one badge; decorating a cell again would push the count above 2.
    for (engine::Node* cell : adapter->getItems()) EXPECT_LE(cell->getChildrenCount(), 2u);
}

TEST_F(IRCAdapterTest, IndexQuestions) {
    EXPECT_EQ(adapter->getItem(0), grid->getItemNode(1));
    EXPECT_EQ(adapter->getItem(8), nullptr);
    EXPECT_EQ(adapter->getItem(-1), nullptr);
    // getItem counts from 0 but getIndexByNode from 1, so the cell at 4 is number 5. Nodes that
    // are not items, and null, give -1.
    EXPECT_EQ(adapter->getIndexByNode(adapter->getItem(4)), 5);
    EXPECT_EQ(adapter->getIndexByNode(engine::Node::create()), -1);
    EXPECT_EQ(adapter->getIndexByNode(nullptr), -1);
    // Cell 1 sits at the top of the window: its middle is (150, 360) in the world.
    EXPECT_EQ(adapter->getItemWorldPos(1), Vec2(150, 360));
    // This index counts from 1, so 9 is just past the eight cells. The result is the same as for a
    // real position at the origin, and a caller cannot tell them apart.
    EXPECT_EQ(adapter->getItemWorldPos(9), Vec2::ZERO);
}

TEST_F(IRCAdapterTest, TouchCallbackHearsPressesReleasesAndCancels) {
    std::vector<int> heard;
    adapter->setTouchEventCall([&](engine::Node* cell, IRCAdapter::TouchEventType t) {
        EXPECT_EQ(cell, adapter->getItem(0));
        heard.push_back(t);
    });
    engine::TouchInput input;
    input.touchBegan(1, Vec2(150, 380));
    input.touchEnded(1, Vec2(150, 380));
    // The callback gets 0 for a press, 1 for a release and 2 for a cancel. The height of 380 lies
    // in cell 1, which spans 320 to 400.
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));
    heard.clear();
    input.touchBegan(2, Vec2(150, 380));
    // 20 points of travel is more than a tap allows, so the press is cancelled here and the
    // release that follows reports nothing.
    input.touchMoved(2, Vec2(150, 360));
    input.touchEnded(2, Vec2(150, 360));
    EXPECT_EQ(heard, (std::vector<int>{0, 2}));
}

TEST_F(IRCAdapterTest, AnItemStripShowsOneCategoryBadged) {
    const std::vector<engine::Color4B> px(4, engine::Color4B(255, 255, 255, 255));
    // These are the paths ItemGridSample passes to its adapter, so the pictures must exist before
    // create().
    for (const char* name :
         {"ui/public/lock.png", "ui/public/lock_getfree.png", "ui/public/lock_star.png", "ui/public/icon_select.png"})
        writePng(name, 2, 2, px);
    ItemGridSample* strip = ItemGridSample::create();
    ASSERT_NE(strip, nullptr);
    scene->addChild(strip);
    frame();
    IRCAdapter* items = strip->getAdapter();
    ASSERT_NE(items, nullptr);
    // The sample makes cells for items 1, 2, 3 and so on until the catalogue has no next one, so
    // the count follows the table's eight rows.
    ASSERT_EQ(items->getCount(), 8);
    EXPECT_EQ(items->getType(), ItemGridSample::kCategory);
    EXPECT_EQ(items->getChooseIndex(), 1);
    std::vector<std::set<int>> tags;
    for (engine::Node* cell : items->getItems()) {
        std::set<int> t;
        for (engine::Node* child : cell->getChildren())
            if (child->getTag() >= 20) t.insert(child->getTag());
        tags.push_back(t);
    }
    // The sample sets no readiness check, and its video items then carry the same tag 20 as when
    // the check says no.
    EXPECT_EQ(tags, (Tags{{}, {}, {20}, {40}, {20}, {40}, {}, {}}));
    EXPECT_TRUE(items->getItem(0)->getChildByTag(IAPAdapter::kMarkerTag)->isVisible());
}
