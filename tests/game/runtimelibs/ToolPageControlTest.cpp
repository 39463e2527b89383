// The tool page bar: pages and dots, and which gestures turn pages and which pull a tool out.
#include <cmath>
#include <functional>

#include "ToolFixture.h"
#include "ToolPageControl.h"
#include "engine/2d/Sprite.h"

using engine::Vec2;

// The bar turns pages and the manager runs the tools, and both write to the same event list, so
// one comparison shows which of them took a gesture.
class ToolPageControlTest : public ToolFixture {
public:
    // A 320 x 100 bar along the bottom of the 320 x 480 screen; two tools a page, standing 10
    // points up: on each page the first is centred at x 80, the second at x 240 (40 x 40 images).
    ToolPageControl* makeBar(int pages) {
        bar = ToolPageControl::create(100);
        bar->setPosition(Vec2(160, 50));
        bar->setMarginBottom(10);
        bar->setPageChaneCallback([](int page) { toolEvents().push_back("page " + std::to_string(page)); });
        scene->addChild(bar, 60);
        for (int p = 0; p < pages; ++p) {
            for (int i = 0; i < 2; ++i) {
                // Tags count on across the pages: page 1, place 0 gives 1 * 2 + 0 + 1 = 3, so
                // "t3". makeTool hangs the tool in the scene, so it must be taken off before the
                // bar can hold it.
                Tool* t = makeTool("t" + std::to_string(p * 2 + i + 1), Vec2::ZERO, false);
                t->removeFromParent();
                bar->addTool(t, p);
                manager->registerTool(t);
            }
        }
        // One frame lets the bar lay itself out before a test measures positions. Events written
        // while building it are then dropped.
        frame();
        toolEvents().clear();
        return bar;
    }
    // Takes the page number from 1, as the bar reports it, while the page list counts from 0. At
    // rest the current page stands at 0 and the next at 320.
    float pageX(int page) const { return bar->getPages().at(size_t(page - 1))->getPositionX(); }
    void down(Vec2 p) { input()->touchBegan(1, p); }
    void move(Vec2 p) { input()->touchMoved(1, p); }
    void up(Vec2 p) { input()->touchEnded(1, p); }
    ToolPageControl* bar = nullptr;
};

namespace {
// The first tool stands from y 10 to 50, so its centre is at 30. kEmpty lies between the two tools
// and above them, so a press there touches only the bar.
const Vec2 kTool1(80, 30);
const Vec2 kEmpty(160, 80);
// A move of about 12 points from the first tool at the given angle above the horizontal.
Vec2 angled(float degrees, float length = 12.f) {
    // 57.29578 is the number of degrees in a radian. For 50 degrees and 12 points the result is
    // about (7.7, 9.2) from the tool's centre.
    float r = degrees / 57.29578f;
    return kTool1 + Vec2(length * std::cos(r), length * std::sin(r));
}
}  // namespace

