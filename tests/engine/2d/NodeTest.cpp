/*
 * Tests how nodes order their children, enter and leave the running state, and map local geometry
 * to world space, mostly without running director frames. Tests call onEnter, onExit and the
 * scheduler's update by hand, and so choose each state change and each bit of time themselves.
 * Lifetimes depend on who holds a reference: a node from create() has one in the autorelease pool
 * until that is cleared, while RefPtr handles and parents add their own. Where callback order
 * matters, probe nodes log it in the fixture's journal.
 */
#include "engine/2d/Node.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CoreProbe.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/RefPtr.h"
#include "tests/support/ExpectAsserts.h"

namespace {

using namespace engine;
using coretest::DirectorFixture;
using coretest::Journal;
using coretest::StepCounter;
using coretest::NodeProbe;
using coretest::SceneProbe;

// Joins the names in stored order, so one-letter names turn the child order into a string such as
// bacd.
std::string names(const Node* parent) {
    std::string out;
    for (Node* child : parent->getChildren()) out += child->getName();
    return out;
}

Node* named(const std::string& name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
}

class NodeTest : public DirectorFixture {};

TEST_F(NodeTest, ChildrenKeepZOrderThenArrivalAndReorderingMovesBehindEquals) {
    RefPtr<Node> parent = Node::create();
    Node* a = named("a");
    Node* b = named("b");
    Node* c = named("c");
    Node* d = named("d");
    parent->addChild(a, 0);
    parent->addChild(b, -1);
    parent->addChild(c, 0);
    parent->addChild(d, 1);
    EXPECT_EQ(names(parent), "bacd");

    struct Step {
        Node* node;
        int z;
        const char* expected;
    };
    // Each step starts from the order the previous one left. From bacd, giving a its z of 0 again
    // counts as a new arrival and puts it behind c: bcad.
    const Step steps[] = {
        {a, 0, "bcad"},   // same z again: behind its equals
        {c, 0, "bacd"},
        {d, -1, "bdac"},  // behind b, which had -1 first
        {b, 2, "dacb"},
        {a, 0, "dcab"},
    };
    for (const Step& s : steps) {
        s.node->setLocalZOrder(s.z);
        EXPECT_EQ(names(parent), s.expected) << s.node->getName() << " -> z " << s.z;
    }
    EXPECT_EQ(a->getLocalZOrder(), 0);
    EXPECT_GT(a->getOrderOfArrival(), c->getOrderOfArrival());
}

TEST_F(NodeTest, ManyChildrenOfFewZOrdersStaySortedByZThenArrival) {
    RefPtr<Node> parent = Node::create();
    std::vector<Node*> added;
    for (int i = 0; i < 300; ++i) {
        Node* n = Node::create();
        // Successive children get z -2, 0, 2, -1, 1 and then the same again, so new ones land
        // throughout the list and not just at its end.
        parent->addChild(n, (i * 7) % 5 - 2);  // -2 .. 2, interleaved
        added.push_back(n);
        // After each fifty additions an older child moves: at i = 49 child 24 goes to z 0, at i =
        // 99 child 49 goes to -1. The order must hold while additions and moves alternate.
        if (i % 50 == 49) added[i / 2]->setLocalZOrder(i % 3 - 1);
    }
    const std::vector<Node*>& children = parent->getChildren().data();
    ASSERT_EQ(children.size(), 300u);
    for (size_t i = 1; i < children.size(); ++i) {
        const Node* a = children[i - 1];
        const Node* b = children[i];
        // Checking neighbours is enough, as the order is transitive. Arrival is compared strictly,
        // so siblings of equal z may not share a number.
        ASSERT_TRUE(a->getLocalZOrder() < b->getLocalZOrder() ||
                    (a->getLocalZOrder() == b->getLocalZOrder() && a->getOrderOfArrival() < b->getOrderOfArrival()))
            << "at " << i;
    }
}

TEST_F(NodeTest, ParentPointerIsClearedWhenTheParentGoes) {
    RefPtr<Node> child = Node::create();
    {
        RefPtr<Node> parent = Node::create();
        parent->addChild(child);
        EXPECT_EQ(child->getParent(), parent.get());
        // Drops the pool's references and leaves the handle as the parent's only owner; otherwise
        // the parent would outlive this block.
        AutoreleasePool::getInstance()->clear();
    }
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getReferenceCount(), 1u);
}

