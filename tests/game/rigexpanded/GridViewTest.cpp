// The item grid: layout, touch scripts turned into adapter notifications and clicks, and the
// scrolling physics on stepped frames.
#include <cmath>
#include <variant>

#include "GridFixture.h"

using engine::Size;
using engine::Vec2;

namespace {

// One row of the layout table: the grid's settings, then what the finished layout must report.
// positions[i] belongs to items[i], so both lists need the same length.
struct LayoutCase {
    const char* name;
    GridView::Direction direction;
    int count;
    GridView::LayoutType type;
    float left, right, hSpace, vSpace;
    Size view;
    std::vector<Size> items;
    Size content;
    // The limits of the container's offset. A vertical grid gives content height and view height,
    // 320 and 300 in the first case; a horizontal one gives 0 and view width minus content width,
    // 100 - 118 = -18 in the fourth.
    float upper, lower;
    std::vector<Vec2> positions;  // item centres in the container
};

}  // namespace

class GridViewTest : public GridFixture {};

TEST_F(GridViewTest, LaysItemsOutInRowsAndColumns) {
    // Items hang from the top of their row. With two columns the row heights 60, 30 and 40 plus
    // two gaps of 10 make 150, and item 2 has its centre at x 40 + 5 + 15 = 60, y 150 - 30 = 120.
    // From the right, item 1 has x 300 - 35 - 40 = 225, since content of 295 is widened to the
    // view's 300.
    const LayoutCase cases[] = {
        {"one column with row spacing", GridView::VERTICAL, 1, GridView::LEFT_TO_RIGHT, 0, 0, 0, 10, Size(100, 300),
         {Size(80, 100), Size(80, 100), Size(80, 100)}, Size(100, 320), 320, 300,
         {Vec2(40, 270), Vec2(40, 160), Vec2(40, 50)}},
        // Five items in two columns: three rows, each as tall as its tallest item; the last
        // row holds one item at the left.
        {"two columns of mixed sizes", GridView::VERTICAL, 2, GridView::LEFT_TO_RIGHT, 0, 0, 5, 10, Size(100, 100),
         {Size(40, 50), Size(30, 60), Size(40, 20), Size(20, 30), Size(50, 40)}, Size(100, 150), 150, 100,
         {Vec2(20, 125), Vec2(60, 120), Vec2(20, 70), Vec2(55, 65), Vec2(25, 20)}},
        {"one row from the right", GridView::HORIZONTAL, 1, GridView::RIGHT_TO_LEFT, 0, 35, 10, 0, Size(300, 100),
         {Size(80, 80), Size(80, 80), Size(80, 80)}, Size(300, 100), 0, 0,
         {Vec2(225, 60), Vec2(135, 60), Vec2(45, 60)}},
        {"two rows stacking by height", GridView::HORIZONTAL, 2, GridView::LEFT_TO_RIGHT, 18, 0, 10, 4, Size(100, 100),
         {Size(40, 30), Size(60, 50), Size(30, 30)}, Size(118, 100), 0, -18,
         {Vec2(38, 85), Vec2(48, 41), Vec2(103, 85)}},
        {"no items: the view's size", GridView::VERTICAL, 1, GridView::LEFT_TO_RIGHT, 0, 0, 0, 10, Size(100, 300), {},
         Size(100, 300), 300, 300, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridView* grid = GridView::create(c.view);
        grid->setDirection(c.direction, c.count);
        grid->setItemLayoutType(c.type);
        grid->setMarginLeft(c.left);
        grid->setMarginRight(c.right);
        grid->setHSpace(c.hSpace);
        grid->setVSpace(c.vSpace);
        for (const Size& s : c.items) {
            engine::Node* n = engine::Node::create();
            n->setContentSize(s);
            grid->addGridChild(n);
        }
        scene->addChild(grid);
        frame();
        EXPECT_EQ(grid->getContainer()->getContentSize(), c.content);
        EXPECT_FLOAT_EQ(grid->getUpperOffsetLimit(), c.upper);
        EXPECT_FLOAT_EQ(grid->getLowerOffsetLimit(), c.lower);
        // An assert, because the loop below would read through null nodes if the grid held fewer
        // items than expected.
        ASSERT_EQ(grid->getItems().size(), c.positions.size());
        for (size_t i = 0; i < c.positions.size(); ++i) {
            EXPECT_EQ(grid->getItemNode(long(i) + 1)->getPosition(), c.positions[i]) << "item " << i + 1;
            EXPECT_EQ(grid->getItemNode(long(i) + 1)->getAnchorPoint(), Vec2(0.5f, 0.5f));
        }
        grid->removeFromParent();
    }
}

TEST_F(GridViewTest, ItemListEdges) {
    GridView* grid = GridView::create(Size(100, 100));
    engine::Vector<engine::Node*> nodes = cells(3, 10, 10);
    grid->addGridChildren(nodes);
    grid->addGridChild(nodes.at(1));  // already an item
    EXPECT_EQ(grid->getItems().size(), 3u);
    // Indexes run from 1 to the item count; 0 and 4 lie just outside and give null.
    EXPECT_EQ(grid->getItemNode(0), nullptr);
    EXPECT_EQ(grid->getItemNode(4), nullptr);
    EXPECT_EQ(grid->getItemNode(2), nodes.at(1));
    engine::Node* stranger = engine::Node::create();
    scene->addChild(stranger);
    grid->removeItem(stranger);  // not an item: stays where it is
    EXPECT_EQ(stranger->getParent(), scene);
    // The later items move down one place, so the node that was item 2 answers to index 1 below.
    grid->removeItem(nodes.at(0));
    EXPECT_EQ(grid->getItems().size(), 2u);
    EXPECT_EQ(nodes.at(0)->getParent(), nullptr);
    EXPECT_EQ(grid->getItemNode(1), nodes.at(1));
}

// --- touches -------------------------------------------------------------------------------

namespace {

// The steps are separate plain types, so that a script can be a braced list and run() can tell
// them apart. Here id names the finger, and x and y are world coordinates.
struct Down {
    int id;
    float x, y;
};
struct Move {
    int id;
    float x, y;
};
struct Up {
    int id;
    float x, y;
};
struct Cancel {
    int id;
    float x, y;
};
struct Wait {
    float seconds;
};
// Hides the panel and not the grid itself, so the grid has to respect a parent's visibility when a
// touch begins.
struct HideParent {};
struct ReplaceItems {};
using Step = std::variant<Down, Move, Up, Cancel, Wait, HideParent, ReplaceItems>;

// log holds the adapter's notifications in order, clicks the 1-based indexes given to the click
// callback. They are compared separately because a long press logs "up 1" but makes no click.
struct TouchCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> log;
    std::vector<long> clicks;
};

}  // namespace

