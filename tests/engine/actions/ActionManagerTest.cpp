// The action manager's rules, through the director's frames: who is kept alive, when actions
// start, tags, pausing and what stopping leaves behind.
#include <gtest/gtest.h>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "tests/support/ExpectAsserts.h"

using namespace engine;

namespace {

// Counts its live instances, so a test can tell a node that was destroyed from one that merely
// left the scene. The count is shared by the whole program, so each test that relies on it sets it
// to 0 first.
struct Tracked : Node {
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    static Tracked* create() { return createObject<Tracked>(); }
};

// Gives each test a freshly reset director already running an empty scene. Time moves only when a
// test calls frames(), so positions can be worked out from the number of steps.
class ActionRules : public ::testing::Test {
protected:
    void SetUp() override {
        director = Director::getInstance();
        director->reset();
        // Zeroed after the reset, so that a tracked node destroyed by the reset cannot take the
        // count below 0.
        Tracked::alive = 0;
        scene = Scene::create();
        director->runWithScene(scene);
        director->step(0.f);  // the scene enters
        ASSERT_TRUE(scene->isRunning());
    }
    void TearDown() override {
        // With the scene gone nothing should own a tracked node any more; one still held by a
        // leaked action or reference fails the test that leaked it.
        director->reset();
        EXPECT_EQ(Tracked::alive, 0);
    }
    // The default delta has an exact binary form: eight frames add up to exactly 1 s and two to
    // 0.25 s.
    void frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) director->step(dt);
    }
    // A node owned by the scene only.
    Tracked* addTracked() {
        Tracked* n = Tracked::create();
        scene->addChild(n);
        return n;
    }

    Director* director = nullptr;
    Scene* scene = nullptr;
};

// RemoveSelf drops the scene's reference, the only lasting one, and the sequence still has members
// to run in the same step. Both instants take no time, so the callback is reached in the first
// frame. The one-second move never completes: removal ends the sequence and the node is gone after
// that frame.
TEST_F(ActionRules, CallbackMayRemoveItsOnlyOwnerAndTheStepGoesOn) {
    Tracked* child = addTracked();
    bool secondRan = false;
    child->runAction(Sequence::create(RemoveSelf::create(),
                                      CallFunc::create([child, &secondRan] {
                                          // Still alive: the manager holds it through the step.
                                          child->setPosition(1, 1);
                                          secondRan = child->getParent() == nullptr;
                                      }),
                                      MoveBy::create(1.f, Vec2(5, 0)), nullptr));
    frames(1);
    EXPECT_TRUE(secondRan);
    EXPECT_EQ(Tracked::alive, 0);  // released once the frame is over
}

// Stopping from inside a callback must also prevent the rest of the running sequence, and the next
// round of a repeat, from starting.
TEST_F(ActionRules, CallbackMayStopItsOwnSequence) {
    Tracked* node = addTracked();
    int late = 0, cycles = 0;
    node->runAction(Sequence::create(DelayTime::create(0.25f), CallFunc::create([node] { node->stopAllActions(); }),
                                     DelayTime::create(0.25f), CallFunc::create([&] { ++late; }), nullptr));
    // A forever-repeating action that stops itself on its third run.
    Tracked* spinner = addTracked();
    auto* forever = RepeatForever::create(Sequence::create(RotateBy::create(0.25f, 10.f), CallFunc::create([&] {
                                                               if (++cycles == 3) spinner->stopAllActions();
                                                           }),
                                                           nullptr));
    spinner->runAction(forever);
    // Twelve frames are 1.5 s. The first node's second callback would be due at 0.5 s, and the
    // spinner stops itself at 0.75 s, after three turns of 10 degrees, with time left for more
    // rounds.
    frames(12);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(cycles, 3);
    EXPECT_FLOAT_EQ(spinner->getRotation(), 30.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 0u);
}

