// The sweepers: which nodes the tool passes over, at most so many a step while it is down, and
// the shower's progress.
#include <functional>

#include "BoneLogicFixture.h"
#include "Logic_2_ext.h"
#include "Logic_3.h"
#include "Logic_4.h"
#include "Logic_VerticallyErase.h"
#include "engine/2d/Sprite.h"

using engine::Vec2;

// Checks the sweeping logics in two ways: the hit test alone, by asking isCrossRect after a
// touch-down and a move, and the timed steps, by waiting while the tool is held down. Nodes are
// handed in with addNode and sit in the logic's results until a step takes them out; they leave
// the scene a little later, once they have shrunk. The waits are chosen so that the checks fall
// between steps, so changing a logic's timing means changing them too.
class SweepLogicsTest : public BoneLogicFixture {
protected:
    void SetUp() override {
        BoneLogicFixture::SetUp();
        picture("u80.png", 80, 10, [](int, int) { return engine::Color4B(0, 0, 255, 255); });
        // The picture's 80 points are the width of the shower's band: 40 to each side of the tool.
        tool->updateUseImg("u80.png");
    }
    // A 20 x 20 centred node in the scene.
    engine::Node* node(Vec2 at, float scale = 1.f) {
        engine::Node* n = engine::Node::create();
        n->setContentSize(engine::Size(20, 20));
        n->setAnchorPoint(Vec2(0.5f, 0.5f));
        n->setPosition(at);
        n->setScale(scale);
        scene->addChild(n);
        return n;
    }
    engine::Vector<engine::Node*> nodes(const std::vector<Vec2>& at) {
        engine::Vector<engine::Node*> list;
        for (const Vec2& p : at) list.pushBack(node(p));
        return list;
    }
};

TEST_F(SweepLogicsTest, WhatTheToolPassesOver) {
    // One row is one gesture and one node. The node's box is 20 points times the scale, centred on
    // its place.
    struct Case {
        const char* logic;
        const char* name;
        Vec2 from, to;  // touch-down, then one move
        Vec2 at;        // the node's centre
        float scale;
        bool crossed;
    };
    // The rows sit close to the limits. For the dryer, a node at (200, 200) covers 190 .. 210 and
    // misses the point 185, but at scale 2 it covers 180 .. 220 and is hit. For the sponge, 208
    // points is the 26th sample: 200 + 208 * cos 80 = 236 and 500 - 208 * sin 80 = 295. For the
    // shower, the band at (400, 600) is x 360 .. 440 and y 300 .. 600 with the edges included, so
    // 359, 299 and 601 fall just outside.
    const Case cases[] = {
        // The dryer: the segment from the previous sweep point to the current one, against the
        // node's box on screen.
        {"Logic_4", "resting on the node", Vec2(100, 100), Vec2(100, 100), Vec2(105, 95), 1.f, true},
        {"Logic_4", "lower left quarter of a centred node", Vec2(100, 100), Vec2(100, 100), Vec2(109, 109), 1.f, true},
        {"Logic_4", "passed between the ends", Vec2(50, 100), Vec2(150, 100), Vec2(100, 105), 1.f, true},
        {"Logic_4", "beside the segment", Vec2(50, 100), Vec2(150, 100), Vec2(100, 130), 1.f, false},
        {"Logic_4", "diagonal through a corner", Vec2(0, 0), Vec2(100, 100), Vec2(60, 40), 1.f, true},
        {"Logic_4", "diagonal past a node", Vec2(0, 0), Vec2(100, 100), Vec2(70, 30), 1.f, false},
        {"Logic_4", "far down the 45 degree line", Vec2(100, 500), Vec2(100, 500), Vec2(50, 450), 1.f, false},
        {"Logic_4", "a scaled node's box", Vec2(185, 185), Vec2(185, 185), Vec2(200, 200), 2.f, true},
        {"Logic_4", "the same node unscaled", Vec2(185, 185), Vec2(185, 185), Vec2(200, 200), 1.f, false},
        // The sponge: two rays from the tool at -135 and -80 degrees, a sample every 8 points.
        {"Logic_2_ext", "on the tool's point", Vec2(200, 500), Vec2(200, 500), Vec2(209, 509), 1.f, true},
        {"Logic_2_ext", "208 points down the -80 degree ray", Vec2(200, 500), Vec2(200, 500), Vec2(236, 295), 1.f, true},
        {"Logic_2_ext", "down the -135 degree ray", Vec2(200, 500), Vec2(200, 500), Vec2(100, 400), 1.f, true},
        {"Logic_2_ext", "close beside, between the rays' samples", Vec2(200, 500), Vec2(200, 500), Vec2(215, 500), 1.f,
         false},
        {"Logic_2_ext", "past the rays' ends", Vec2(200, 500), Vec2(200, 500), Vec2(200 - 240, 500 - 240), 1.f, false},
        {"Logic_2_ext", "follows the move", Vec2(0, 0), Vec2(200, 500), Vec2(236, 295), 1.f, true},
        // The shower: the node's anchor in the 80-wide band 300 deep below the tool at (400, 600).
        {"Logic_VerticallyErase", "band's lower left", Vec2(400, 600), Vec2(400, 600), Vec2(360, 300), 1.f, true},
        {"Logic_VerticallyErase", "band's upper right", Vec2(400, 600), Vec2(400, 600), Vec2(440, 600), 1.f, true},
        {"Logic_VerticallyErase", "left of the band", Vec2(400, 600), Vec2(400, 600), Vec2(359, 450), 1.f, false},
        {"Logic_VerticallyErase", "below the band", Vec2(400, 600), Vec2(400, 600), Vec2(400, 299), 1.f, false},
        {"Logic_VerticallyErase", "above the tool", Vec2(400, 600), Vec2(400, 600), Vec2(400, 601), 1.f, false},
        {"Logic_VerticallyErase", "follows the move", Vec2(100, 100), Vec2(400, 600), Vec2(400, 450), 1.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.logic) + ": " + c.name);
        auto* l = logic<OperateLogic>(c.logic);
        ASSERT_NE(l, nullptr);
        engine::Node* n = node(c.at, c.scale);
        l->touchDown(c.from);
        l->touchMove(c.from, c.to);
        bool crossed = false;
        // The sweep point is read after the move, so it is the current one. A row whose logic
        // matches none of these casts would count as not crossed, so a new kind of logic needs a
        // cast here as well.
        if (auto* dryer = dynamic_cast<Logic_4*>(l)) crossed = dryer->isCrossRect(n, dryer->getSweepPoint());
        if (auto* sponge = dynamic_cast<Logic_2_ext*>(l)) crossed = sponge->isCrossRect(n, sponge->getSweepPoint());
        if (auto* shower = dynamic_cast<Logic_VerticallyErase*>(l)) crossed = shower->isCrossRect(n, shower->getSweepPoint());
        EXPECT_EQ(crossed, c.crossed);
        l->touchEnd(c.to);
    }
}