// A vertical grid whose window is (100, 100) - (200, 400) in the world, five items of 100 x 100:
// item 1 under y 300 ... 400, item 2 under 200 ... 300, item 3 under 100 ... 200.
class GridTouchTest : public GridFixture {
protected:
    // The position is the grid's centre, so 150 and 250 give the window described above. Five
    // items make the content 500 high, and the container's y starts at 300, with item 1 at the
    // top, and may go up to 500.
    void build() {
        panel = engine::Node::create();
        scene->addChild(panel);
        grid = GridView::create(Size(100, 300));
        grid->setDirection(GridView::VERTICAL, 1);
        grid->setPosition(150, 250);
        panel->addChild(grid);
        adapter = RecordingAdapter::create(grid, &log);
        adapter->setDatas(cells(5, 100, 100));
        grid->setOnItemClick([this](GridView* g, long index) {
            EXPECT_EQ(g, grid);
            clicks.push_back(index);
        });
        frame();
        // Filling the adapter logs entries of its own; clearing after the frame leaves only what
        // the test's steps cause.
        log.clear();
    }
    // A Step holds one alternative, so one branch runs. The closing frame follows a Wait too, so a
    // press lasts slightly longer than the script's seconds.
    void run(const Step& step) {
        if (auto* d = std::get_if<Down>(&step)) input.touchBegan(d->id, Vec2(d->x, d->y));
        if (auto* m = std::get_if<Move>(&step)) input.touchMoved(m->id, Vec2(m->x, m->y));
        if (auto* u = std::get_if<Up>(&step)) input.touchEnded(u->id, Vec2(u->x, u->y));
        if (auto* c = std::get_if<Cancel>(&step)) input.touchCancelled(c->id, Vec2(c->x, c->y));
        if (auto* w = std::get_if<Wait>(&step)) wait(w->seconds);
        if (std::holds_alternative<HideParent>(step)) panel->setVisible(false);
        if (std::holds_alternative<ReplaceItems>(step)) adapter->setDatas(cells(2, 100, 100));
        frame();
    }

