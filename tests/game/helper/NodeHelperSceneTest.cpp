/*
 * Drives NodeHelper against a running scene and checks touches, dragging, the screen lock, text
 * tips, delayed calls and debug overlays. Touches go in through the director's TouchInput and time
 * moves with frame(), so no test waits for a real clock. Callbacks write into local records and
 * counters, which are then compared with the expected sequence. NodeHelper is a singleton, so its
 * debug flag would outlive a test and TearDown has to put it back.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "NodeHelper.h"
#include "engine/2d/Director.h"
#include "engine/text/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/events/TouchInput.h"
#include "engine/base/Log.h"
#include "tests/engine/renderer/GLTestSupport.h"

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using enginetest::colorNear;
using Params = NodeHelper::_EventParams;

namespace {

// A 64 x 64 screen in world units; touches are injected in world coordinates.
class NodeHelperSceneTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        helper = NodeHelper::getInstance();
        scene = runScene();
        engine::log::setEcho(false);
    }
    void TearDown() override {
        engine::log::setEcho(true);
        helper->setDebugEnable(false);
        SceneTest::TearDown();
    }
    engine::TouchInput* input() { return engine::Director::getInstance()->getTouchInput(); }
    // down, move and up share touch id 1, so calls in a row describe one finger.
    void down(Vec2 p) { input()->touchBegan(1, p); }
    void move(Vec2 p) { input()->touchMoved(1, p); }
    void up(Vec2 p) { input()->touchEnded(1, p); }
    void tap(Vec2 p) {
        down(p);
        up(p);
    }
    // A square of the given size centred on the point.
    engine::LayerColor* box(Vec2 centre, float side, engine::Node* parent = nullptr) {
        // The point is passed as the rect's origin but becomes the centre: box({20, 20}, 20) spans
        // 10 to 30 on both axes, measured in the parent's space.
        engine::LayerColor* b = helper->createLayerColor(Rect(centre, Size(side, side)), Color4B(255, 0, 0, 255));
        (parent ? parent : scene)->addChild(b);
        return b;
    }

    NodeHelper* helper = nullptr;
    engine::Scene* scene = nullptr;
};

// Both vectors grow by one entry per event, so equal indexes describe the same event. The callback
// holds a pointer to the record, so no touch may reach the node once the record is gone.
struct Record {
    std::vector<int> phases;
    std::vector<bool> endedInside;
    NodeHelper::NodeTouchCallback callback() {
        return [this](Params e) {
            phases.push_back(e.phase);
            endedInside.push_back(e.isTouchEndedInSide());
        };
    }
};

}  // namespace

TEST_F(NodeHelperSceneTest, PhasesReachTheCallbackOfATouchThatBeganInside) {
    enum Step { Down, Move, Up, Cancel };
    // The phase numbers are 0 began, 1 moved, 2 ended and 3 cancelled. The box covers 10 to 30, so
    // (10, 30) is a corner and still counts as inside. A touch that begins outside stays unheard
    // even after it slides in.
    struct Case {
        const char* what;
        std::vector<std::pair<Step, Vec2>> touch;
        std::vector<int> phases;
        std::vector<bool> endedInside;
    } cases[] = {
        {"inside all along", {{Down, {20, 20}}, {Move, {22, 22}}, {Up, {22, 22}}}, {0, 1, 2}, {false, false, true}},
        {"ends outside", {{Down, {20, 20}}, {Up, {50, 50}}}, {0, 2}, {false, false}},
        {"begins on the edge", {{Down, {10, 30}}, {Up, {10, 30}}}, {0, 2}, {false, true}},
        {"begins outside, slides in", {{Down, {50, 50}}, {Move, {20, 20}}, {Up, {20, 20}}}, {}, {}},
        {"cancelled", {{Down, {20, 20}}, {Cancel, {20, 20}}}, {0, 3}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the box of the previous row, whose callback points to a record that no longer
        // exists.
        scene->removeAllChildren();
        Record rec;
        helper->addNodeEvent(box({20, 20}, 20), rec.callback());
        for (const auto& [step, p] : c.touch) {
            if (step == Down) down(p);
            if (step == Move) move(p);
            if (step == Up) up(p);
            if (step == Cancel) input()->touchCancelled(1, p);
        }
        EXPECT_EQ(rec.phases, c.phases);
        EXPECT_EQ(rec.endedInside, c.endedInside);
    }
}

TEST_F(NodeHelperSceneTest, ClaimingAndSwallowingFollowVisibilityAndTheSwallowFlag) {
    // The first row shows that swallowing does not depend on a callback: the front box takes the
    // touch although nobody listens. In the last row the front box itself is visible, but its
    // hidden parent lets the touch through to the back.
    struct Case {
        const char* what;
        bool parentVisible, swallow, withCallback;
        bool frontHears, backHears;
    } cases[] = {
        {"swallowing without a callback", true, true, false, false, false},
        {"swallowing", true, true, true, true, false},
        {"not swallowing", true, false, true, true, true},
        {"inside an invisible parent", false, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        Record back, front;
        // The back box spans 2 to 62 and the front one 10 to 30, so the tap at (20, 20) hits both.
        // The front one is added later and is asked first.
        helper->addNodeEvent(box({32, 32}, 60), back.callback());
        engine::Node* parent = engine::Node::create();
        parent->setVisible(c.parentVisible);
        scene->addChild(parent);
        helper->addNodeEvent(box({20, 20}, 20, parent), c.withCallback ? front.callback() : nullptr, c.swallow);
        tap({20, 20});
        EXPECT_EQ(!front.phases.empty(), c.frontHears);
        EXPECT_EQ(!back.phases.empty(), c.backHears);
    }
}

TEST_F(NodeHelperSceneTest, DraggingFollowsTheFingerInTheParentsSpace) {
    for (float parentScale : {1.f, 2.f}) {
        SCOPED_TRACE(parentScale);
        scene->removeAllChildren();
        engine::Node* parent = engine::Node::create();
        parent->setScale(parentScale);
        scene->addChild(parent);
        // Under a parent scaled by 2 the local position (5, 5) is (10, 10) in the world. Moving
        // the finger to (30, 20) must then give the local position (15, 10), so a world offset
        // added unconverted would fail.
        engine::LayerColor* node = box({10 / parentScale, 10 / parentScale}, 10, parent);
        Vec2 seenAtMove;
        helper->addNodeMoveEvent(node, [&](Params e) {
            if (e.isTouchMoved()) seenAtMove = node->getPosition();
        });
        down({10, 10});
        move({30, 20});
        EXPECT_EQ(node->convertToWorldSpaceAR(Vec2::ZERO), Vec2(30, 20));  // still under the finger
        EXPECT_EQ(seenAtMove, node->getPosition());  // the callback sees the position after the move
        up({30, 20});
    }
    // Without a callback the node follows all the same.
    scene->removeAllChildren();
    engine::LayerColor* node = box({10, 10}, 10);
    helper->addNodeMoveEvent(node, nullptr);
    down({10, 10});
    move({15, 12});
    EXPECT_EQ(node->getPosition(), Vec2(15, 12));
}

TEST_F(NodeHelperSceneTest, TheScreenLockSwallowsEveryTouchUntilUnlocked) {
    Record rec;
    helper->addNodeEvent(box({32, 32}, 64), rec.callback());
    helper->lockScreen(nullptr);
    helper->lockScreen(scene);
    int locks = 0;
    // Counts the tags instead of looking one up, because a lookup by tag would hide a second lock.
    // Null stands for the running scene, so both lock calls above meet on the same node.
    for (engine::Node* c : scene->getChildren()) locks += c->getTag() == NodeHelper::kLockScreenTag;
    EXPECT_EQ(locks, 1);
    tap({5, 5});
    tap({60, 60});
    EXPECT_TRUE(rec.phases.empty());

    // A lock on another node is not lifted by unlocking the scene.
    engine::Node* other = engine::Node::create();
    scene->addChild(other);
    helper->lockScreen(other);
    helper->unlockScreen(nullptr);
    EXPECT_EQ(scene->getChildByTag(NodeHelper::kLockScreenTag), nullptr);
    EXPECT_NE(other->getChildByTag(NodeHelper::kLockScreenTag), nullptr);
    helper->unlockScreen(other);
    tap({5, 5});
    // One began and one ended: the two taps made under the lock were dropped, not kept for later.
    EXPECT_EQ(rec.phases, (std::vector<int>{0, 2}));
}

TEST_F(NodeHelperSceneTest, OneTextTipAtATimeForTwoSecondsAlsoWhenTheSceneGoesFirst) {
    auto tips = [&] {
        int n = 0;
        // Asks the director for the running scene, since the fixture's scene is replaced halfway
        // through the test.
        for (engine::Node* c : director->getRunningScene()->getChildren())
            n += dynamic_cast<engine::Label*>(c) != nullptr && c->getLocalZOrder() == NodeHelper::kTextTipZOrder;
        return n;
    };
    helper->showTextTip("first", {32, 32}, 12);
    helper->showTextTip("second", {32, 32}, 12);
    EXPECT_EQ(tips(), 1);
    EXPECT_TRUE(helper->isShowingTextTip());
    // At 60 frames a second, two seconds are 120 frames: the tip still shows after 119 and is gone
    // after one more.
    for (int i = 0; i < 119; ++i) frame();
    EXPECT_TRUE(helper->isShowingTextTip());
    frame();
    EXPECT_FALSE(helper->isShowingTextTip());
    EXPECT_EQ(tips(), 0);

    helper->showTextTip("third", {32, 32}, 12);
    EXPECT_EQ(tips(), 1);
    // The scene is replaced before the tip has run: the flag goes with the label.
    director->replaceScene(engine::Scene::create());
    // A single frame is far short of the tip's 120, so it is the end of the scene that clears the
    // flag here, not the timer.
    frame();
    EXPECT_FALSE(helper->isShowingTextTip());
    helper->showTextTip("fourth", {32, 32}, 12);
    EXPECT_EQ(tips(), 1);
}

TEST_F(NodeHelperSceneTest, DelayedCallsRunOnceFromTheFrameUpdateUnlessTheirCarrierGoes) {
    int zero = 0, half = 0, gone = 0;
    const std::string id = helper->delayInvoked(0.f, [&] { ++zero; });
    EXPECT_EQ(zero, 0);  // not during the call
    EXPECT_EQ(id.size(), 36u);
    for (char ch : id) EXPECT_TRUE(ch == '-' || std::isupper(static_cast<unsigned char>(ch))) << id;
    EXPECT_NE(helper->delayInvoked(0.f, nullptr), id);

    helper->delayInvoked(0.5f, [&] { ++half; });
    engine::Node* carrier = engine::Node::create();
    scene->addChild(carrier);
    helper->delayInvoked(0.1f, [&] { ++gone; }, carrier);
    // Counts the carrier and three helper nodes: the zero, the null and the half-second call. The
    // 0.1 s call hangs on the carrier, so it is not a child of the scene and leaves with it.
    const size_t children = scene->getChildrenCount();
    carrier->removeFromParent();
    frame();
    EXPECT_EQ(zero, 1);
    for (int i = 0; i < 28; ++i) frame();
    EXPECT_EQ(half, 0);
    frame();  // 30 frames: 0.5 s
    EXPECT_EQ(half, 1);
    // One more second gives a repeating timer, or the call whose carrier was removed, ample time
    // to show up in the counters.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(half, 1);
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(scene->getChildrenCount(), children - 1 - 3);  // the helper nodes removed themselves
}

TEST_F(NodeHelperSceneTest, DebugOverlaysStayOffUntilEnabled) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(Size(40, 40));
    scene->addChild(node);
    const size_t before = scene->getChildrenCount();
    helper->debugRect(Rect(0, 0, 10, 10), nullptr);
    helper->debugEnter({10, 10}, scene, [] {});
    helper->debugPosition(node, Vec2::ZERO);
    helper->debugScale(node, 0.1f);
    EXPECT_EQ(scene->getChildrenCount(), before);
    EXPECT_EQ(node->getChildrenCount(), 0u);

    helper->setDebugEnable(true);
    helper->debugScale(node, 0.5f);
    // Stops here if the two boxes are missing, as the tap below would then hit nothing.
    ASSERT_EQ(node->getChildrenCount(), 2u);
    // The node is 40 wide, so its centre is at 20 and the right box lies 35 further, at 55. One
    // tap adds the step of 0.5 to the scale of 1.
    tap(node->convertToWorldSpace(Vec2(20 + 35, 20)));  // the right box grows the node
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
}
