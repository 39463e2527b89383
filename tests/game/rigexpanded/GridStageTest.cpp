// The grid on and off the stage: whatever frames it was drawn in, the items stand where the
// window shows them once it is on stage, and a scroll (recorded, started at once, animated or
// not) lands where the laid-out items say, also one started before or while the grid was away.
#include "GridFixture.h"
#include "engine/2d/Transition.h"

using engine::Size;
using engine::Vec2;

namespace {

// Items whose box lies fully inside the grid's window, in item order (1-based).
std::vector<long> itemsInWindow(GridView* grid) {
    std::vector<long> out;
    const engine::Rect window = grid->getViewRect();
    for (size_t i = 0; i < grid->getItems().size(); ++i) {
        engine::Node* item = grid->getItems().at(i);
        const Vec2 a = item->convertToWorldSpace(Vec2::ZERO);
        const Vec2 b = item->convertToWorldSpace(Vec2(item->getContentSize().width, item->getContentSize().height));
        if (window.containsPoint(a) && window.containsPoint(b)) out.push_back(static_cast<long>(i) + 1);
    }
    return out;
}

}  // namespace

// One column, window 100 x 300, seven items of 100 x 100 with no space: content 700 high, the
// container's y runs from 300 (the first three items show) to 700 (the last three).
class GridStageTest : public GridFixture {
protected:
    GridView* makeGrid(int items = 7) {
        GridView* grid = GridView::create(Size(100, 300));
        grid->setDirection(GridView::VERTICAL, 1);
        grid->setPosition(150, 250);
        grid->addGridChildren(cells(items, 100, 100));
        return grid;
    }
    const std::vector<long> kFirst{1, 2, 3};
    const std::vector<long> kLast{5, 6, 7};
};

TEST_F(GridStageTest, SceneFadingInShowsItsItemsAfterTheStripsScrollRequests) {
    // The item strip's pair: shown from the far end, then scrolled back to the first item. The
    // scene comes in through a 1 s fade whose first half draws only the scene being left, while
    // the grid's frames already run.
    for (const char* recorded : {"far end, then back", "back without the far end"}) {
        SCOPED_TRACE(recorded);
        engine::Scene* home = engine::Scene::create();
        GridView* grid = makeGrid();
        home->addChild(grid);
        grid->scrollToRightAndBottom(0, true);
        grid->scrollToLeftAndTop(0.5f, std::string(recorded) == "far end, then back");
        director->replaceScene(engine::TransitionFade::create(1.f, home));
        wait(0.25f);
        EXPECT_EQ(grid->getMaxOffset(), 400.f) << "laid out on entering, before any frame drew it";
        wait(1.5f);
        ASSERT_EQ(director->getRunningScene(), home);
        EXPECT_FLOAT_EQ(grid->getContainer()->getPositionY(), 300.f);
        EXPECT_EQ(itemsInWindow(grid), kFirst);
        EXPECT_FALSE(grid->isAutoScrolling());
    }
}