TEST_F(NodeTest, AddingAChildTwiceOrToItselfIsRefused) {
    RefPtr<Node> p1 = Node::create(), p2 = Node::create();
    Node* child = Node::create();
    p1->addChild(child);
    // Announces the three failures that the refused calls raise: a child that already has a
    // parent, a node added to itself, and null.
    enginetest::ExpectAsserts expect(3);
    p2->addChild(child);
    p1->addChild(p1.get());
    p1->addChild(nullptr);
    EXPECT_EQ(child->getParent(), p1.get());
    EXPECT_EQ(p2->getChildrenCount(), 0u);
    EXPECT_EQ(p1->getChildrenCount(), 1u);
    EXPECT_EQ(assertFailureCount(), 3);
}

TEST_F(NodeTest, LookupsByTagNameAndRecursiveSearch) {
    // root ─ a(tag 1) ─ x
    //      └ b(tag 2) ─ x(tag 3)
    RefPtr<Node> root = named("root");
    Node* a = named("a");
    Node* b = named("b");
    Node* ax = named("x");
    Node* bx = named("x");
    root->addChild(a, 0, 1);
    root->addChild(b, 0, 2);
    a->addChild(ax);
    b->addChild(bx, 0, 3);
    EXPECT_EQ(root->getChildByTag(2), b);
    EXPECT_EQ(root->getChildByTag(3), nullptr) << "direct children only";
    EXPECT_EQ(root->getChildByName("x"), nullptr) << "direct children only";
    EXPECT_EQ(root->getChildByName("a"), a);
    EXPECT_EQ(root->seekByName("x"), ax) << "pre-order: the first subtree wins";
    EXPECT_EQ(root->seekByName("root"), root.get()) << "the root itself is searched";
    EXPECT_EQ(root->seekByName("none"), nullptr);
    EXPECT_EQ(root->seekByName<Scene>("x"), nullptr) << "typed lookup checks the type";
    EXPECT_EQ(root->getChildByName<Node*>("b"), b);

    // Name and tag change after b was added, so lookups have to follow the current values, not
    // those from the time of adding.
    b->setName("renamed");
    b->setTag(9);
    EXPECT_EQ(root->getChildByName("renamed"), b);
    EXPECT_EQ(root->getChildByTag(9), b);
    root->removeChildByTag(9);
    root->removeChildByName("a");
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ChildAddedToARunningParentEntersAtOnce) {
    Journal& j = journal;
    RefPtr<Scene> scene = Scene::create();
    scene->onEnter();  // running, transition not finished yet
    // The parent is running but its transition is not over, so the child gets enter alone, without
    // enterDone.
    scene->addChild(NodeProbe::make(&j, "early"));
    EXPECT_EQ(j.lines, (std::vector<std::string>{"early.enter"}));

    scene->onEnterTransitionDidFinish();
    j.clear();
    NodeProbe* late = NodeProbe::make(&j, "late");
    // late is still outside the running tree, so nothing is logged yet. When it joins, enter
    // reaches the whole subtree before enterDone starts.
    late->addChild(NodeProbe::make(&j, "grandchild"));
    scene->addChild(late);
    EXPECT_EQ(j.lines,
              (std::vector<std::string>{"late.enter", "grandchild.enter", "late.enterDone", "grandchild.enterDone"}));
    EXPECT_TRUE(late->isRunning());
    EXPECT_TRUE(late->isTransitionFinished());

    j.clear();
    // Without cleanup the subtree only leaves the running state: no cleanup lines follow the
    // exits.
    late->removeFromParentAndCleanup(false);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"late.exitStart", "grandchild.exitStart", "late.exit",
                                                 "grandchild.exit"}));
    scene->onExit();
}