    engine::Node* panel = nullptr;
    GridView* grid = nullptr;
    RecordingAdapter* adapter = nullptr;
    std::vector<std::string> log;
    std::vector<long> clicks;
};

TEST_F(GridTouchTest, TouchScriptsBecomePressesAndClicks) {
    // Travel is the sum of the moves, not the distance from the start: 5 + 5 = 10 keeps the tap, 5
    // + 6 = 11 cancels it, and 6 up and 6 down make 12, a drag although the finger ends where it
    // began. Replacing the items ends the press silently, with no up, cancel, long press or click.
    const TouchCase cases[] = {
        {"tap", {Down{1, 150, 350}, Move{1, 150, 355}, Up{1, 150, 355}}, {"down 1", "up 1"}, {1}},
        {"tap on the third item", {Down{1, 150, 150}, Up{1, 150, 150}}, {"down 3", "up 3"}, {3}},
        {"10 points of travel is still a tap", {Down{1, 150, 350}, Move{1, 150, 355}, Move{1, 150, 360}, Up{1, 150, 360}},
         {"down 1", "up 1"}, {1}},
        {"11 points is a drag", {Down{1, 150, 350}, Move{1, 150, 355}, Move{1, 150, 361}, Up{1, 150, 361}},
         {"down 1", "cancel 1"}, {}},
        {"travel counts both ways", {Down{1, 150, 350}, Move{1, 150, 356}, Move{1, 150, 350}, Up{1, 150, 350}},
         {"down 1", "cancel 1"}, {}},
        {"long press", {Down{1, 150, 350}, Wait{0.5f}, Up{1, 150, 350}}, {"down 1", "long 1", "up 1"}, {}},
        {"a shorter hold is a tap", {Down{1, 150, 350}, Wait{0.45f}, Up{1, 150, 350}}, {"down 1", "up 1"}, {1}},
        {"cancelled", {Down{1, 150, 350}, Cancel{1, 150, 350}}, {"down 1", "cancel 1"}, {}},
        {"outside the window", {Down{1, 50, 350}, Up{1, 50, 350}, Down{2, 150, 50}, Up{2, 150, 50}}, {}, {}},
        {"in a hidden panel", {HideParent{}, Down{1, 150, 350}, Up{1, 150, 350}}, {}, {}},
        {"items replaced during a press", {Down{1, 150, 350}, ReplaceItems{}, Wait{0.6f}, Up{1, 150, 350}},
         {"down 1", "view 1", "view 2"}, {}},
        {"a second finger is ignored",
         {Down{1, 150, 350}, Down{2, 150, 150}, Up{2, 150, 150}, Up{1, 150, 350}}, {"down 1", "up 1"}, {1}},
        {"the next touch after a release", {Down{1, 150, 350}, Up{1, 150, 350}, Down{2, 150, 250}, Up{2, 150, 250}},
         {"down 1", "up 1", "down 2", "up 2"}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // build() empties only the log, so the clicks of the previous case have to go here.
        clicks.clear();
        build();
        for (const Step& s : c.steps) run(s);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(grid->getTouchedItem(), nullptr);
        for (engine::Node* item : grid->getItems()) EXPECT_EQ(item->getOpacity(), 255);
        panel->removeFromParent();
    }
}

TEST_F(GridTouchTest, PressedItemLooksPressed) {
    build();
    // No frame is stepped between the touch and the check, so the pressed look has to be set and
    // undone inside the touch calls.
    input.touchBegan(1, Vec2(150, 250));
    EXPECT_EQ(grid->getItemNode(2)->getOpacity(), Adapter::kPressedOpacity);
    EXPECT_EQ(grid->getItemNode(1)->getOpacity(), 255);
    input.touchEnded(1, Vec2(150, 250));
    EXPECT_EQ(grid->getItemNode(2)->getOpacity(), 255);
}

TEST_F(GridTouchTest, GridOutlivesAClickThatRemovesIt) {
    build();
    // The callback swaps the items and drops the grid while touchEnded is still running, so the
    // grid must stay alive until that call returns. Afterwards only clicks is read, because panel
    // and grid may be gone.
    grid->setOnItemClick([this](GridView*, long index) {
        clicks.push_back(index);
        adapter->setDatas(cells(1, 100, 100));
        panel->removeFromParent();  // the grid's last owner
    });
    input.touchBegan(1, Vec2(150, 350));
    input.touchEnded(1, Vec2(150, 350));
    frames(3);
    EXPECT_EQ(clicks, std::vector<long>{1});
}

TEST_F(GridTouchTest, LeavingTheStageMidTouchFreesTheGridForTheNextTouch) {
    build();
    // Without this reference, taking the panel off the scene could free it before it is added
    // again.
    engine::RefPtr<engine::Node> keep(panel);
    input.touchBegan(1, Vec2(150, 350));
    // Leaving the stage has to end touch 1 for the grid. If it still counted as active, touch 2
    // would be ignored as a second finger and item 2 would get no click.
    panel->removeFromParentAndCleanup(false);  // a panel taken off for a while
    frame();
    scene->addChild(panel);
    frame();
    input.touchCancelled(1, Vec2(150, 350));  // never reaches the grid now
    input.touchBegan(2, Vec2(150, 250));
    input.touchEnded(2, Vec2(150, 250));
    EXPECT_EQ(clicks, std::vector<long>{2});
}

TEST_F(GridTouchTest, NewAdapterIsHeldBeforeTheOldOneGoes) {
    build();
    Adapter* current = grid->getAdapter();
    EXPECT_EQ(current->getReferenceCount(), 1u);  // the grid's own
    // The grid holds the only reference, so releasing the old adapter before retaining the new one
    // would destroy the very object being set.
    grid->setAdapter(current);                     // again: must not free it on the way
    EXPECT_EQ(grid->getAdapter(), current);
    EXPECT_EQ(current->getReferenceCount(), 1u);
    engine::RefPtr<Adapter> old(current);
    // create() installs the new adapter on the grid by itself. The old one is held above so that
    // its cleared grid pointer can still be read.
    Adapter* next = Adapter::create(grid);
    EXPECT_EQ(grid->getAdapter(), next);
    EXPECT_EQ(old->getGrid(), nullptr);
    EXPECT_EQ(next->getGrid(), grid);
}

// --- physics ---------------------------------------------------------------------------------

TEST_F(GridTouchTest, FlingSlowsByTenPercentAFrameAndStops) {
    build();
    input.touchBegan(1, Vec2(150, 200));
    input.touchMoved(1, Vec2(150, 220));
    input.touchEnded(1, Vec2(150, 220));
    // The last move, 20 points, becomes the speed per frame, and the container already stands at
    // 300 + 20. The loop repeats the grid's arithmetic, slowing first and moving second: the first
    // frame adds 18 and gives 338.
    float v = 20.f, y = 320.f;
    EXPECT_FLOAT_EQ(grid->getContainer()->getPositionY(), y);
    int steps = 0;
    while (std::fabs(v) > 1.f) {
        v *= 0.9f;
        y += v;
        frame();
        ++steps;
        ASSERT_FLOAT_EQ(grid->getContainer()->getPositionY(), y) << "frame " << steps;
    }
    // After 28 frames the speed is about 1.05, still above 1; the 29th makes it 0.94, which is
    // added before the run ends. The container rests near 491.5, short of the limit of 500, so no
    // spring back follows.
    EXPECT_EQ(steps, 29);
    EXPECT_FALSE(grid->isDecelerating());
    frames(3);
    EXPECT_FLOAT_EQ(grid->getContainer()->getPositionY(), y);
    EXPECT_FALSE(grid->isAutoScrolling());
}

TEST_F(GridTouchTest, DragPastTheEndSpringsBackIn0_3Seconds) {
    build();
    std::vector<GridView::ScrollState> states;
    grid->setScrollCallback([&](GridView::ScrollState s, float) { states.push_back(s); });
    input.touchBegan(1, Vec2(150, 350));
    input.touchMoved(1, Vec2(150, 300));
    input.touchMoved(1, Vec2(150, 290));
    EXPECT_FLOAT_EQ(grid->getContainer()->getPositionY(), 240);  // no limit while dragging
    input.touchEnded(1, Vec2(150, 290));
    float last = grid->getContainer()->getPositionY();
    int framesTaken = 0;
    while (grid->isAutoScrolling() || grid->isDecelerating()) {
        frame();
        ++framesTaken;
        // Ends the loop if the scrolling never stops. 0.3 s is 19.2 frames, so 25 leaves a few to
        // spare.
        ASSERT_LE(framesTaken, 25);
        const float y = grid->getContainer()->getPositionY();
        // The first frame need not move the container yet; from the second on each one must bring
        // it nearer to the limit.
        if (framesTaken > 1) {
            EXPECT_GT(y, last);
        }
        last = y;
    }
    EXPECT_FLOAT_EQ(grid->getContainer()->getPositionY(), 300);  // lands exactly on the limit
    EXPECT_GE(framesTaken, 19);                                  // 0.3 s of 1/64 s frames
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states[0], GridView::DRAG_BEGAN);
    EXPECT_EQ(states[1], GridView::DRAGGING);
    EXPECT_EQ(states[2], GridView::RELEASED);
    EXPECT_EQ(states.back(), GridView::AUTO_SCROLL_ENDED);
}