TEST_F(SweepLogicsTest, TwentyFiveNodesGoInThreeSteps) {
    auto* dryer = logic<Logic_4>("Logic_4");
    std::vector<Vec2> at;
    // Every sixth node, i = 5, 11, 17, 23 and 29, goes to (300, 300), out of the tool's reach.
    // That leaves 25 to sweep.
    for (int i = 0; i < 30; ++i) at.push_back(i % 6 == 5 ? Vec2(300, 300) : Vec2(100, 100));  // 25 under the tool
    engine::Vector<engine::Node*> list = nodes(at);
    dryer->addNode(list);
    dryer->addNode(list);  // nothing twice
    ASSERT_EQ(dryer->getLogicResults().size(), 30u);
    const size_t inScene = scene->getChildrenCount();

    dryer->touchDown(Vec2(100, 100));
    // Pressing alone takes nothing: after 0.25 s all 30 are still held.
    wait(0.25f);
    EXPECT_EQ(dryer->getLogicResults().size(), 30u);
    // A step takes at most ten: 30, 20, 10, and then only five more, as the other five are not
    // under the tool. The checks come at 0.55, 0.85 and 1.15 s after the press.
    for (size_t left : {20u, 10u, 5u}) {
        wait(0.3f);
        EXPECT_EQ(dryer->getLogicResults().size(), left);
    }
    // A node leaves the results first and the scene only when it has finished shrinking, so the
    // children are counted after one more wait.
    wait(0.35f);
    EXPECT_EQ(scene->getChildrenCount(), inScene - 25);  // shrunk and gone
    for (engine::Node* n : dryer->getLogicResults()) EXPECT_EQ(n->getPosition(), Vec2(300, 300));

    dryer->touchEnd(Vec2(100, 100));
    dryer->touchMove(Vec2(100, 100), Vec2(300, 300));  // not down: no step
    // Longer than two of the waits above that each saw a step, so a timer still running would
    // show.
    wait(0.65f);
    EXPECT_EQ(dryer->getLogicResults().size(), 5u);
    // Unlike the base logic, this one gives up its results here, and the nodes go as well: the
    // five left over bring the scene to 30 fewer.
    dryer->clearResults();
    EXPECT_TRUE(dryer->getLogicResults().empty());
    wait(0.35f);
    EXPECT_EQ(scene->getChildrenCount(), inScene - 30);
}