// In each case the finger is already down on the first tool when play starts. The move that passes
// the drag limit decides between swipe and pull.
TEST_F(ToolPageControlTest, Gestures) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        int pages;
        std::function<void(ToolPageControlTest*)> play;
        V expected;
    };
    // "begin" comes before "RecUse" because these uses start by dragging. The case held for 0.3 s
    // has the two the other way round.
    const V dragged = {"RecLift t1", "down t1", "begin t1", "RecUse t1", "move t1", "drag t1", "up t1",
                       "RecReturn t1", "end t1"};
    const Case cases[] = {
        {"12 points across two pages swipe and turn the page", 2,
         [](ToolPageControlTest* t) {
             t->move(kTool1 + Vec2(12, 0));
             t->move(kTool1 + Vec2(-40, 0));
             // Page 1 is still at 0 after the move to +12, so the finger's way from there counts:
             // -40 - 12 = -52. That is more than a tenth of the width, so the release turns the
             // page.
             EXPECT_FLOAT_EQ(t->pageX(1), -52);
             t->up(kTool1 + Vec2(-40, 0));
         },
         {"RecLift t1", "RecReturn t1", "page 2"}},
        {"50 degrees pulls the tool out", 2,
         [](ToolPageControlTest* t) {
             t->move(angled(50));
             // Once the tool is out, the pages ignore the finger, although this move also goes
             // about 26 points sideways.
             t->move(angled(50, 40));
             EXPECT_FLOAT_EQ(t->pageX(1), 0);
             t->up(angled(50, 40));
         },
         dragged},
        {"45 degrees is a swipe", 2,
         [](ToolPageControlTest* t) {
             // (9, 9) is about 12.7 points long, past the drag limit, at exactly 45 degrees. The
             // tool comes out only at a steeper angle.
             t->move(kTool1 + Vec2(9, 9));
             t->up(kTool1 + Vec2(9, 9));
         },
         {"RecLift t1", "RecReturn t1"}},
        {"on one page every drag pulls the tool out", 1,
         [](ToolPageControlTest* t) {
             t->move(kTool1 + Vec2(12, 0));
             t->move(kTool1 + Vec2(40, 0));
             t->up(kTool1 + Vec2(40, 0));
         },
         dragged},
        {"held 0.3 s, then across: the tool comes out", 2,
         [](ToolPageControlTest* t) {
             // The 21 frames pass the 0.3 s hold, so the use has started before the finger moves
             // and a sideways move can no longer become a swipe.
             t->wait(0.35f);
             t->move(kTool1 + Vec2(12, 0));
             EXPECT_FLOAT_EQ(t->pageX(1), 0);
             t->up(kTool1 + Vec2(12, 0));
         },
         {"RecLift t1", "down t1", "RecUse t1", "begin t1", "move t1", "drag t1", "up t1", "RecReturn t1",
          "end t1"}},
        {"a swipe pulled 30 points up uses the tool again", 2,
         [](ToolPageControlTest* t) {
             // The swipe begins here and sends the tool back, hence the early "RecReturn". At 32
             // points up the press returns to the tool, the next move of 18 points starts the use,
             // and only the last one is written as "move". No second "RecLift" is expected.
             t->move(kTool1 + Vec2(12, 0));
             t->move(kTool1 + Vec2(12, 20));
             t->move(kTool1 + Vec2(12, 32));  // 32 up in all
             t->move(kTool1 + Vec2(12, 50));  // starts by drag
             t->move(kTool1 + Vec2(12, 60));
             t->up(kTool1 + Vec2(12, 60));
             t->wait(0.3f);
             EXPECT_FLOAT_EQ(t->pageX(1), 0);  // settled back
         },
         {"RecLift t1", "RecReturn t1", "down t1", "begin t1", "RecUse t1", "move t1", "drag t1", "up t1",
          "RecReturn t1", "end t1"}},
        {"a swipe pulled down stays a swipe", 2,
         [](ToolPageControlTest* t) {
             t->move(kTool1 + Vec2(12, 0));
             // The finger goes 80 points down, far more than the 30 that bring the tool back when
             // going up, so only the upward way counts.
             t->move(kTool1 + Vec2(12, -40));
             t->move(kTool1 + Vec2(12, -80));
             t->up(kTool1 + Vec2(12, -80));
         },
         {"RecLift t1", "RecReturn t1"}},
        {"a cancel ends the use, no tap", 2,
         [](ToolPageControlTest* t) {
             // Two points stay within the drag limit, so neither swipe nor use has begun when the
             // cancel arrives.
             t->move(kTool1 + Vec2(2, 0));
             t->input()->touchCancelled(1, kTool1 + Vec2(2, 0));
         },
         {"RecLift t1", "up t1", "RecReturn t1", "end t1"}},
        {"a tap", 2, [](ToolPageControlTest* t) { t->up(kTool1); },
         {"RecLift t1", "click t1", "tap t1", "RecClick t1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeBar(c.pages);
        recordCallbacks();
        down(kTool1);
        c.play(this);
        // Lets the page settle, and gives a hold timer that wasn't stopped time to show itself as
        // extra events.
        wait(0.5f);
        EXPECT_EQ(toolEvents(), c.expected);
        EXPECT_FALSE(manager->isToolInScroll());
        toolEvents().clear();
        manager->toolExit(false);
        manager->toolEnterUse();
        // The manager forgets the tools before the bar that holds them goes away. This also
        // detaches it, so it is attached again for the next case.
        manager->clear(true);
        bar->removeFromParent();
        manager->registerManager(scene, 49);
    }
}

TEST_F(ToolPageControlTest, ReleaseTurnsAtATenthOfTheWidth) {
    makeBar(2);
    // An empty part of the bar: the pages follow the finger; exactly W / 10 to the left turns.
    down(kEmpty);
    move(kEmpty + Vec2(-32, 0));
    // On an empty part the pages follow from the first point, with no drag limit to cross: 32
    // points of finger move the page by 32.
    EXPECT_FLOAT_EQ(pageX(1), -32);
    up(kEmpty + Vec2(-32, 0));
    EXPECT_FALSE(manager->isToolInScroll());
    // A page settles within 0.2 s, so 0.3 s is enough.
    wait(0.3f);
    EXPECT_EQ(bar->getCurPageIndex(), 2);
    EXPECT_NEAR(pageX(2), 0, 1e-3);
    // On the last page a further pull settles back without the callback.
    down(kEmpty);
    move(kEmpty + Vec2(-40, 0));
    up(kEmpty + Vec2(-40, 0));
    wait(0.3f);
    EXPECT_EQ(bar->getCurPageIndex(), 2);
    EXPECT_NEAR(pageX(2), 0, 1e-3);
    // Less than a tenth to the right: back where it was.
    down(kEmpty);
    move(kEmpty + Vec2(31, 0));
    up(kEmpty + Vec2(31, 0));
    wait(0.3f);
    EXPECT_EQ(bar->getCurPageIndex(), 2);
    // Of the three releases only the first changed the page, so the callback ran once.
    EXPECT_EQ(toolEvents(), (std::vector<std::string>{"page 2"}));
}

TEST_F(ToolPageControlTest, PagesStopAtTheLimits) {
    makeBar(2);
    down(kEmpty);
    move(kEmpty + Vec2(50, 0));  // the first page does not leave the left edge
    EXPECT_FLOAT_EQ(pageX(1), 0);
    move(kEmpty + Vec2(-1000, 0));  // the last page's right edge stops at the bar's left edge
    // The last page is 320 wide, so its right edge is at 0 when it stands at -320. The first page
    // lies one width further left.
    EXPECT_FLOAT_EQ(pageX(2), -320);
    EXPECT_FLOAT_EQ(pageX(1), -640);
    up(kEmpty + Vec2(-1000, 0));
    wait(0.3f);
    EXPECT_EQ(bar->getCurPageIndex(), 2);
}

TEST_F(ToolPageControlTest, AutoScrollTakesAFifthOfASecond) {
    makeBar(3);
    bar->scrollToPage(3, true);
    // The page callback has run by the time the call returns, before the first frame of the
    // scroll.
    EXPECT_EQ(toolEvents(), (std::vector<std::string>{"page 3"}));
    for (int i = 0; i < 11; ++i) frame();  // 11 of the 12 frames of 0.2 s
    EXPECT_TRUE(bar->isAutoScrolling());
    // Page 3 starts at 640 and moves evenly, so one twelfth of the way is left, about 53.3 points.
    EXPECT_NEAR(pageX(3), 640.f / 12.f, 0.01f);
    // The twelfth frame completes the 0.2 s; one more keeps rounding in the summed frame times
    // from mattering.
    frame();
    frame();
    EXPECT_FALSE(bar->isAutoScrolling());
    EXPECT_NEAR(pageX(3), 0, 1e-3);
    EXPECT_NEAR(pageX(1), -640, 1e-3);
    bar->scrollToPage(4, true);  // out of range: nothing
    bar->scrollToPage(0, true);
    EXPECT_FALSE(bar->isAutoScrolling());
    int done = 0;
    bar->scrollToPage(1, 0.f, [&done](int page) { done = page; });
    // With a duration of 0 the callback runs inside the call, while the position is checked a
    // frame later. With 0.5 s, below, it waits for the end: not yet at 0.4 s, done by 0.6 s.
    EXPECT_EQ(done, 1);
    frame();
    EXPECT_NEAR(pageX(1), 0, 1e-3);
    bar->scrollToPage(2, 0.5f, [&done](int page) { done = page; });
    wait(0.4f);
    EXPECT_EQ(done, 1);
    wait(0.2f);
    EXPECT_EQ(done, 2);
    EXPECT_NEAR(pageX(2), 0, 1e-3);
}

TEST_F(ToolPageControlTest, ToolsByPageAndPosition) {
    makeBar(2);
    EXPECT_EQ(bar->getPageCount(), 2);
    Tool* second = bar->getTool(1, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getToolTag(), "t2");
    EXPECT_EQ(bar->getPageIndexByTool(second), Vec2(1, 2));
    // Two tools share 320 points, so each has 160 and the second is centred at 160 + 80 = 240. The
    // anchor at the bottom middle makes y the 10 point margin.
    EXPECT_EQ(second->getPosition(), Vec2(240, 10));
    EXPECT_EQ(second->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(bar->getTool(2, "t3"), bar->getTool(2, 1));
    EXPECT_EQ(bar->getTool("t4"), bar->getTool(2, 2));
    EXPECT_EQ(bar->getTool(3, 1), nullptr);
    EXPECT_EQ(bar->getTool(1, 3), nullptr);
    // t3 exists, but on page 2; a search by page and tag doesn't look further.
    EXPECT_EQ(bar->getTool(1, "t3"), nullptr);
    Tool* stray = Tool::create("n.png", "", "");
    // Places count from 1, so (0, 0) can't be mistaken for a real one.
    EXPECT_EQ(bar->getPageIndexByTool(stray), Vec2(0, 0));
    // addTool counts pages from 0, unlike the lookups, which count from 1.
    bar->addTool(stray, 5);  // past the last page: one new page
    EXPECT_EQ(bar->getPageCount(), 3);
    EXPECT_EQ(bar->getPageIndexByTool(stray), Vec2(3, 1));
    Tool* first = Tool::create("n.png", "", "");
    bar->addTool(first, -1);  // negative: the first page
    EXPECT_EQ(bar->getPageIndexByTool(first), Vec2(1, 3));
    // This index also counts from 0: 2 * 320 = 640.
    EXPECT_FLOAT_EQ(bar->getPositionXByIndex(2), 640);
    bar->setPage(2);
    frame();
    EXPECT_EQ(bar->getCurPageIndex(), 2);
    EXPECT_FLOAT_EQ(pageX(1), -320);
}

TEST_F(ToolPageControlTest, Dots) {
    makeBar(2);
    bar->setIndicate("n.png", "s.png");  // 40 x 40 dots
    frame();
    ASSERT_EQ(bar->getDots().size(), 2u);
    // Centred: (320 - (2 * 40 + 20)) / 2 + 20 = 130, then 60 further.
    EXPECT_EQ(bar->getDots().at(0)->getPosition(), Vec2(130, 20));
    EXPECT_EQ(bar->getDots().at(1)->getPosition(), Vec2(190, 20));
    EXPECT_EQ(bar->getDots().at(0)->getLocalZOrder(), 100);
    // Each dot carries its highlight as a child with tag 1001; only the current page's is visible.
    auto overlay = [this](size_t i) { return bar->getDots().at(i)->getChildByTag(1001); };
    EXPECT_TRUE(overlay(0)->isVisible());
    EXPECT_FALSE(overlay(1)->isVisible());
    bar->scrollToPage(2, false);
    wait(0.3f);
    EXPECT_FALSE(overlay(0)->isVisible());
    EXPECT_TRUE(overlay(1)->isVisible());

    // A second call replaces the row.
    engine::RefPtr<engine::Sprite> old = bar->getDots().at(0);
    // The old dot is held by a RefPtr, so its parent can still be read after the row is replaced.
    // A missing second image is only logged and the dots are still made; a missing first image,
    // further down, leaves none.
    bar->setIndicate("s.png", "gone.png");
    EXPECT_TRUE(engine::log::capturedContains("not found img:gone.png"));
    EXPECT_EQ(old->getParent(), nullptr);
    ASSERT_EQ(bar->getDots().size(), 2u);
    int dotsInBar = 0;
    // Counts the bar's own children at the dots' order, since old sprites left behind wouldn't
    // show in getDots().
    for (engine::Node* n : bar->getChildren()) dotsInBar += n->getLocalZOrder() == 100;
    EXPECT_EQ(dotsInBar, 2);
    // A page added later gets its dot.
    bar->addTool(Tool::create("n.png", "", ""));
    EXPECT_EQ(bar->getDots().size(), 3u);

    ToolPageControl* plain = ToolPageControl::create(100);
    plain->addTool(Tool::create("n.png", "", ""));
    plain->setIndicate("missing.png", "s.png");
    EXPECT_TRUE(engine::log::capturedContains("not found img:missing.png"));
    EXPECT_TRUE(plain->getDots().empty());
}

TEST_F(ToolPageControlTest, HiddenOrLockedBarsTakeNoTouches) {
    makeBar(2);
    bar->setTouchLock(true);
    down(kEmpty);
    // 50 points would be enough to turn the page if the bar took the touch.
    move(kEmpty + Vec2(-50, 0));
    up(kEmpty + Vec2(-50, 0));
    EXPECT_FLOAT_EQ(pageX(1), 0);
    bar->setTouchLock(false);
    // The scene is hidden, not the bar itself, so the bar has to respect a hidden parent.
    scene->setVisible(false);
    down(kEmpty);
    move(kEmpty + Vec2(-50, 0));
    up(kEmpty + Vec2(-50, 0));
    scene->setVisible(true);
    EXPECT_FLOAT_EQ(pageX(1), 0);
    EXPECT_TRUE(toolEvents().empty());
}