TEST_F(NodeTest, NodeRemovingItselfInsideItsOwnTimerFinishesTheCallback) {
    Journal& j = journal;
    RefPtr<Scene> scene = Scene::create();
    scene->onEnter();
    NodeProbe* node = NodeProbe::make(&j, "n");
    scene->addChild(node);
    AutoreleasePool::getInstance()->clear();  // the scene holds the only reference now
    std::string seenName;
    node->scheduleOnce(
        [node, &seenName](float) {
            // This drops the scene's reference, the only one left. The next line works only
            // because the node is kept alive until its callback returns.
            node->removeFromParent();
            seenName = node->getName();  // still alive here
        },
        0.f, "bye");
    director()->getScheduler()->update(0.1f);
    EXPECT_EQ(seenName, "n");
    EXPECT_EQ(j.lines.back(), "n.dtor") << "released once its callback returned";
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    scene->onExit();
}

TEST_F(NodeTest, RemovingASiblingFromInsideAnExitCallbackIsSafe) {
    Journal& j = journal;
    RefPtr<Scene> scene = Scene::create();
    scene->onEnter();

    // Its onExit changes the parent's child list while removeAllChildren is still at work on that
    // same list.
    class Remover : public Node {
    public:
        Node* victim = nullptr;
        void onExit() override {
            Node::onExit();
            if (victim) victim->removeFromParent();
        }
    };
    auto* remover = new Remover();
    remover->init();
    remover->victim = NodeProbe::make(&j, "victim");
    scene->addChild(remover);
    scene->addChild(remover->victim);
    // With this reference and the pool's gone, the scene alone owns both nodes, so removing the
    // victim early can really destroy it.
    remover->release();
    AutoreleasePool::getInstance()->clear();

    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(j.with("victim.dtor").size(), 1u);
    scene->onExit();
}

TEST_F(NodeTest, CleanupStopsActionsTimersAndListeners) {
    for (bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup ? "with cleanup" : "without cleanup");
        RefPtr<Scene> scene = Scene::create();
        scene->onEnter();
        RefPtr<Node> node = Node::create();
        // The action, timer and listener sit on a child of the removed node, so cleanup has to
        // reach the whole subtree.
        Node* child = Node::create();
        node->addChild(child);
        scene->addChild(node);
        child->runAction(StepCounter::create());
        child->schedule([](float) {}, 1.f, "t");
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](Touch*, Event*) { return true; };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, child);
        RefPtr<EventListener> keep(listener);

        node->removeFromParentAndCleanup(cleanup);
        EXPECT_EQ(child->getNumberOfRunningActions(), cleanup ? 0u : 1u);
        EXPECT_EQ(child->isScheduled("t"), !cleanup);
        EXPECT_EQ(listener->isRegistered(), !cleanup);
        EXPECT_FALSE(child->isRunning());
        scene->onExit();
        // The pass without cleanup leaves the action, timer and listener in place, so they are
        // removed by hand here; after a cleanup these calls find nothing left to do.
        child->stopAllActions();
        child->unscheduleAllCallbacks();
        director()->getEventDispatcher()->removeEventListener(listener);
    }
}

TEST_F(NodeTest, TimersAndActionsFollowTheRunningState) {
    RefPtr<Node> node = Node::create();  // never in a tree: a skeleton's display, say
    int fires = 0;
    node->schedule([&](float) { ++fires; }, "t");
    auto* ticker = StepCounter::create();
    node->runAction(ticker);
    director()->getScheduler()->update(0.1f);
    EXPECT_EQ(fires, 0) << "scheduled on a node that is not running: starts paused";
    EXPECT_EQ(ticker->steps, 0);

    // Entering resumes what was scheduled while paused. The update missed before is not made up:
    // the two updates below give exactly two fires.
    node->onEnter();
    director()->getScheduler()->update(0.1f);
    director()->getScheduler()->update(0.1f);
    EXPECT_EQ(fires, 2);
    EXPECT_GE(ticker->steps, 1);

    int steps = ticker->steps;
    node->onExit();
    director()->getScheduler()->update(0.1f);
    EXPECT_EQ(fires, 2);
    EXPECT_EQ(ticker->steps, steps);
    EXPECT_TRUE(node->isScheduled("t")) << "paused, not removed";
    // The timer's lambda refers to the local fires, so the timer is removed before that variable
    // goes out of scope.
    node->cleanup();
}