TEST_F(GridTouchTest, ScrollRequestsStartAFrameOrTwoLaterAndTheLastOneWins) {
    build();
    engine::Layer* c = grid->getContainer();
    grid->scrollToRightAndBottom(0, true);
    grid->scrollToLeftAndTop(0.5f, true);  // replaces the first
    frame();
    frame();
    EXPECT_FLOAT_EQ(c->getPositionY(), 300);
    frame();  // the first request of a grid starts in the third frame: to the far end, then back
    // The container jumps to 500 and covers 200 points in 0.5 s, which is 32 frames of 6.25. This
    // is the first of them, giving 493.75, and the 31 below finish the way.
    EXPECT_FLOAT_EQ(c->getPositionY(), 500 - 400.f / 64);
    frames(31);
    EXPECT_FLOAT_EQ(c->getPositionY(), 300);
    EXPECT_FALSE(grid->isAutoScrolling());

    // With false the scroll starts from where the container stands. 200 points in 0.25 s are 16
    // frames of 12.5, so the first gives 312.5 and the 20 frames below more than cover the other
    // 15.
    grid->scrollToRightAndBottom(0.25f, false);
    frame();
    EXPECT_FLOAT_EQ(c->getPositionY(), 300);
    frame();  // later ones in the second
    EXPECT_FLOAT_EQ(c->getPositionY(), 300 + 800.f / 64);
    frames(20);
    EXPECT_FLOAT_EQ(c->getPositionY(), 500);
    EXPECT_FLOAT_EQ(grid->getContentOffset(), grid->getMaxOffset());
}