// The replaced scene takes its nodes and their actions with it, even when the request comes from
// one of those actions.
TEST_F(ActionRules, CallbackMayReplaceTheScene) {
    Tracked* node = addTracked();
    // Held here because the scene is created some frames before the callback hands it to the
    // director.
    RefPtr<Scene> next = Scene::create();
    int late = 0;
    node->runAction(Sequence::create(DelayTime::create(0.25f), CallFunc::create([n = next.get()] {
                                         Director::getInstance()->replaceScene(n);
                                     }),
                                     DelayTime::create(0.25f), CallFunc::create([&] { ++late; }), nullptr));
    // The callback is due at 0.25 s, so it runs in the second of these frames.
    frames(2);
    EXPECT_EQ(director->getRunningScene(), scene);  // the change waits for the next frame
    frames(1);
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_EQ(Tracked::alive, 0);  // the old scene went, cleaned up, with its node and its action
    // Four more frames pass the 0.5 s at which the second callback would have run.
    frames(4);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 0u);
}

// An action's clock runs only while its node is on stage. The node is held by the test, so it
// outlives its time outside the scene.
TEST_F(ActionRules, ActionsOfANodeNotRunningWaitUntilItEnters) {
    RefPtr<Node> node = Node::create();
    node->runAction(MoveBy::create(1.f, Vec2(80, 0)));
    frames(4);
    EXPECT_EQ(node->getPositionX(), 0.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    scene->addChild(node);
    // Half of the one-second move by 80 gives 40; the four frames before the node entered count
    // for nothing.
    frames(4);
    EXPECT_FLOAT_EQ(node->getPositionX(), 40.f);

    node->removeFromParentAndCleanup(false);  // leaves the stage: paused, not stopped
    frames(4);
    EXPECT_FLOAT_EQ(node->getPositionX(), 40.f);
    scene->addChild(node);
    frames(4);
    EXPECT_FLOAT_EQ(node->getPositionX(), 80.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Covers three targets: the one being stepped, one whose turn comes later in the same update, and
// one the manager has no action for yet.
TEST_F(ActionRules, ActionAddedDuringAnUpdateStartsOnTheNext) {
    Node* a = addTracked();
    Node* later = addTracked();  // its actions are stepped after a's in the same update
    Node* fresh = addTracked();  // no action until the callback gives it one
    a->runAction(CallFunc::create([=] {
        a->runAction(MoveBy::create(1.f, Vec2(10, 0)));
        later->runAction(MoveBy::create(1.f, Vec2(10, 0)));
        fresh->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    }));
    // Gives this node an action before the update begins, so the manager already has it in its
    // list when the callback adds the move.
    later->runAction(DelayTime::create(10.f));
    frames(1);
    for (Node* n : {a, later, fresh}) EXPECT_EQ(n->getPositionX(), 0.f);
    // One step of 0.125 s over a move of 10 gives 1.25. A move that had also been stepped in the
    // frame that added it would be at 2.5.
    frames(1);
    for (Node* n : {a, later, fresh}) EXPECT_FLOAT_EQ(n->getPositionX(), 1.25f);
}

// runAction only registers the action, so the callback waits for the first update even though the
// sequence has no length.
TEST_F(ActionRules, SequenceOfOneCallFuncRunsOnTheNextUpdateOnce) {
    Node* node = addTracked();
    int calls = 0;
    node->runAction(Sequence::create(CallFunc::create([&] { ++calls; }), nullptr));
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The first node is stepped before the second, so the stop arrives before the move has had its
// first step. Two frames would otherwise have brought it to 2.5.
TEST_F(ActionRules, StoppingLaterTargetInTheSameUpdateKeepsItStill) {
    Node* a = addTracked();
    Node* b = addTracked();
    a->runAction(CallFunc::create([b] { b->stopAllActions(); }));
    b->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    frames(2);
    EXPECT_EQ(b->getPositionX(), 0.f);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
}

// Tags need not be unique: a lookup gives the earliest added action that carries the tag.
TEST_F(ActionRules, Tags) {
    Node* node = addTracked();
    auto tagged = [](Action* a, int tag) {
        a->setTag(tag);
        return a;
    };
    Action* x = node->runAction(tagged(DelayTime::create(5.f), 7));
    Action* y = node->runAction(tagged(DelayTime::create(5.f), 7));
    node->runAction(tagged(DelayTime::create(5.f), 7));
    Action* z = node->runAction(tagged(DelayTime::create(5.f), 9));
    EXPECT_EQ(node->getActionByTag(7), x);
    EXPECT_EQ(node->getActionByTag(9), z);
    EXPECT_EQ(node->getActionByTag(3), nullptr);

    node->stopActionByTag(7);  // the first one only
    EXPECT_EQ(node->getActionByTag(7), y);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    // Takes the two remaining actions tagged 7 and leaves the one tagged 9.
    director->getActionManager()->removeAllActionsByTag(7, node);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAction(z);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
}

// Time spent paused is lost, not caught up. Two frames of a move by 80 in 1 s give 20, the paused
// frames add nothing, and the last two bring it to 40.
TEST_F(ActionRules, PausedDirectorOrTargetRunsNoAction) {
    Node* node = addTracked();
    node->runAction(MoveBy::create(1.f, Vec2(80, 0)));
    frames(2);
    director->pause();
    frames(4);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20.f);
    director->resume();
    director->getActionManager()->pauseTarget(node);
    frames(4);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20.f);
    director->getActionManager()->resumeTarget(node);
    frames(2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 40.f);
}

TEST_F(ActionRules, StoppedActionsLeaveTheNodeWhereTheyWere) {
    Node* node = addTracked();
    bool ended = false;
    node->runAction(Blink::create(1.f, 2));
    node->runAction(Sequence::create(FadeTo::create(1.f, 0), CallFunc::create([&] { ended = true; }), nullptr));
    frames(1);  // a quarter of the first blink: hidden; opacity 255 - 255/8
    node->stopAllActions();
    // A full second more, enough for both actions to finish if they still ran. Stopping does not
    // restore the visibility that a blink restores at its own end, and 223.125 is stored as 223.
    frames(8);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 223);
    EXPECT_FALSE(ended);
}

TEST_F(ActionRules, FinishedActionsAndTheirTargetsAreReleased) {
    Node* node = addTracked();
    // Drops the references left over from creation, so the count read next covers lasting owners
    // only.
    AutoreleasePool::getInstance()->clear();
    const unsigned nodeRefs = node->getReferenceCount();
    Action* move = MoveTo::create(0.5f, Vec2(3, 3));
    // Keeps the action readable after the manager lets go of it; the count of 1 checked below is
    // this reference.
    move->retain();
    node->runAction(move);
    EXPECT_GT(node->getReferenceCount(), nodeRefs);
    frames(4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(move->getReferenceCount(), 1u);
    EXPECT_EQ(node->getReferenceCount(), nodeRefs);
    move->release();

    // Running an action that already runs on the node is refused (and reported).
    Action* wait = node->runAction(DelayTime::create(1.f));
    resetAssertFailureCount();
    enginetest::ExpectAsserts expect(1);
    log::setEcho(false);
    director->getActionManager()->addAction(wait, node, false);
    log::setEcho(true);
    EXPECT_EQ(assertFailureCount(), 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// Uses a manager without the director. Once the inner block and the pool have dropped their
// references, the manager is the node's only owner.
TEST(ActionManagerOwn, DestroyingTheManagerReleasesTargetsAndActions) {
    Tracked::alive = 0;
    auto* manager = new ActionManager();
    {
        RefPtr<Tracked> node = Tracked::create();
        manager->addAction(RepeatForever::create(RotateBy::create(1.f, 90.f)), node, false);
        manager->addAction(MoveBy::create(1.f, Vec2(1, 1)), node, true);
        // Half a second finishes neither action: one repeats for ever and the other lasts 1 s.
        manager->update(0.5f);
    }
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Tracked::alive, 1);  // the manager still holds it
    EXPECT_EQ(manager->getNumberOfRunningActions(), 2u);
    // The manager was made with new and never pooled, so this drops its one reference and destroys
    // it.
    manager->release();
    EXPECT_EQ(Tracked::alive, 0);
}

}  // namespace