TEST_F(NodeTest, UpdateAndSelectorTimersOnNodes) {
    class Ticking : public Node {
    public:
        int updates = 0, ticks = 0;
        void update(float) override { ++updates; }
        void tick(float) { ++ticks; }
    };
    auto* node = new Ticking();
    node->init();
    node->onEnter();
    node->scheduleUpdate();
    // One update of 0.1 s holds two intervals of 0.05 s and the timer catches up within it, so
    // ticks reaches 2 while update() runs once.
    node->schedule(schedule_selector(Ticking::tick), 0.05f);
    EXPECT_TRUE(node->isScheduled(schedule_selector(Ticking::tick)));
    director()->getScheduler()->update(0.1f);
    EXPECT_EQ(node->updates, 1);
    EXPECT_EQ(node->ticks, 2);
    node->unscheduleUpdate();
    node->unschedule(schedule_selector(Ticking::tick));
    director()->getScheduler()->update(0.1f);
    EXPECT_EQ(node->updates, 1);
    EXPECT_EQ(node->ticks, 2);
    node->onExit();
    node->release();
}

// One table row: the node's geometry, a local point with the place it must reach in the parent,
// and the expected bounding box in the parent's space.
struct TransformCase {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    bool ignoreAnchor;
    Vec2 local, expectedParent;
    Rect expectedBox;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the type's namespace.
// Failures then show the row's name instead of raw bytes.
void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }

class NodeTransforms : public DirectorFixture, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransforms, MapLocalPointsIntoTheParent) {
    const TransformCase& c = GetParam();
    RefPtr<Node> n = Node::create();
    n->setContentSize(c.size);
    n->setAnchorPoint(c.anchor);
    n->setPosition(c.position);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    // In scaledAroundAnchor the anchor of the 4 x 2 node is local (2, 1) and lands on the position
    // (10, 20). The point (4, 2) lies (2, 1) beyond it, scaled to (4, 3), which gives (14, 23).
    Vec2 p = n->getNodeToParentAffineTransform().apply(c.local);
    EXPECT_NEAR(p.x, c.expectedParent.x, 1e-3);
    EXPECT_NEAR(p.y, c.expectedParent.y, 1e-3);
    // In the same row the box reaches (4, 3) to either side of the anchor: origin (6, 17), size 8
    // x 6. Mirrored and turned rows still expect positive sizes.
    Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.origin.x, c.expectedBox.origin.x, 1e-3);
    EXPECT_NEAR(box.origin.y, c.expectedBox.origin.y, 1e-3);
    EXPECT_NEAR(box.size.width, c.expectedBox.size.width, 1e-3);
    EXPECT_NEAR(box.size.height, c.expectedBox.size.height, 1e-3);
    Vec2 back = n->getParentToNodeAffineTransform().apply(p);
    EXPECT_NEAR(back.x, c.local.x, 1e-3);
    EXPECT_NEAR(back.y, c.local.y, 1e-3);
}

// Row names become part of the test names, so they must be unique and made of letters, digits or
// underscores. In ignoreAnchorScaled the unscaled corner is at (10, 20) and the pivot at (12, 21);
// doubling the distance (2, 1) between them moves the corner to (8, 19).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransforms,
    ::testing::Values(
        TransformCase{"plain", {10, 20}, {0, 0}, {4, 2}, 1, 1, 0, false, {1, 1}, {11, 21}, {10, 20, 4, 2}},
        TransformCase{"anchorMiddle", {10, 20}, {0.5f, 0.5f}, {4, 2}, 1, 1, 0, false, {0, 0}, {8, 19}, {8, 19, 4, 2}},
        TransformCase{"scaledAroundAnchor", {10, 20}, {0.5f, 0.5f}, {4, 2}, 2, 3, 0, false, {4, 2}, {14, 23},
                      {6, 17, 8, 6}},
        TransformCase{"mirrored", {0, 0}, {0, 0}, {4, 2}, -1, 1, 0, false, {4, 0}, {-4, 0}, {-4, 0, 4, 2}},
        // Clockwise: the local x axis turns to point down.
        TransformCase{"quarterTurnClockwise", {0, 0}, {0, 0}, {4, 2}, 1, 1, 90, false, {1, 0}, {0, -1},
                      {0, -4, 2, 4}},
        TransformCase{"turnAroundAnchor", {10, 10}, {0.5f, 0.5f}, {4, 2}, 1, 1, 180, false, {0, 0}, {12, 11},
                      {8, 9, 4, 2}},
        // Positioned by the corner whatever the anchor; scale still pivots on the anchor.
        TransformCase{"ignoreAnchor", {10, 20}, {0.5f, 0.5f}, {4, 2}, 1, 1, 0, true, {0, 0}, {10, 20},
                      {10, 20, 4, 2}},
        TransformCase{"ignoreAnchorScaled", {10, 20}, {0.5f, 0.5f}, {4, 2}, 2, 2, 0, true, {0, 0}, {8, 19},
                      {8, 19, 8, 4}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return std::string(info.param.name); });