TEST_F(GridTouchTest, ZeroTimeScrollMovesAtOnce) {
    build();
    engine::Layer* c = grid->getContainer();
    // A speed computed as distance over a time of 0 would be a division by zero, which the isnan
    // check below would reveal. The waits of 3 and then 2 frames match the start delays of a first
    // and a later request.
    grid->scrollToRightAndBottom(0, false);
    frames(3);
    EXPECT_FLOAT_EQ(c->getPositionY(), 500);
    EXPECT_FALSE(grid->isAutoScrolling());
    grid->scrollToLeftAndTop(0, false);
    frames(2);
    EXPECT_FLOAT_EQ(c->getPositionY(), 300);
    EXPECT_FALSE(std::isnan(grid->getContentOffset()));
}

TEST_F(GridFixture, PageSnappingGoesToTheNearestPage) {
    // Pages lie 200 apart. A drag of -99 is nearer to 0 and falls back, while -100 is exactly
    // halfway and goes on to -200.
    const struct {
        float drag;
        float landsAt;
    } cases[] = {{-120, -200}, {-60, 0}, {-190, -200}, {-150, -200}, {-99, 0}, {-100, -200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drag);
        // Window (100, 100) - (300, 200), six items of 100 x 100 in one row: pages of 200.
        GridView* grid = GridView::create(Size(200, 100));
        grid->setDirection(GridView::HORIZONTAL, 1);
        grid->setPosition(200, 150);
        grid->setPageEnabled(true);
        grid->setInertiaEnabled(false);
        grid->addGridChildren(cells(6, 100, 100));
        scene->addChild(grid);
        frame();
        // Starting near the right edge keeps the longest drag inside the window: 295 - 190 = 105,
        // and the left edge is at 100.
        input.touchBegan(1, Vec2(295, 150));
        input.touchMoved(1, Vec2(295 + c.drag, 150));
        input.touchEnded(1, Vec2(295 + c.drag, 150));
        frames(30);
        EXPECT_FLOAT_EQ(grid->getContainer()->getPositionX(), c.landsAt);
        EXPECT_FALSE(grid->isAutoScrolling());
        grid->removeFromParent();
    }
}