TEST_F(GridStageTest, EnterLeaveAndEnterAgainKeepsTheItemsInTheWindow) {
    struct Case {
        const char* name;
        // While the grid is away (after its first entry, before the second).
        std::function<void(GridView*)> away;
        float containerY;  // after the second entry and the frames of any scroll
        std::vector<long> shown;
    };
    auto addThree = [](GridView* g) { g->addGridChildren(cells(3, 100, 100)); };
    const Case cases[] = {
        {"nothing happens", [](GridView*) {}, 300.f, kFirst},
        {"an animated scroll to the end starts", [](GridView* g) { g->scrollToRightAndBottom(); }, 700.f, kLast},
        {"a scroll to the end is recorded", [](GridView* g) { g->scrollToRightAndBottom(0.25f, false); }, 700.f, kLast},
        {"the grid jumps to the end", [](GridView* g) { g->setContentOffset(g->getMaxOffset()); }, 700.f, kLast},
        {"items are added, then an animated scroll to the end starts",
         [&](GridView* g) {
             addThree(g);
             g->scrollToRightAndBottom();
         },
         1000.f, {8, 9, 10}},
        {"items are added, then a scroll to the end is recorded",
         [&](GridView* g) {
             addThree(g);
             g->scrollToRightAndBottom(0.25f, false);
         },
         1000.f, {8, 9, 10}},
        {"items are removed",
         [](GridView* g) {
             while (g->getItems().size() > 2) g->removeItem(g->getItems().back());
         },
         300.f, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<GridView> grid = makeGrid();
        scene->addChild(grid);
        // A scroll of 0.5 s to the start (where the grid is already) runs first: the grid's later
        // scrolls started at once take that time.
        grid->scrollToLeftAndTop(0.5f, false);
        frames(4);
        EXPECT_EQ(itemsInWindow(grid), kFirst);
        // Off the stage as a scene pushed over it or a panel taken out for later puts it.
        grid->removeFromParentAndCleanup(false);
        c.away(grid);
        frames(3);
        scene->addChild(grid);
        wait(1.f);
        EXPECT_FLOAT_EQ(grid->getContainer()->getPositionY(), c.containerY);
        EXPECT_EQ(itemsInWindow(grid), c.shown);
        EXPECT_FALSE(grid->isAutoScrolling());
        grid->removeFromParent();
    }
}

TEST_F(GridStageTest, AnimatedScrollInterruptedByLeavingGoesOnWhenTheGridComesBack) {
    engine::RefPtr<engine::Scene> other = engine::Scene::create();
    GridView* grid = makeGrid();
    scene->addChild(grid);
    frame();
    grid->scrollToRightAndBottom(0.5f, false);
    grid->scrollToRightAndBottom();
    wait(0.25f);
    const float halfway = grid->getContainer()->getPositionY();
    EXPECT_GT(halfway, 300.f);
    EXPECT_LT(halfway, 700.f);
    // Another scene is pushed over the grid's: the grid is off stage, its scroll paused.
    director->pushScene(other);
    wait(1.f);
    EXPECT_FLOAT_EQ(grid->getContainer()->getPositionY(), halfway);
    EXPECT_TRUE(grid->isAutoScrolling());
    director->popScene();
    wait(1.f);
    EXPECT_FLOAT_EQ(grid->getContainer()->getPositionY(), 700.f);
    EXPECT_EQ(itemsInWindow(grid), kLast);
    EXPECT_FALSE(grid->isAutoScrolling());
}

TEST_F(GridStageTest, ScrollStartedAtOnceBeforeTheGridWasEverOnStage) {
    // No time recorded: the scroll moves the container at once.
    GridView* grid = makeGrid();
    grid->scrollToRightAndBottom();
    EXPECT_FALSE(grid->isAutoScrolling());
    EXPECT_FLOAT_EQ(grid->getContainer()->getPositionY(), 700.f);
    scene->addChild(grid);
    frames(3);
    EXPECT_FLOAT_EQ(grid->getContainer()->getPositionY(), 700.f);
    EXPECT_EQ(itemsInWindow(grid), kLast);
}

TEST_F(GridStageTest, TouchesFindTheItemsWhereAScaledParentDrawsThem) {
    // Doubled by its parent: the window is (50, 0) - (250, 600), item 1 covers (50, 400) - (250, 600).
    engine::Node* parent = engine::Node::create();
    parent->setScale(2.f);
    scene->addChild(parent);
    GridView* grid = makeGrid();
    grid->setPosition(75, 150);
    parent->addChild(grid);
    std::vector<long> clicks;
    grid->setOnItemClick([&](GridView*, long index) { clicks.push_back(index); });
    frame();
    for (const Vec2& at : {Vec2(230, 580), Vec2(70, 410), Vec2(240, 250), Vec2(60, 10)}) {
        input.touchBegan(1, at);
        input.touchEnded(1, at);
        frame();
    }
    EXPECT_EQ(clicks, (std::vector<long>{1, 1, 2, 3}));
}

TEST_F(GridStageTest, ReleaseAfterTheItemsChangedMidDragSpringsToTheNewEnds) {
    // Dragged up past the far end, then the category changes under the finger to two items: the
    // release springs back to where the two items show, not to the old far end.
    GridView* grid = makeGrid();
    grid->setInertiaEnabled(false);
    scene->addChild(grid);
    grid->setContentOffset(grid->getMaxOffset());
    frame();
    input.touchBegan(1, Vec2(150, 200));
    input.touchMoved(1, Vec2(150, 260));
    frame();
    EXPECT_FLOAT_EQ(grid->getContainer()->getPositionY(), 760.f);
    while (grid->getItems().size() > 2) grid->removeItem(grid->getItems().back());
    input.touchEnded(1, Vec2(150, 260));
    wait(0.5f);
    EXPECT_FLOAT_EQ(grid->getContainer()->getPositionY(), 300.f);
    EXPECT_EQ(itemsInWindow(grid), (std::vector<long>{1, 2}));
}