TEST_F(NodeTest, WorldSpaceConversionsThroughTheParentChain) {
    RefPtr<Node> root = Node::create();
    root->setPosition(100, 50);
    root->setScale(2.f);
    Node* child = Node::create();
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    child->setPosition(5, 5);
    root->addChild(child);
    // The root maps p to (100, 50) + 2p. The child's middle sits at (5, 5), so its corner is on
    // the root's origin and lands on (100, 50). The AR form measures from the anchor, local (5,
    // 5), and gives (110, 60).
    EXPECT_EQ(child->convertToWorldSpace(Vec2(0, 0)), Vec2(100, 50));
    EXPECT_EQ(child->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(110, 60));
    EXPECT_EQ(child->convertToNodeSpace(Vec2(110, 60)), Vec2(5, 5));
    EXPECT_EQ(child->convertToNodeSpaceAR(Vec2(110, 60)), Vec2(0, 0));

    Touch touch;
    touch.setTouchInfo(1, Vec2(120, 70));
    // The touch is (20, 20) away from the root's position, which the scale halves to (10, 10); the
    // AR form then subtracts the anchor's (5, 5).
    EXPECT_EQ(child->convertTouchToNodeSpace(&touch), Vec2(10, 10));
    EXPECT_EQ(child->convertTouchToNodeSpaceAR(&touch), Vec2(5, 5));

    // An explicit transform sticks through later geometry changes until cleared.
    child->setNodeToParentTransform(AffineTransform{1, 0, 0, 1, 1, 2});
    child->setPosition(50, 50);
    // The position (50, 50) has no effect while the explicit transform holds: its offset (1, 2)
    // gives (102, 54). Once cleared, the corner is at (45, 45) in the root and lands on (190,
    // 140).
    EXPECT_EQ(child->convertToWorldSpace(Vec2(0, 0)), Vec2(102, 54));
    child->clearNodeToParentTransform();
    EXPECT_EQ(child->convertToWorldSpace(Vec2(0, 0)), Vec2(190, 140));
}

