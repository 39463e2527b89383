/*
 * Sends touches, keys and custom events through the event dispatcher and compares the callbacks
 * that come back with an expected sequence. Touches enter through a TouchInput, which hands them
 * to the director's dispatcher; the listeners append short codes to a shared list that is read as
 * one string. The order in which listeners are asked, who keeps a touch, and the effect of changes
 * during a dispatch all show up in that string. Listeners on nodes outside a running scene get
 * nothing, so the fixture first brings a scene on stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/ClippingNode.h"
#include "engine/2d/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"
#include "engine/2d/Transition.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "tests/support/ExpectAsserts.h"

using namespace engine;

namespace {

using Code = EventTouch::EventCode;

class Events : public ::testing::Test {
protected:
    // The step makes the scene the running one. The assertion guards all later tests: with a scene
    // that is not running, node listeners would be skipped and every expected sequence would fail
    // for the wrong reason.
    void SetUp() override {
        director = Director::getInstance();
        director->reset();
        scene = Scene::create();
        director->runWithScene(scene);
        director->step(1.f / 60.f);
        dispatcher = director->getEventDispatcher();
        ASSERT_TRUE(scene->isRunning());
    }
    // The director lets go of its scene first; clearing the pool afterwards releases the objects
    // that were created but not given to any other owner.
    void TearDown() override {
        director->reset();
        AutoreleasePool::getInstance()->clear();
    }

    // The parent owns the new node, so the returned pointer is good only while the node stays in
    // the tree or someone retains it.
    Node* addNode(Node* parent, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // A touch listener that writes "<name><phase>" (B, M, E, C) for every call it gets.
    EventListenerTouchOneByOne* listen(const std::string& name, bool claim = false, bool swallow = false) {
        // The listener is not registered yet. By default it declines and does not swallow, so a
        // touch passes on to every listener in line and the B codes spell out the whole order. The
        // name is captured by value because the callbacks outlive the argument.
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*, Event*) { calls.push_back(name + "B"); return claim; };
        l->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + "M"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + "E"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { calls.push_back(name + "C"); };
        return l;
    }
    // Ties the listener to the node, so its place in the order follows the node's draw order and
    // it is active only while the node is running.
    EventListenerTouchOneByOne* listenOn(Node* node, const std::string& name, bool claim = false, bool swallow = false) {
        auto* l = listen(name, claim, swallow);
        dispatcher->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // A whole gesture of one finger. It finishes with an end, so the same id can be used again.
    void tap(int id = 0, Vec2 at = {10, 10}) {
        input.touchBegan(id, at);
        input.touchMoved(id, at + Vec2(1, 1));
        input.touchEnded(id, at + Vec2(1, 1));
    }
    // Puts single spaces between the entries and none at the ends, so that a sequence can be
    // compared with one literal.
    std::string joined() const {
        std::string s;
        for (const auto& c : calls) s += (s.empty() ? "" : " ") + c;
        return s;
    }

    Director* director = nullptr;
    Scene* scene = nullptr;
    EventDispatcher* dispatcher = nullptr;
    TouchInput input;  // delivers through the director's dispatcher
    // Filled by the callbacks in the order they run. Tests clear it between phases, and one test
    // also uses its length to tell the first call from later ones.
    std::vector<std::string> calls;
};

// Front-most in draw order first; fixed negatives before the scene graph, positives after.
TEST_F(Events, TouchPriorityFollowsDrawOrderAndFixedPriority) {
    Node* a = addNode(scene, 0);
    Node* a1 = addNode(a, -1);  // drawn before its parent
    Node* a2 = addNode(a, 1);
    Node* b = addNode(scene, 0);  // same z as a, arrived later: in front of a's tree
    Node* c = addNode(scene, -2);
    for (auto [node, name] : std::vector<std::pair<Node*, std::string>>{
             {a, "a"}, {a1, "a1"}, {a2, "a2"}, {b, "b"}, {c, "c"}})
        listenOn(node, name);
    // The fixed priorities are added out of order, so a correct sequence can come only from
    // sorting by value, not from the order of registration.
    dispatcher->addEventListenerWithFixedPriority(listen("+7"), 7);
    dispatcher->addEventListenerWithFixedPriority(listen("-1"), -1);
    dispatcher->addEventListenerWithFixedPriority(listen("+2"), 2);
    dispatcher->addEventListenerWithFixedPriority(listen("-5"), -5);

    input.touchBegan(0, {0, 0});
    // The negative priorities come first, then the tree from front to back, then the positive
    // ones. Within the tree b hides a, a2 is above its parent, a1 is below it, and c at -2 is
    // last.
    EXPECT_EQ(joined(), "-5B -1B bB a2B aB a1B cB +2B +7B");

    // Draw order changes are picked up before the next touch.
    struct Case {
        std::function<void()> change;
        const char* expected;
    };
    // The changes build on each other: every case starts from the tree the previous one left. In
    // the fourth, for example, a2 drops to -2 and so falls behind a1 at -1, while a's whole tree
    // stays in front of b because of the third change.
    const std::vector<Case> cases = {
        {[&] { b->setLocalZOrder(-3); }, "-5B -1B a2B aB a1B cB bB +2B +7B"},
        {[&] { b->setLocalZOrder(0); }, "-5B -1B bB a2B aB a1B cB +2B +7B"},
        {[&] { a->setLocalZOrder(0); }, "-5B -1B a2B aB a1B bB cB +2B +7B"},  // again: behind its equals
        {[&] { a2->setLocalZOrder(-2); }, "-5B -1B aB a1B a2B bB cB +2B +7B"},
        {[&] { c->removeFromParentAndCleanup(false); b->addChild(c, 5); }, "-5B -1B aB a1B a2B cB bB +2B +7B"},
    };
    int id = 1;
    for (const auto& k : cases) {
        k.change();
        calls.clear();
        // These touches are never ended, so each case takes a new id to count as a new finger.
        input.touchBegan(id++, {0, 0});
        EXPECT_EQ(joined(), k.expected);
    }
}

// Global z reorders scene-graph listeners as it reorders drawing: front-most by global z first,
// equal values in tree order; inside a clipping node (a draw-order group) only among its own.
TEST_F(Events, TouchOrderFollowsGlobalZLikeDrawing) {
    // All nodes have local z 0, so the plain order is the reverse of the order in which they were
    // added, with children in front of their parents: d, c2, c1, clip, b, a1, a.
    Node* a = addNode(scene);
    Node* a1 = addNode(a);
    Node* b = addNode(scene);
    ClippingNode* clip = ClippingNode::create();
    scene->addChild(clip);
    Node* c1 = addNode(clip);
    Node* c2 = addNode(clip);
    Node* d = addNode(scene);
    const std::vector<std::pair<Node*, std::string>> nodes = {{a, "a"}, {a1, "a1"}, {b, "b"}, {clip, "clip"},
                                                              {c1, "c1"}, {c2, "c2"}, {d, "d"}};
    for (const auto& [node, name] : nodes) listenOn(node, name);
    struct Case {
        const char* name;
        // Nodes not listed here stay at global z 0 for the case.
        std::vector<std::pair<Node*, float>> globalZ;
        const char* expected;
    };
    // With a1 at 1 it leaves its parent's place and goes ahead of d. With c1 at 9 it passes only
    // c2: the clipping node is sorted as one group at its own global z of 0, so d is still in
    // front of everything inside it.
    const std::vector<Case> cases = {
        {"tree order", {}, "dB c2B c1B clipB bB a1B aB"},
        {"raised above all", {{a1, 1}}, "a1B dB c2B c1B clipB bB aB"},
        {"equals keep tree order", {{a1, 1}, {b, 1}}, "bB a1B dB c2B c1B clipB aB"},
        {"lowered below all", {{d, -1}}, "c2B c1B clipB bB a1B aB dB"},
        {"raised inside the clip stays inside", {{c1, 9}}, "dB c1B c2B clipB bB a1B aB"},
        // The group goes above d; inside it the clip's own draw is above its children.
        {"the clip goes whole", {{clip, 2}}, "clipB c2B c1B dB bB a1B aB"},
        {"dropped back", {}, "dB c2B c1B clipB bB a1B aB"},
    };
    int id = 0;
    for (const Case& k : cases) {
        // Back to 0 first, so that no case depends on the one before it. The last case has an
        // empty list and checks that the original order returns.
        for (const auto& [node, name] : nodes) node->setGlobalZOrder(0);
        for (const auto& [node, z] : k.globalZ) node->setGlobalZOrder(z);
        calls.clear();
        input.touchBegan(id++, {0, 0});
        EXPECT_EQ(joined(), k.expected) << k.name;
    }
}

TEST_F(Events, SetPriorityReordersFixedListeners) {
    auto* x = listen("x");
    auto* y = listen("y");
    dispatcher->addEventListenerWithFixedPriority(x, 1);
    dispatcher->addEventListenerWithFixedPriority(y, 2);
    // The change is made after both listeners are registered: x goes from 1 to 3 and so falls
    // behind y at 2.
    dispatcher->setPriority(x, 3);
    input.touchBegan(0, {});
    EXPECT_EQ(joined(), "yB xB");
}

// Claiming decides who gets moved/ended; swallowing hides a claimed touch from lower listeners.
TEST_F(Events, ClaimingAndSwallowing) {
    // The lower listener claims in every case and does not swallow, so its codes show whether the
    // touch got past the upper one.
    struct Case {
        const char* name;
        bool upperClaims;
        bool upperSwallows;
        int swallowInBegan;  // -1 leave, 0 switch off, 1 switch on
        const char* expected;
    };
    // Swallowing counts only together with a claim. In the first case the upper listener would
    // swallow but declines, so the lower one gets the whole gesture and the upper one nothing
    // after its B.
    const std::vector<Case> cases = {
        {"declined", false, true, -1, "uB lB lM lE"},
        {"claimed, not swallowed", true, false, -1, "uB lB uM lM uE lE"},
        {"claimed and swallowed", true, true, -1, "uB uM uE"},
        {"swallow switched off in began", true, true, 0, "uB lB uM lM uE lE"},
        {"swallow switched on in began", true, false, 1, "uB uM uE"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Nodes of earlier passes stay in the scene. Removing the listeners is what keeps them
        // from writing into this case.
        dispatcher->removeAllEventListeners();
        calls.clear();
        Node* lower = addNode(scene, 0);
        Node* upper = addNode(scene, 1);
        auto* u = listenOn(upper, "u", k.upperClaims, k.upperSwallows);
        listenOn(lower, "l", true, false);
        if (k.swallowInBegan >= 0) {
            // The original callback is copied before it is replaced, so the wrapper can still call
            // it for the log entry and the claim.
            auto began = u->onTouchBegan;
            u->onTouchBegan = [u, began, k](Touch* t, Event* e) {
                // The flag changes while the touch is being offered. The expected sequences show
                // that its value after the callback decides whether the same touch goes on to the
                // lower listener.
                u->setSwallowTouches(k.swallowInBegan == 1);
                return began(t, e);
            };
        }
        tap();
        EXPECT_EQ(joined(), k.expected);
        // The flag set in began stays for later touches.
        if (k.swallowInBegan == 0) {
            // Nothing sets the flag back after the touch, so a listener that changes it has to
            // restore it itself.
            EXPECT_FALSE(u->isSwallowTouches());
        }
    }
}

TEST_F(Events, TouchCarriesLocationsAndCurrentTarget) {
    Node* node = addNode(scene);
    Node* target = nullptr;
    // Plain values are copied out during each call, so the list keeps what the touch said at that
    // moment even though the touch moves on.
    std::vector<std::vector<Vec2>> seen;  // location, previous, start, delta
    auto* l = EventListenerTouchOneByOne::create();
    auto record = [&](Touch* t, Event* e) {
        // The current target is read inside the callback, where it names the node of the listener
        // being called.
        target = e->getCurrentTarget();
        seen.push_back({t->getLocation(), t->getPreviousLocation(), t->getStartLocation(), t->getDelta()});
    };
    l->onTouchBegan = [&](Touch* t, Event* e) { record(t, e); return true; };
    l->onTouchMoved = record;
    l->onTouchEnded = record;
    dispatcher->addEventListenerWithSceneGraphPriority(l, node);

    input.touchBegan(3, {10, 20});
    input.touchMoved(3, {15, 18});
    input.touchMoved(3, {25, 30});
    input.touchEnded(3, {26, 30});
    // The previous location is the point of the event before, the start stays at (10, 20), and the
    // delta is location minus previous: for the third event (25, 30) - (15, 18) = (10, 12).
    const std::vector<std::vector<Vec2>> expected = {
        {{10, 20}, {10, 20}, {10, 20}, {0, 0}},
        {{15, 18}, {10, 20}, {10, 20}, {5, -2}},
        {{25, 30}, {15, 18}, {10, 20}, {10, 12}},
        {{26, 30}, {25, 30}, {10, 20}, {1, 0}},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(target, node);
    // A finger that has ended is no longer counted.
    EXPECT_EQ(input.getTouchCount(), 0u);
}

// Each pointer is offered on its own; moved and ended follow the listener that claimed it.
TEST_F(Events, MultiTouchAndTheSwitch) {
    Node* node = addNode(scene);
    std::vector<std::string> log;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        log.push_back("B" + std::to_string(t->getId()));
        return t->getId() != 2;  // pointer 2 is declined
    };
    l->onTouchMoved = [&](Touch* t, Event*) { log.push_back("M" + std::to_string(t->getId())); };
    l->onTouchEnded = [&](Touch* t, Event*) { log.push_back("E" + std::to_string(t->getId())); };
    dispatcher->addEventListenerWithSceneGraphPriority(l, node);

    // Both fingers arrive in one batch but are offered one after the other, so the listener can
    // take 1 and decline 2. Finger 2 then sends neither a move nor an end.
    input.touchesBegan({{1, {0, 0}}, {2, {5, 5}}});
    input.touchesMoved({{1, {1, 1}}, {2, {6, 6}}});
    input.touchesEnded({{1, {1, 1}}, {2, {6, 6}}});
    EXPECT_EQ(log, (std::vector<std::string>{"B1", "B2", "M1", "E1"}));

    log.clear();
    // From here on a finger is taken only when no other one is down.
    input.setMultipleTouchEnabled(false);
    input.touchBegan(1, {0, 0});
    input.touchBegan(4, {5, 5});  // a second finger: not delivered at all
    input.touchesMoved({{1, {1, 1}}, {4, {6, 6}}});
    // Finger 4 was never accepted, so its end is ignored and finger 1 is still being followed.
    input.touchEnded(4, {6, 6});
    input.touchEnded(1, {1, 1});
    input.touchBegan(4, {5, 5});  // the only finger now
    // The listener has no cancel callback, so nothing is logged, but the finger is still dropped
    // from the count.
    input.touchCancelled(4, {5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"B1", "M1", "E1", "B4"}));
    EXPECT_EQ(input.getTouchCount(), 0u);
}

// Moves and ends reach only the listeners that claimed the finger, each its own, in calling
// order, also when a claimer went away in between.
TEST_F(Events, FingersFollowTheirOwnClaimers) {
    auto* a = EventListenerTouchOneByOne::create();
    auto* b = EventListenerTouchOneByOne::create();
    for (auto [l, name] : {std::pair{a, "a"}, std::pair{b, "b"}}) {
        // A structured binding cannot be captured by a lambda before C++20, so the name is first
        // copied into an ordinary variable.
        const std::string n = name;
        l->setSwallowTouches(true);
        l->onTouchBegan = [this, n](Touch* t, Event*) {
            calls.push_back(n + "B" + std::to_string(t->getId()));
            // True when both sides agree: a with finger 1 (true, true) and b with finger 2 (false,
            // false). For the crossed pairs the sides differ and the touch is declined.
            return (n == "a") == (t->getId() == 1);  // a takes finger 1, b finger 2
        };
        l->onTouchMoved = [this, n](Touch* t, Event*) { calls.push_back(n + "M" + std::to_string(t->getId())); };
        l->onTouchEnded = [this, n](Touch* t, Event*) { calls.push_back(n + "E" + std::to_string(t->getId())); };
    }
    dispatcher->addEventListenerWithSceneGraphPriority(a, addNode(scene, 1));
    dispatcher->addEventListenerWithSceneGraphPriority(b, addNode(scene, 0));
    // Twenty listeners behind the two claimers. Both fingers are claimed and swallowed in front of
    // them, so an "x" code in the result would mean that a finger had reached a listener that does
    // not own it.
    for (int i = 0; i < 20; ++i) listenOn(addNode(scene, -1), "x", false);
    input.touchesBegan({{1, {0, 0}}, {2, {5, 5}}});
    calls.clear();
    input.touchesMoved({{1, {1, 1}}, {2, {6, 6}}});
    input.touchMoved(2, {7, 7});
    // Finger 1 is still down when its claimer goes. Its end must then reach nobody, and b must
    // still get the end of finger 2.
    dispatcher->removeEventListener(a);
    input.touchesEnded({{1, {1, 1}}, {2, {7, 7}}});
    EXPECT_EQ(joined(), "aM1 bM2 bM2 bE2");
}

TEST_F(Events, CancelGoesToClaimers) {
    listenOn(addNode(scene, 0), "l", true);
    listenOn(addNode(scene, 1), "u", false);
    // Both listeners are asked, because the upper one declines; only the lower one claims and so
    // only it hears of the cancel.
    input.touchBegan(0, {});
    input.touchCancelled(0, {});
    // The cancel has already finished the touch, so no E code may follow.
    input.touchEnded(0, {});  // already gone
    EXPECT_EQ(joined(), "uB lB lC");
}

// A listener or node removed inside a callback is never called again and nothing dangles.
TEST_F(Events, RemovalFromInsideOwnCallback) {
    struct Case {
        const char* name;
        // The phase of the first tap in which the listener or its node is taken away.
        Code removeIn;
        bool removeNode;  // otherwise the listener
        const char* expected;
    };
    // In each sequence the x codes stop right after the phase of the removal, while l gets both
    // taps in full. Removal in moved, for example, gives xB lB xM lM lE for the first tap and lB
    // lM lE for the second.
    const std::vector<Case> cases = {
        {"listener in began", Code::BEGAN, false, "xB lB lM lE lB lM lE"},
        {"listener in moved", Code::MOVED, false, "xB lB xM lM lE lB lM lE"},
        {"listener in ended", Code::ENDED, false, "xB lB xM lM xE lE lB lM lE"},
        {"node in began", Code::BEGAN, true, "xB lB lM lE lB lM lE"},
        {"node in moved", Code::MOVED, true, "xB lB xM lM lE lB lM lE"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        dispatcher->removeAllEventListeners();
        calls.clear();
        listenOn(addNode(scene, 0), "l", true, false);
        Node* node = addNode(scene, 1);
        auto* x = EventListenerTouchOneByOne::create();
        x->setSwallowTouches(false);
        // Captures copies and plain pointers, so it holds neither the listener nor the node alive.
        // The callbacks that contain it are stored in x itself, so x must last until the running
        // callback returns.
        auto act = [this, x, node, k](Code code, const char* phase) {
            calls.push_back(std::string("x") + phase);
            // The phase is logged before this check, so the call that does the removing still
            // appears in the sequence.
            if (code != k.removeIn) return;
            if (k.removeNode) {
                node->removeFromParent();  // the parent held the only reference
                EXPECT_FALSE(node->isRunning());  // still alive through the callback
                // Writes to the node once more after its removal, which needs its memory to be
                // still there.
                node->setTag(7);
            } else {
                dispatcher->removeEventListener(x);
            }
            // Holds for both ways of removal: taking the node out with cleanup unregisters the
            // listener at once too, in the middle of the dispatch.
            EXPECT_FALSE(x->isRegistered());
        };
        x->onTouchBegan = [act](Touch*, Event*) { act(Code::BEGAN, "B"); return true; };
        x->onTouchMoved = [act](Touch*, Event*) { act(Code::MOVED, "M"); };
        x->onTouchEnded = [act](Touch*, Event*) { act(Code::ENDED, "E"); };
        dispatcher->addEventListenerWithSceneGraphPriority(x, node);
        AutoreleasePool::getInstance()->clear();  // the scene holds the node, the dispatcher x
        // The first tap includes the removal; the second shows that x stays away from later
        // touches.
        tap(0);
        tap(1);
        EXPECT_EQ(joined(), k.expected);
    }
}

TEST_F(Events, ListenersAddedOrRemovedDuringDispatch) {
    Node* low = addNode(scene, 0);
    Node* high = addNode(scene, 1);
    auto* lower = listenOn(low, "low");
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("hB");
        // Only the very first call changes the listeners. On the second touch "newB" is already in
        // the list before "hB" is added, so the length is 2 and nothing is added again.
        if (calls.size() == 1) {
            dispatcher->removeEventListener(lower);         // not called for this touch any more
            listenOn(addNode(scene, 2), "new");               // first called for the next touch
            listenOn(low, "low2");
        }
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, high);
    input.touchBegan(0, {});
    // The listener removed during the walk was next in line and is still left out. The two added
    // during the walk are not asked either, though one of them sits on a node in front.
    EXPECT_EQ(joined(), "hB");
    calls.clear();
    input.touchBegan(1, {});
    // The next touch sees the new set in draw order: z 2, then 1, then 0.
    EXPECT_EQ(joined(), "newB hB low2B");
}

TEST_F(Events, DispatcherRetainsListenersUntilRemoved) {
    auto* l = listenOn(addNode(scene), "l");
    // Drops the reference that came with creation, so the count that is checked next contains real
    // owners only.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(l->getReferenceCount(), 1u);  // only the dispatcher holds it
    // An extra reference lets the listener be examined after the dispatcher gives up its own: 1 +
    // 1 - 1 = 1.
    l->retain();
    dispatcher->removeEventListener(l);
    EXPECT_EQ(l->getReferenceCount(), 1u);
    EXPECT_FALSE(l->isRegistered());
    l->release();
}

// Listeners of nodes that are not running are skipped; cleanup removes them for good.
TEST_F(Events, ListenersFollowTheirNodesRunningState) {
    // Held here because both nodes leave the scene during the steps and must come back as the same
    // objects.
    RefPtr<Node> node = Node::create();
    RefPtr<Node> holder = Node::create();
    auto* l = listenOn(node, "n", true);
    struct Step {
        const char* name;
        std::function<void()> act;
        bool delivered;
    };
    // The steps follow on from each other. The listener is registered once at the start, and
    // whether it hears a tap depends only on whether its node is running, including when the node
    // merely hangs below a holder that comes and goes.
    const std::vector<Step> steps = {
        {"not yet in the scene", [] {}, false},
        {"added to the running scene", [&] { scene->addChild(node); }, true},
        {"paused", [&] { node->pause(); }, false},
        {"resumed", [&] { node->resume(); }, true},
        {"removed without cleanup", [&] { node->removeFromParentAndCleanup(false); }, false},
        {"added under a running holder", [&] { scene->addChild(holder); holder->addChild(node); }, true},
        {"holder leaves the stage", [&] { holder->removeFromParentAndCleanup(false); }, false},
        {"holder back on stage", [&] { scene->addChild(holder); }, true},
    };
    int id = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        calls.clear();
        tap(id++);
        // All or nothing: a tap is delivered in full or leaves the list empty.
        EXPECT_EQ(joined(), s.delivered ? "nB nM nE" : "");
    }
    // Unlike the removals in the steps above, this one cleans up, which unregisters the listener
    // for good.
    holder->removeFromParent();  // cleans up the whole subtree
    EXPECT_FALSE(l->isRegistered());
    node->removeFromParentAndCleanup(false);
    // The node is running again, but there is no listener left for it, so the tap that follows
    // must stay silent.
    scene->addChild(node);
    calls.clear();
    tap(id++);
    EXPECT_EQ(joined(), "");
}

TEST_F(Events, DestroyedNodeTakesItsListeners) {
    Node* node = addNode(scene);
    auto* l = listenOn(node, "n");
    // Keeps the listener alive for the check after its node is gone.
    l->retain();
    // Takes away the pool's references, which leaves the scene as the only owner of the node. The
    // removal that follows therefore destroys it.
    AutoreleasePool::getInstance()->clear();
    node->removeFromParentAndCleanup(false);  // no cleanup, but the last reference goes
    EXPECT_FALSE(l->isRegistered());
    l->release();
    tap();
    EXPECT_EQ(joined(), "");
}

TEST_F(Events, RemoveListenersForTarget) {
    // The same tree is tried both ways. Without the flag only the listeners of the parent itself
    // go, both of them; with it the child's listener goes as well.
    for (bool recursive : {false, true}) {
        SCOPED_TRACE(recursive ? "recursive" : "node only");
        dispatcher->removeAllEventListeners();
        calls.clear();
        Node* parent = addNode(scene);
        Node* child = addNode(parent);
        auto* p = listenOn(parent, "p");
        listenOn(parent, "p2");
        auto* c = listenOn(child, "c");
        dispatcher->removeEventListenersForTarget(parent, recursive);
        // The listener is still readable after its removal, since the pool has not been cleared in
        // this test.
        EXPECT_FALSE(p->isRegistered());
        EXPECT_EQ(c->isRegistered(), !recursive);
        input.touchBegan(0, {});
        EXPECT_EQ(joined(), recursive ? "" : "cB");
        // Ends the touch so that id 0 is free for the next pass.
        input.touchEnded(0, {});
    }
}

// A copy shares the callbacks and the swallow flag; the current target tells the copies apart.
TEST_F(Events, CloneServesAnotherNode) {
    Node* first = addNode(scene, 0);
    Node* second = addNode(scene, 1);
    std::vector<Node*> targets;
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(false);
    l->onTouchBegan = [&](Touch*, Event* e) { targets.push_back(e->getCurrentTarget()); return true; };
    l->onTouchEnded = [&](Touch*, Event* e) { targets.push_back(e->getCurrentTarget()); };
    dispatcher->addEventListenerWithSceneGraphPriority(l, first);
    // The copy starts out unregistered although the original is in use, and it needs its own
    // registration with a node.
    EventListenerTouchOneByOne* copy = l->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isRegistered());
    EXPECT_FALSE(copy->isSwallowTouches());
    dispatcher->addEventListenerWithSceneGraphPriority(copy, second);
    tap();
    // Both listeners write into the same vector. The second node is in front, so it comes first in
    // both phases.
    EXPECT_EQ(targets, (std::vector<Node*>{second, first, second, first}));
}

// Misuse is refused with an assertion report, never a crash.
TEST_F(Events, RefusedRegistrations) {
    resetAssertFailureCount();
    log::setEcho(false);
    {
        // Four refusals are expected in this scope: a listener without callbacks, a fixed priority
        // of 0, a second registration of the same listener, and a missing node.
        enginetest::ExpectAsserts expect(4);
        auto* noCallback = EventListenerTouchOneByOne::create();
        dispatcher->addEventListenerWithSceneGraphPriority(noCallback, scene);
        EXPECT_FALSE(noCallback->isRegistered());
        auto* l = listen("l");
        dispatcher->addEventListenerWithFixedPriority(l, 0);
        EXPECT_FALSE(l->isRegistered());
        // The refusal just before did not spoil the listener: with a valid priority it is
        // accepted.
        dispatcher->addEventListenerWithFixedPriority(l, 1);
        dispatcher->addEventListenerWithSceneGraphPriority(l, scene);  // twice
        // The refused second registration must leave the first one as it was, so no node is
        // attached to the listener.
        EXPECT_EQ(l->getSceneGraphPriority(), nullptr);
        dispatcher->addEventListenerWithSceneGraphPriority(listen("x"), nullptr);
        EXPECT_EQ(assertFailureCount(), 4);
    }
    log::setEcho(true);
    resetAssertFailureCount();
    input.touchBegan(0, {});
    // Of all the attempts only the one with fixed priority 1 took hold, so one code is expected.
    EXPECT_EQ(joined(), "lB");
}

// Custom events: by name, fixed priority, handle removal, user data, synchronous and nested.
TEST_F(Events, CustomEventsNested) {
    std::vector<std::string> log;
    int payload = 42;
    // Declared before the outer listener because that one captures it by reference. It is still
    // null at that time but is set before any event goes out.
    EventListenerCustom* inner = nullptr;
    EventListenerCustom* outer = dispatcher->addCustomEventListener("logic_begin", [&](EventCustom* e) {
        log.push_back("outer:" + std::to_string(*static_cast<int*>(e->getUserData())));
        // A local variable is enough as payload, because the nested dispatch calls its listeners
        // before it returns.
        int nested = 7;
        dispatcher->dispatchCustomEvent("logic_move", &nested);
        dispatcher->removeEventListener(inner);  // inner saw the nested event, not the next ones
        log.push_back("outer done");
    });
    inner = dispatcher->addCustomEventListener("logic_move", [&](EventCustom* e) {
        log.push_back(e->getEventName() + ":" + std::to_string(*static_cast<int*>(e->getUserData())));
    });
    dispatcher->addCustomEventListener("logic_begin", [&](EventCustom* e) {
        // Compares addresses, not values: the pointer given to the dispatch has to arrive
        // unchanged, also after a nested event with another payload.
        log.push_back(std::string("second:") + (e->getUserData() == &payload ? "same" : "other"));
    });
    dispatcher->dispatchCustomEvent("logic_begin", &payload);
    // The inner listener was removed during the first event, so this dispatch adds nothing to the
    // log.
    dispatcher->dispatchCustomEvent("logic_move", &payload);
    dispatcher->dispatchCustomEvent("logic_done");  // nobody listens
    // The nested event is handled completely between the two entries of the outer listener, and
    // only then does the walk go on to the second one.
    EXPECT_EQ(log, (std::vector<std::string>{"outer:42", "logic_move:7", "outer done", "second:same"}));

    log.clear();
    // Removal by handle takes out one listener and leaves the other one of the same name in place.
    dispatcher->removeEventListener(outer);
    dispatcher->dispatchCustomEvent("logic_begin", &payload);
    EXPECT_EQ(log, (std::vector<std::string>{"second:same"}));
    log.clear();
    // Removal by name takes out whatever is still registered for that event.
    dispatcher->removeCustomEventListeners("logic_begin");
    dispatcher->dispatchCustomEvent("logic_begin", &payload);
    EXPECT_TRUE(log.empty());
}

// The callback dispatches its own event from within, two levels deep, and each level removes the
// listener on its way back. The deepest call removes it first, while the two outer calls are still
// running.
TEST_F(Events, CustomListenerRemovesItselfAndRecursesIntoItsOwnEvent) {
    int depth = 0, count = 0;
    EventListenerCustom* self = nullptr;
    self = dispatcher->addCustomEventListener("logic_done", [&](EventCustom*) {
        ++count;
        // The counter is never lowered: the calls see 1, 2 and 3, and the third one stops the
        // recursion. That gives the count of 3 checked below.
        if (++depth < 3) dispatcher->dispatchCustomEvent("logic_done");
        dispatcher->removeEventListener(self);  // removed again by the outer calls: harmless
    });
    bool laterCalled = false;
    dispatcher->addCustomEventListener("logic_done", [&](EventCustom*) { laterCalled = true; });
    dispatcher->dispatchCustomEvent("logic_done");
    EXPECT_EQ(count, 3);
    // The listener added after it is still reached, even though the one before it vanished in the
    // middle of the walk.
    EXPECT_TRUE(laterCalled);
    dispatcher->dispatchCustomEvent("logic_done");
    // The count stays at 3, as the listener is gone and a further event cannot reach it.
    EXPECT_EQ(count, 3);
}

// Keyboard listeners at fixed priority; stopPropagation ends the walk.
TEST_F(Events, KeyboardListeners) {
    // The expected strings below contain this number, so a changed key code is reported here
    // first.
    EXPECT_EQ(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK), 6);
    std::vector<std::string> log;
    auto make = [&](const std::string& name, bool stop) {
        auto* k = EventListenerKeyboard::create();
        k->onKeyPressed = [&log, name](EventKeyboard::KeyCode code, Event*) {
            log.push_back(name + " down " + std::to_string(static_cast<int>(code)));
        };
        k->onKeyReleased = [&log, name, stop](EventKeyboard::KeyCode code, Event* e) {
            log.push_back(name + " up " + std::to_string(static_cast<int>(code)));
            // Only the release handler can stop the event, so the press shows the full walk for
            // comparison.
            if (stop) e->stopPropagation();
        };
        return k;
    };
    // Added in the order 5, 1, -1 and called in the order -1, 1, 5.
    dispatcher->addEventListenerWithFixedPriority(make("late", false), 5);
    dispatcher->addEventListenerWithFixedPriority(make("first", true), 1);
    dispatcher->addEventListenerWithFixedPriority(make("early", false), -1);
    EventKeyboard down(EventKeyboard::KeyCode::KEY_BACK, true);
    EventKeyboard up(EventKeyboard::KeyCode::KEY_BACK, false);
    dispatcher->dispatchEvent(&down);
    dispatcher->dispatchEvent(&up);
    // The press reaches all three. The release is stopped by "first", so the listener before it
    // has already been called and "late" gets no release.
    EXPECT_EQ(log, (std::vector<std::string>{"early down 6", "first down 6", "late down 6", "early up 6",
                                             "first up 6"}));
}

// The director switches the dispatcher off during transitions: touches and keys stop, custom
// events still go out.
TEST_F(Events, DisabledDispatcherBlocksTouchAndKeysOnly) {
    int touches = 0, keys = 0, customs = 0;
    auto* t = EventListenerTouchOneByOne::create();
    t->onTouchBegan = [&](Touch*, Event*) { ++touches; return false; };
    dispatcher->addEventListenerWithSceneGraphPriority(t, addNode(scene));
    auto* k = EventListenerKeyboard::create();
    k->onKeyReleased = [&](EventKeyboard::KeyCode, Event*) { ++keys; };
    dispatcher->addEventListenerWithFixedPriority(k, 1);
    dispatcher->addCustomEventListener("logic_click", [&](EventCustom*) { ++customs; });
    // Sends one event of each kind per call, so each counter grows by one at most. The touch is
    // ended every time, which frees id 0 for the next round.
    auto all = [&] {
        input.touchBegan(0, {});
        input.touchEnded(0, {});
        EventKeyboard up(EventKeyboard::KeyCode::KEY_BACK, false);
        dispatcher->dispatchEvent(&up);
        dispatcher->dispatchCustomEvent("logic_click");
    };
    dispatcher->setEnabled(false);
    all();
    // With the dispatcher off, the custom event is the only one to get through.
    EXPECT_EQ(std::vector<int>({touches, keys, customs}), std::vector<int>({0, 0, 1}));
    dispatcher->setEnabled(true);
    all();
    EXPECT_EQ(std::vector<int>({touches, keys, customs}), std::vector<int>({1, 1, 2}));
    // A disabled listener is skipped but stays registered.
    t->setEnabled(false);
    // The dispatcher is on here and only the touch listener is off, so its counter has to stay at
    // 1.
    all();
    EXPECT_EQ(touches, 1);
    EXPECT_TRUE(t->isRegistered());
}

TEST_F(Events, NoTouchesWhileATransitionRuns) {
    Scene* next = Scene::create();
    // These nodes belong to a scene that is not on stage yet. Their listeners are registered now
    // and have to start working once the transition has finished.
    listenOn(addNode(next, 0), "back", true);
    listenOn(addNode(next, 1), "front", false);
    listenOn(addNode(scene), "old", true);
    director->replaceScene(TransitionFade::create(1.f, next));
    director->step(0.1f);
    // 0.6 s of the 1 s fade have passed, so the tap below falls in the middle of the transition.
    director->step(0.5f);
    ASSERT_NE(director->getRunningTransition(), nullptr);
    tap(0);
    // Neither the old nor the new scene may hear the tap, although listeners that would claim it
    // exist in both.
    EXPECT_EQ(joined(), "");
    // This brings the time to 1.2 s, beyond the end of the fade. One more step follows before the
    // new scene is expected to be the running one.
    director->step(0.6f);
    director->step(0.1f);
    ASSERT_EQ(director->getRunningScene(), next);
    tap(1);
    // The front listener is asked first and declines, so the one behind it gets the rest of the
    // gesture. The old scene's listener stays silent.
    EXPECT_EQ(joined(), "frontB backB backM backE");
}

}  // namespace
