/*
 * Runs a timeline parsed from a layout string and checks which values it writes to the nodes and
 * when it calls its last-frame callback. The fixture builds the node tree and the timeline from
 * the same JSON text and attaches the timeline to the root as an action. Playback then advances
 * only through director steps of 1/60 s, so with a frame rate of 60 one step is one timeline frame
 * at normal speed. All expected numbers are counted in such steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/LayoutReader.h"

using namespace engine;
using editor::ActionTimeline;
using editor::LayoutReader;

namespace {
// Frames at 60 per second: "a" 0..10, "b" 11..20, "c" a single frame 21, "d" 22..40.
// "dot" moves from x 0 to 100 over a (linear) and back over b (eased), is hidden from 11,
// and fades only from frame 30 on.
const char* kLayout = R"({
  "format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "root", "children": [
    {"kind": "Node", "name": "box", "children": [{"kind": "Node", "name": "dot", "position": [5, 7]}]}]},
  "timeline": {
    "frameRate": 60,
    "animations": [
      {"name": "a", "start": 0, "end": 10}, {"name": "b", "start": 11, "end": 20},
      {"name": "c", "start": 21, "end": 21}, {"name": "d", "start": 22, "end": 40}],
    "tracks": [
      {"node": "box/dot", "property": "position", "frames": [
        {"frame": 0, "value": [0, 0]}, {"frame": 10, "value": [100, 0], "ease": "quadIn"}, {"frame": 20, "value": [0, 0]}]},
      {"node": "dot", "property": "visible", "frames": [{"frame": 0, "value": true}, {"frame": 11, "value": false}]},
      {"node": "dot", "property": "opacity", "frames": [{"frame": 30, "value": 255}, {"frame": 40, "value": 55}]}
    ]}})";
}  // namespace

class TimelineTest : public ::testing::Test {
protected:
    // The step after runWithScene is taken before the timeline exists, so it uses up none of the
    // frames the tests count. The null checks stop the test early, since everything after them
    // dereferences the root and the timeline.
    void SetUp() override {
        director = Director::getInstance();
        director->reset();
        log::setEcho(false);
        scene = Scene::create();
        director->runWithScene(scene);
        step();
        root = LayoutReader::createNodeFromString(kLayout, "timeline test");
        ASSERT_NE(root.get(), nullptr);
        scene->addChild(root);
        timeline = LayoutReader::createTimelineFromString(kLayout, "timeline test");
        ASSERT_NE(timeline.get(), nullptr);
        // Attaching the timeline does not start it: the nodes keep their layout values until a
        // test calls play or one of the goto methods.
        root->runAction(timeline);
        // The search goes below direct children, as "dot" sits inside "box".
        dot = root->seekByName("dot");
    }
    // Log echo is a global switch that SetUp turned off, so it is turned on again here for the
    // tests that follow.
    void TearDown() override {
        timeline.reset();
        root.reset();
        director->reset();
        log::stopCapture();
        log::clearCaptured();
        log::setEcho(true);
    }
    // Each pass is one timeline frame at speed 1. With setTimeSpeed(2) the same step covers two
    // frames.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director->step(1.f / 60.f);
    }

    Director* director = nullptr;
    Scene* scene = nullptr;
    // These two references keep the tree and the timeline alive apart from the scene and the
    // action list. One test stops all actions of the root and runs this same timeline again, which
    // needs an owner outside the root.
    RefPtr<Node> root;
    RefPtr<ActionTimeline> timeline;
    // Not owned: the pointer is valid as long as the root holds its subtree.
    Node* dot = nullptr;
};

// The cases share one timeline, so each pass first puts it back to a paused frame 0 without a
// callback. Every expected entry records the frame number seen inside the callback, which pins
// down the moment of the call and not just the number of calls.
TEST_F(TimelineTest, LastFrameCallbackRules) {
    struct Case {
        const char* name;
        // Sets the callback and starts playing; the callback writes into the calls list.
        std::function<void(ActionTimeline*, std::vector<std::string>&)> start;
        int framesAfter;
        std::vector<std::string> expected;  // the calls, each with the frame it saw
        bool playingAfter;
    };
    auto at = [](ActionTimeline* t, const std::string& what) { return what + "@" + std::to_string(t->getCurrentFrame()); };
    const Case cases[] = {
        {"a one-shot fires once",
         [&](ActionTimeline* t, auto& calls) {
             // Ten steps take "a" from 0 to 10. The other 20 steps are there to catch a second
             // call after the end.
             t->setLastFrameCallFunc([t, &calls, at] { calls.push_back(at(t, "end")); });
             t->play("a", false);
         },
         30, {"end@10"}, false},
        {"a loop fires at every wrap",
         [&](ActionTimeline* t, auto& calls) {
             // The callback sees frame 0, not 10, so in a loop it runs after the jump back. In 35
             // steps there are three laps, whether a lap is counted as 10 or 11 steps, and no
             // fourth.
             t->setLastFrameCallFunc([t, &calls, at] { calls.push_back(at(t, "wrap")); });
             t->play("a", true);
         },
         35, {"wrap@0", "wrap@0", "wrap@0"}, true},
        {"a callback that clears itself fires once even in a loop",
         [&](ActionTimeline* t, auto& calls) {
             // The entry is written before the callback clears itself, so no captured variable is
             // needed once the stored function may be gone.
             t->setLastFrameCallFunc([t, &calls, at] {
                 calls.push_back(at(t, "once"));
                 t->clearLastFrameCallFunc();
             });
             t->play("a", true);
         },
         40, {"once@0"}, true},
        {"a callback that plays the next animation",
         [&](ActionTimeline* t, auto& calls) {
             // The callback stays set across play, so the end of "b" calls it again with one entry
             // already in the list. On that second call it swaps itself for another callback,
             // which must not fire for the end that is being reported.
             t->setLastFrameCallFunc([t, &calls, at] {
                 calls.push_back(at(t, "end"));
                 if (calls.size() == 1)
                     t->play("b", false);
                 else
                     t->setLastFrameCallFunc([t, &calls, at] { calls.push_back(at(t, "replaced")); });
             });
             t->play("a", false);
         },
         40, {"end@10", "end@20"}, false},
        {"a single-frame animation fires on the next step",
         [&](ActionTimeline* t, auto& calls) {
             // Start and end are both 21, so there is no later frame to reach, yet exactly one
             // call is expected and it sees 21.
             t->setLastFrameCallFunc([t, &calls, at] { calls.push_back(at(t, "end")); });
             t->play("c", false);
         },
         5, {"end@21"}, false},
        {"an unknown name fires at once",
         [&](ActionTimeline* t, auto& calls) {
             // "missing" has to come before "returned", which shows that the callback runs inside
             // play itself when the name is not found.
             t->setLastFrameCallFunc([&calls] { calls.push_back("missing"); });
             t->play("nope", false);
             calls.push_back("returned");
         },
         5, {"missing", "returned"}, false},
        {"an unknown name played from its own callback waits a step each time",
         [&](ActionTimeline* t, auto& calls) {
             // The first call happens inside the outer play, and each of the three steps adds one
             // more, which gives four. If the nested play called back at once too, it would
             // recurse without end.
             t->setLastFrameCallFunc([t, &calls] {
                 calls.push_back("missing");
                 t->play("nope", true);
             });
             t->play("nope", true);
         },
         3, {"missing", "missing", "missing", "missing"}, false},
    };
    for (const Case& c : cases) {
        // The old callback refers to the calls vector of the previous pass, which no longer
        // exists. It is cleared first, before moving the timeline could fire it.
        timeline->clearLastFrameCallFunc();
        timeline->gotoFrameAndPause(0);
        std::vector<std::string> calls;
        c.start(timeline.get(), calls);
        step(c.framesAfter);
        EXPECT_EQ(calls, c.expected) << c.name;
        EXPECT_EQ(timeline->isPlaying(), c.playingAfter) << c.name;
    }
}

TEST_F(TimelineTest, FramesMoveTheTrackedNodes) {
    // Before any play nothing is touched.
    EXPECT_EQ(dot->getPosition(), Vec2(5, 7));
    timeline->play("a", false);
    EXPECT_EQ(dot->getPosition(), Vec2(0, 0));  // the first frame shows at once
    step(5);
    // Frame 5 is halfway through the linear stretch from 0 to 100.
    EXPECT_FLOAT_EQ(dot->getPositionX(), 50.f);
    EXPECT_TRUE(dot->isVisible());
    step(5);
    EXPECT_FLOAT_EQ(dot->getPositionX(), 100.f);
    EXPECT_EQ(dot->getOpacity(), 255);  // its track starts at frame 30: left alone

    timeline->play("b", false);  // 11..20, eased in from the key at 10
    EXPECT_FALSE(dot->isVisible());
    step(4);                                  // frame 15: t = 0.5, quadIn gives 0.25
    // 100 + (0 - 100) * 0.25 = 75.
    EXPECT_FLOAT_EQ(dot->getPositionX(), 75.f);

    timeline->gotoFrameAndPause(35);
    // Frame 35 is halfway between the keys at 30 and 40: 255 + (55 - 255) * 0.5 = 155.
    EXPECT_EQ(dot->getOpacity(), 155);
    EXPECT_FLOAT_EQ(dot->getPositionX(), 0.f);  // past its last key: the last value holds
    step(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 35);
    // Resuming goes on from the frame that was jumped to, so three steps lead from 35 to 38.
    timeline->resume();
    step(3);
    EXPECT_EQ(timeline->getCurrentFrame(), 38);
    timeline->pause();
    step(3);
    EXPECT_EQ(timeline->getCurrentFrame(), 38);

    timeline->setTimeSpeed(2.f);
    timeline->gotoFrameAndPlay(22, 40, false);
    // Four steps at double speed are eight frames: 22 + 8 = 30.
    step(4);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
}

TEST_F(TimelineTest, RunningAgainAfterTheRootsActionsStopKeepsPlaying) {
    // As a helper does: stop every action of the root, then run the timeline alone again.
    root->stopAllActions();
    // The fixture still holds a reference, so the timeline outlives stopAllActions and can be run
    // again.
    root->runAction(timeline);
    int ends = 0;
    timeline->setLastFrameCallFunc([&] { ++ends; });
    timeline->play("a", false);
    // Ten steps reach the end of "a"; the two extra ones would show a second call.
    step(12);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(dot->getPositionX(), 100.f);

    // A clone plays the same data on its own.
    RefPtr<ActionTimeline> copy = timeline->clone();
    // The animation list is carried over, but the playing state and the callback are not. The
    // original still has its callback set at this point, so the last check does tell the two
    // apart.
    EXPECT_EQ(copy->getAnimationInfos().size(), 4u);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_FALSE(copy->hasLastFrameCallFunc());
}