TEST_F(SweepLogicsTest, TheShowerFinishesBelowFortyPercentOfTheLastHandIn) {
    auto* shower = logic<Logic_VerticallyErase>("Logic_VerticallyErase");
    EXPECT_FALSE(shower->isLogicFinished());  // nothing handed in
    // Six under the tool at (100, 400), four to the right.
    engine::Vector<engine::Node*> list = nodes({Vec2(100, 390), Vec2(100, 350), Vec2(90, 300), Vec2(110, 250),
                                                Vec2(100, 200), Vec2(120, 150), Vec2(250, 390), Vec2(300, 300),
                                                Vec2(310, 300), Vec2(320, 300)});
    shower->addNode(list);
    EXPECT_EQ(shower->getInitialCount(), 10);
    shower->touchDown(Vec2(100, 400));
    wait(0.31f);
    // The band at (100, 400) is x 60 .. 140 and y 100 .. 400. It holds the first six nodes, and
    // one step takes them all, leaving 4 of 10.
    ASSERT_EQ(shower->getLogicResults().size(), 4u);
    engine::log::clearCaptured();
    EXPECT_FALSE(shower->isLogicFinished());  // 0.4 is not below 0.4
    // The band moves to x 210 .. 290 and reaches the node at 250 but not those from 300 on. Three
    // of ten remain, which is below 0.4.
    shower->touchMove(Vec2(100, 400), Vec2(250, 400));
    wait(0.3f);
    ASSERT_EQ(shower->getLogicResults().size(), 3u);
    // Asking while the work is unfinished logs nothing. The share is written once the answer is
    // yes, as the 0.300000 below shows.
    EXPECT_FALSE(engine::log::capturedContains("0.4"));
    EXPECT_TRUE(shower->isLogicFinished());
    EXPECT_TRUE(engine::log::capturedContains("0.300000"));
    shower->touchEnd(Vec2(250, 400));

    // A new hand-in is what the progress counts from: the three held and two new ones.
    engine::Vector<engine::Node*> again = nodes({Vec2(5, 5), Vec2(6, 6)});
    // The three nodes still held are handed in again with the new ones. They are not stored twice,
    // but they do count towards the new total: 3 + 2 = 5, not 10 + 2.
    for (engine::Node* n : shower->getLogicResults()) again.pushBack(n);
    shower->addNode(again);
    EXPECT_EQ(shower->getInitialCount(), 5);
    EXPECT_EQ(shower->getLogicResults().size(), 5u);
    // All five of five are left, so the logic that had finished is at work again.
    EXPECT_FALSE(shower->isLogicFinished());
}

TEST_F(SweepLogicsTest, ALogicDroppedMidPressGetsNoLaterTimerCall) {
    picture("skin.png", 20, 20, [](int, int) { return engine::Color4B(255, 0, 0, 255); });
    picture("bubble.png", 8, 8, [](int, int) { return engine::Color4B(255, 255, 255, 255); });
    engine::Armature* bust = model("bust", R"({"armatures": [{"name": "bust", "bones": [
      {"name": "face", "displays": [{"image": "skin.png"}]}]}]})", Vec2(160, 240));
    ASSERT_NE(bust, nullptr);
    bean.target = bust;
    bean.boneName = "face";
    bean.targetPath = "bubble.png";
    auto* maker = logic<Logic_3>("Logic_3");
    maker->touchMove(Vec2(160, 240), Vec2(161, 240));  // the gate's timer is pending
    ASSERT_EQ(maker->getLogicResults().size(), 1u);
    auto* dryer = logic<Logic_4>("Logic_4");
    dryer->addNode(nodes({Vec2(100, 100)}));
    // Neither this press nor the shower's gets a touch-up, so both logics are still in their timed
    // steps when they are dropped.
    dryer->touchDown(Vec2(300, 300));
    auto* shower = logic<Logic_VerticallyErase>("Logic_VerticallyErase");
    shower->touchDown(Vec2(300, 300));
    // Lets go of the fixture's hold on the logics while their timers are pending. Each logic has
    // to take its own timers off the scheduler as it goes.
    logics.clear();
    wait(1.f);  // the sanitizer build reports any call into a freed logic
    // There is no value to compare: getting through the wait is the result.
    SUCCEED();
}
