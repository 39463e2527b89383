// A tool's hit order and its coverage grid.
#include <functional>

#include "ToolFixture.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/Touch.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

// Drives tools directly, without a scene's own touch dispatch: touchAt makes the touch to hand to
// toolTouchBegin, and child adds a plain node at a chosen z order, since z order decides which
// node is asked first.
class ToolTest : public ToolFixture {
protected:
    // A touch resting at a world point.
    static engine::RefPtr<engine::Touch> touchAt(Vec2 p) {
        engine::RefPtr<engine::Touch> t(new engine::Touch(), engine::AdoptRef{});
        t->setTouchInfo(1, p);
        return t;
    }
    // The child keeps its default position at the tool's lower-left corner, (80, 80) in the world
    // for a tool at (100, 100). The default 40 x 40 therefore covers the tool's own box, while the
    // cases that touch (110, 150) need 120 x 120 to reach 70 above that corner.
    static engine::Node* child(Tool* tool, int z, Size size = Size(40, 40)) {
        engine::Node* n = engine::Node::create();
        n->setContentSize(size);
        n->setLocalZOrder(z);
        tool->addSlefChild(n, true);
        return n;
    }
};

// Creation and its limits: sizes and layering of the three sprites, which of them shows at first,
// what a missing image does, and how tag and configuration data behave on empty or repeated input.
TEST_F(ToolTest, BuildsThreeSpritesFromItsImages) {
    Tool* t = Tool::create("n.png", "s.png", "u.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), Size(40, 40));
    EXPECT_EQ(t->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The orders 10, 20 and 30 are also the borders between the bands of children in HitOrder, so
    // moving a sprite changes which children can be hit.
    EXPECT_EQ(t->getNormalSprite()->getLocalZOrder(), 10);
    EXPECT_EQ(t->getSelectSprite()->getLocalZOrder(), 20);
    EXPECT_EQ(t->getUseSprite()->getLocalZOrder(), 30);
    EXPECT_TRUE(t->getNormalSprite()->isVisible());
    EXPECT_FALSE(t->getSelectSprite()->isVisible());
    EXPECT_FALSE(t->getUseSprite()->isVisible());
    // The centre of the 40 x 40 tool, in the tool's own space.
    EXPECT_EQ(t->getUseSprite()->getPosition(), Vec2(20, 20));
    EXPECT_EQ(t->getUseSprite()->getContentSize(), Size(20, 60));

    // The normal image is required: without it create logs an error and gives null. The other two
    // may be empty.
    EXPECT_EQ(Tool::create("", "s.png", "u.png"), nullptr);
    EXPECT_TRUE(engine::log::capturedContains("normal image shold not be nullptr!"));

    Tool* bare = Tool::create("n.png", "", "");  // empty select and use: empty sprites
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getUseSprite()->getContentSize(), Size(0, 0));
    // An empty tag is replaced by "tag".
    bare->setToolTag("");
    EXPECT_EQ(bare->getToolTag(), "tag");
    EXPECT_EQ(bare->getConfigData("missing"), "");
    bare->insertConfigData("locked", "1");
    // A second insert under the same key overwrites the first.
    bare->insertConfigData("locked", "0");
    EXPECT_EQ(bare->getConfigData("locked"), "0");
    EXPECT_TRUE(bare->isContainConfigData("locked"));
}

// Drag, response and action point are fractions of the use image, which is 20 x 60 here. The drag
// point is the image's anchor, and the other two are placed relative to it.
TEST_F(ToolTest, PointsSitOnTheUseImage) {
    Tool* t = makeTool("brush", Vec2(100, 100), false);
    t->setDragPoint(Vec2(0.5f, 0.f));  // the finger holds the bottom middle
    t->setResponsePoint(Vec2(0.5f, 1.f));  // it acts at the top middle
    t->setActionPoint(Vec2(0.f, 1.f));
    EXPECT_EQ(t->getUseSprite()->getAnchorPoint(), Vec2(0.5f, 0.f));
    // Response minus drag, times the image size: x is (0.5 - 0.5) * 20 = 0, y is (1 - 0) * 60 =
    // 60.
    EXPECT_EQ(t->getResponseOffset(), Vec2(0, 60));
    // Use sprite at the tool's centre (100, 100 in the world).
    EXPECT_EQ(t->getReponsePos(), Vec2(100, 160));
    // x is 100 + (0 - 0.5) * 20 = 90, y is 100 + (1 - 0) * 60 = 160.
    EXPECT_EQ(t->getActionPos(), Vec2(90, 160));
    t->moveUseToTouchPos(false);  // no touch yet: nothing moves
    EXPECT_EQ(t->getUseSprite()->getPosition(), Vec2(20, 20));
}

// Walks the order in which a touch is offered: children from 0, the normal sprite at 10, children
// from 11, the select sprite at 20, children up to 29, the use sprite at 30, then children from 31
// to 999. A child at -1, 10, 30 or 1000 is never hit. A match ends the search.
TEST_F(ToolTest, HitOrder) {
    // The tool at (100, 100): its 40 x 40 sprites cover (80..120, 80..120) of the world; the
    // 20 x 60 use sprite, anchored at its bottom-left, covers (100..120, 100..160).
    struct Case {
        const char* name;
        std::function<engine::Node*(Tool*)> arrange;  // gives the node expected to be hit (null: none)
        Vec2 at;
    };
    // The point (85, 85) lies in the normal and select sprites but outside the use sprite. (110,
    // 150) lies in the use sprite alone, since the other two end at 120. So a case can aim at one
    // sprite without the others getting in the way.
    const Case cases[] = {
        {"normal sprite", [](Tool* t) { return t->getNormalSprite(); }, Vec2(85, 85)},
        {"outside", [](Tool*) -> engine::Node* { return nullptr; }, Vec2(10, 10)},
        {"child at -1 never", [](Tool* t) { child(t, -1); return t->getNormalSprite(); }, Vec2(85, 85)},
        {"child at 0 before the normal sprite", [](Tool* t) { return child(t, 0); }, Vec2(85, 85)},
        {"child at 10 never", [](Tool* t) { child(t, 10); return t->getNormalSprite(); }, Vec2(85, 85)},
        {"child at 11 before the select sprite",
         [](Tool* t) {
             // The normal sprite has a lower order and covers the same point, so it must be hidden
             // or it would take the hit first.
             t->getNormalSprite()->setVisible(false);
             t->getSelectSprite()->setVisible(true);
             return child(t, 11);
         },
         Vec2(85, 85)},
        {"select sprite",
         [](Tool* t) {
             t->getNormalSprite()->setVisible(false);
             t->getSelectSprite()->setVisible(true);
             return t->getSelectSprite();
         },
         Vec2(85, 85)},
        {"child at 29 before the use sprite",
         [](Tool* t) {
             // The use sprite is hidden after creation and hidden nodes are skipped, so it has to
             // be shown for the child at 29 to have a rival.
             t->getUseSprite()->setVisible(true);
             return child(t, 29, Size(120, 120));
         },
         Vec2(110, 150)},
        {"child at 30 never",
         [](Tool* t) {
             t->getUseSprite()->setVisible(true);
             child(t, 30, Size(120, 120));
             return t->getUseSprite();
         },
         Vec2(110, 150)},
        {"use sprite", [](Tool* t) { t->getUseSprite()->setVisible(true); return t->getUseSprite(); }, Vec2(110, 150)},
        {"hidden use sprite", [](Tool*) -> engine::Node* { return nullptr; }, Vec2(110, 150)},
        {"active tool's use sprite falls through to 31",
         [this](Tool* t) {
             t->getUseSprite()->setVisible(true);
             // For the active tool the use sprite is passed over, and the search goes on to the
             // children above it.
             manager->enterActive(t);
             return child(t, 31, Size(120, 120));
         },
         Vec2(110, 150)},
        {"active tool's use sprite alone: no hit",
         [this](Tool* t) -> engine::Node* {
             t->getUseSprite()->setVisible(true);
             manager->enterActive(t);
             return nullptr;
         },
         Vec2(110, 150)},
        {"child at 999", [](Tool* t) { return child(t, 999, Size(120, 120)); }, Vec2(110, 150)},
        {"child at 1000 never", [](Tool* t) -> engine::Node* { child(t, 1000, Size(120, 120)); return nullptr; },
         Vec2(110, 150)},
        {"a scaled tool is hit within its unscaled size",
         [](Tool* t) -> engine::Node* {
             t->setScale(2.f);  // draws over (60..140); the hit area stays 40 x 40 from (60, 60)
             return nullptr;
         },
         Vec2(130, 130)},
        {"hidden child", [](Tool* t) { child(t, 5)->setVisible(false); return t->getNormalSprite(); }, Vec2(85, 85)},
        {"hidden ancestor",
         [](Tool* t) -> engine::Node* {
             t->getParent()->setVisible(false);
             return nullptr;
         },
         Vec2(85, 85)},
        {"disabled", [](Tool* t) -> engine::Node* { t->setEnable(false); return nullptr; }, Vec2(85, 85)},
        {"locked", [](Tool* t) -> engine::Node* { t->setActionLock(true); return nullptr; }, Vec2(85, 85)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A holder of its own per case, since one case hides the tool's parent. Removing it at the
        // end takes the tool and its children along.
        engine::Node* holder = engine::Node::create();
        scene->addChild(holder);
        Tool* t = makeTool("brush", Vec2(100, 100), false, holder);
        engine::Node* expected = c.arrange(t);
        auto touch = touchAt(c.at);
        // The return value and the recorded node must agree: true with a node, false with none.
        // After a miss the touch is not kept either.
        EXPECT_EQ(t->toolTouchBegin(touch.get(), nullptr), expected != nullptr);
        EXPECT_EQ(t->getHitNode(), expected);
        if (!expected) {
            EXPECT_EQ(t->getCurrentTouch(), nullptr);
        }
        // Ends the touch after a miss as well; the hit node must be null in both cases.
        t->toolTouchEnd(touch.get(), nullptr);
        EXPECT_EQ(t->getHitNode(), nullptr);
        // The manager outlives the case, so a tool made active in it must be let go before the
        // next one.
        manager->exitActive();
        holder->removeFromParent();
    }
}

// The rectangle is split into 10 x 10 cells, each worth 0.01. precentMove marks the cell under the
// response point and, if it is new, reports the covered share. The steps are played in order on a
// new tool, and both the reports and the final count are compared.
TEST_F(ToolTest, CoverageGrid) {
    // A 100 x 50 rectangle at (200, 300): cells of 10 x 5. The response point is put at world
    // points by moving the use sprite (anchor and response point both at its bottom-left).
    struct Step {
        enum Kind { Visit, End, Rect, Count } kind;
        Vec2 at;  // Visit: the point; Rect: origin, with size below
        engine::Size size;
        int count = 0;
    };
    struct Case {
        const char* name;
        bool setRect;
        std::vector<Step> steps;
        std::vector<float> reports;
        int finalCount;
    };
    using S = Step;
    auto visit = [](float x, float y) { return S{S::Visit, Vec2(x, y), Size(), 0}; };
    const S end{S::End, Vec2(), Size(), 0};
    auto count = [](int n) { return S{S::Count, Vec2(), Size(), n}; };
    auto rect = [](Vec2 o, Size s) { return S{S::Rect, o, s, 0}; };
    // Ten neighbours in the bottom row, x from 201 to 291 in steps of one cell width.
    std::vector<Step> tenCells;
    for (int i = 0; i < 10; ++i) tenCells.push_back(visit(201.f + 10.f * static_cast<float>(i), 301));
    // Ending clears both the marks and the count, so the same cell reports 0.01 twice. Setting a
    // new rectangle keeps the count: 7 set beforehand and one visit report 0.08. On the edges,
    // (300, 300) is put in the last column, which starts at 290, so (290, 300) adds nothing. The
    // report stops at 1 while the count itself goes on to 101.
    const Case cases[] = {
        {"a cell counts once", true, {visit(201, 301), visit(205, 303), visit(211, 301)}, {0.01f, 0.02f}, 2},
        {"the tenth cell reports 0.1", true, tenCells,
         {0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.06f, 0.07f, 0.08f, 0.09f, 0.1f}, 10},
        {"after the end a visited cell counts again", true, {visit(201, 301), end, visit(201, 301)},
         {0.01f, 0.01f}, 1},
        {"a new rectangle keeps the count", true,
         {count(7), rect(Vec2(200, 300), Size(100, 50)), visit(201, 301)}, {0.08f}, 8},
        {"edges inside; the right edge in the last column", true,
         {visit(200, 300), visit(300, 300), visit(290, 300)}, {0.01f, 0.02f}, 2},
        {"the top edge counts nothing", true, {visit(250, 350)}, {}, 0},
        {"outside", true, {visit(199, 301), visit(301, 301), visit(250, 299), visit(250, 351)}, {}, 0},
        {"an empty rectangle counts nothing", true,
         {rect(Vec2(200, 300), Size(0, 0)), visit(200, 300), rect(Vec2(200, 300), Size(100, 0)),
          visit(200, 300)},
         {}, 0},
        {"no rectangle, no count", false, {visit(0, 0), visit(201, 301)}, {}, 0},
        {"never more than the whole", true, {count(100), visit(201, 301)}, {1.f}, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tool* t = makeTool("sponge", Vec2(0, 0), false);
        // With both points at zero the response point is the use sprite's position, so moving the
        // sprite puts it exactly where a step wants it.
        t->setDragPoint(Vec2::ZERO);
        t->setResponsePoint(Vec2::ZERO);
        t->setPrecentEnable(true);
        std::vector<float> reports;
        t->setPrecentDelegate([&reports](Tool*, float f) { reports.push_back(f); });
        if (c.setRect) t->setPrecentRect(Rect(200, 300, 100, 50));
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case S::Visit:
                    // The sprite's position is in the tool's space, so the world point has to be
                    // converted first.
                    t->getUseSprite()->setPosition(t->convertToNodeSpace(s.at));
                    // Checks the set-up itself: a point that landed elsewhere would make the
                    // reports meaningless.
                    ASSERT_EQ(t->getReponsePos(), s.at);
                    t->precentMove();
                    break;
                case S::End: t->precentEnd(); break;
                case S::Rect: t->setPrecentRect(Rect(s.at, s.size)); break;
                case S::Count: t->setPrecentCount(s.count); break;
            }
        }
        // Must stop the test on a mismatch, because the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(reports.size(), c.reports.size());
        for (size_t i = 0; i < reports.size(); ++i) EXPECT_FLOAT_EQ(reports[i], c.reports[i]) << "report " << i;
        EXPECT_EQ(t->getPrecentCount(), c.finalCount);
        t->removeFromParent();
    }
}

// A tool is locked while its use sprite is still moving. No frame runs in between, so the
// one-second move is certain to be unfinished when stopToolAction has to end it and unlock the
// tool.
TEST_F(ToolTest, StopToolActionReleasesTheLock) {
    Tool* t = makeTool("comb", Vec2(100, 100), false);
    t->setActionLock(true);
    t->getUseSprite()->runAction(engine::MoveTo::create(1.f, Vec2(0, 0)));
    t->stopToolAction();
    EXPECT_FALSE(t->isActionLock());
    EXPECT_EQ(t->getUseSprite()->getNumberOfRunningActions(), 0u);
}