TEST_F(NodeTest, VisitWithoutARendererUpdatesTransformsAndSkipsHiddenBranches) {
    class Seen : public Node {
    public:
        int visits = 0;
        Mat4 stackTopOnEntry;  // the parent's world transform, from the model-view stack
        Mat4 world() const { return _modelViewTransform; }
        void visit(Renderer* r, const Mat4& t, uint32_t f) override {
            ++visits;
            // Has to be read before Node::visit runs, while the top of the stack still belongs to
            // the parent.
            stackTopOnEntry = Director::getInstance()->getMatrix(MatrixStackType::MODELVIEW);
            Node::visit(r, t, f);
        }
    };
    RefPtr<Node> root = Node::create();
    root->setPosition(10, 0);
    auto* shown = new Seen();
    auto* hidden = new Seen();
    auto* underHidden = new Seen();
    for (Seen* s : {shown, hidden, underHidden}) s->init();
    root->addChild(shown);
    root->addChild(hidden);
    hidden->addChild(underHidden);
    hidden->setVisible(false);
    shown->setPosition(0, 5);
    // With a null renderer the walk still updates transforms and recurses, so the test needs no
    // graphics.
    root->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(shown->visits, 1);
    EXPECT_EQ(underHidden->visits, 0);
    EXPECT_EQ(shown->world().transformPoint(Vec2(0, 0)), Vec2(10, 5));
    root->setPosition(20, 0);  // a parent change reaches the child on the next visit
    root->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(shown->world().transformPoint(Vec2(0, 0)), Vec2(20, 5));
    EXPECT_EQ(shown->stackTopOnEntry.transformPoint(Vec2(0, 0)), Vec2(20, 0));
    EXPECT_EQ(director()->getMatrixStackDepth(MatrixStackType::MODELVIEW), 1u) << "every push popped";
    enginetest::ExpectAsserts expect(1);
    // Only the base entry is left, and popping it is refused, so the depth stays 1.
    director()->popMatrix(MatrixStackType::MODELVIEW);
    EXPECT_EQ(director()->getMatrixStackDepth(MatrixStackType::MODELVIEW), 1u);
    EXPECT_EQ(assertFailureCount(), 1) << "a pop too many is reported";
    for (Seen* s : {shown, hidden, underHidden}) s->release();
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(200);
    child->setColor(Color3B(200, 100, 50));
    parent->setOpacity(128);
    parent->setColor(Color3B(128, 255, 0));
    EXPECT_EQ(child->getDisplayedOpacity(), 200) << "cascade off";
    EXPECT_EQ(child->getDisplayedColor(), Color3B(200, 100, 50));

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Cascading multiplies the two values and divides by 255 in whole numbers: 200 x 128 / 255 is
    // 100. Colour does this per channel, so the parent's 255 leaves green at 100 and its 0 removes
    // blue.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(200 * 128 / 255, 100, 0));
    EXPECT_EQ(child->getOpacity(), 200) << "own value untouched";

    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128) << "a new child takes the cascade";
    late->removeFromParent();

    parent->setCascadeOpacityEnabled(false);
    // The child shows its own 200 again as soon as the cascade is off, though the parent's opacity
    // is still 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
}

TEST_F(NodeTest, ComponentsByNameAndUserData) {
    RefPtr<Node> node = Node::create();
    Component* c = Component::create();
    c->setName("audio");
    EXPECT_TRUE(node->addComponent(c));
    Component* twin = Component::create();
    twin->setName("audio");
    EXPECT_FALSE(node->addComponent(twin)) << "one per name";
    EXPECT_EQ(node->getComponent("audio"), c);
    EXPECT_EQ(c->getOwner(), node.get());
    EXPECT_TRUE(node->removeComponent("audio"));
    EXPECT_FALSE(node->removeComponent("audio"));
    EXPECT_EQ(node->getComponent("audio"), nullptr);

    int data = 7;
    node->setUserData(&data);
    EXPECT_EQ(node->getUserData(), &data);
    RefPtr<Node> object = Node::create();
    // The node retains a user object, and setting null gives that reference back, as the two
    // counts show.
    node->setUserObject(object);
    EXPECT_EQ(object->getReferenceCount(), 3u);  // handle, pool, node
    node->setUserObject(nullptr);
    EXPECT_EQ(object->getReferenceCount(), 2u);
}

TEST_F(NodeTest, ScenesAndLayersFillTheWindowFromTheirCorner) {
    // Set before the nodes are created, as scenes and layers take their size from the window at
    // creation.
    director()->setFrameSize(Size(320, 480));
    RefPtr<Scene> scene = Scene::create();
    RefPtr<LayerColor> layer = LayerColor::create(Color4B(10, 20, 30, 40));
    EXPECT_EQ(scene->getContentSize(), Size(320, 480));
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getContentSize(), Size(320, 480));
    // The single RGBA value is split: RGB becomes the colour and alpha the opacity.
    // getDisplayedColor4B joins them again.
    EXPECT_EQ(layer->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(layer->getOpacity(), 40);
    layer->changeWidthAndHeight(5, 6);
    EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 5, 6));
    layer->setOpacity(255);
    EXPECT_EQ(layer->getDisplayedColor4B(), Color4B(10, 20, 30, 255));
    RefPtr<LayerColor> sized = LayerColor::create(Color4B::WHITE, 7, 8);
    EXPECT_EQ(sized->getContentSize(), Size(7, 8));
}

}  // namespace
