/*
 * Tests scene switching and frame stepping by running a director by hand, one step(dt) per frame,
 * and comparing life-cycle lines with an expected list. Probe scenes and nodes write those lines
 * to one journal in the fixture, which tests clear when only later lines matter. Asking for a
 * scene change merely queues it; the next step applies it, before that frame's timers run. An
 * expected list therefore belongs to particular steps, and moving a step or a clear changes what
 * it must hold.
 */
#include "engine/2d/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreProbe.h"
#include "engine/actions/Action.h"
#include "engine/events/EventDispatcher.h"
#include "engine/2d/Scheduler.h"
#include "engine/2d/Transition.h"
#include "engine/base/EngineThread.h"
#include "engine/base/RefPtr.h"

namespace {

using namespace engine;
using coretest::DirectorFixture;
using coretest::Journal;
using coretest::StepCounter;
using coretest::NodeProbe;
using coretest::SceneProbe;
using Lines = std::vector<std::string>;

class DirectorTest : public DirectorFixture {
protected:
    SceneProbe* scene(const std::string& name) { return SceneProbe::make(&journal, name); }
    // Runs a scene and forgets its entry lines.
    SceneProbe* started(const std::string& name) {
        SceneProbe* s = scene(name);
        director()->runWithScene(s);
        // A step of zero seconds applies the queued scene without advancing time, so tests that
        // count tenths of a second start from zero.
        director()->step(0.f);
        journal.clear();
        return s;
    }
};

TEST_F(DirectorTest, SceneChangesWaitForTheNextFrame) {
    SceneProbe* a = scene("a");
    director()->runWithScene(a);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    director()->step(0.f);
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(journal.lines, (Lines{"a.enter", "a.enterDone"}));
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(a->isTransitionFinished());
}

TEST_F(DirectorTest, ReplaceFromInsideTheRunningScenesOwnCallback) {
    SceneProbe* a = started("a");
    Scene* seenDuring = nullptr;
    // With a zero delay this fires in the first step below, while a is running. The director must
    // not destroy a scene whose own callback is still executing.
    a->scheduleOnce(
        [this, a, &seenDuring](float) {
            director()->replaceScene(scene("b"));
            seenDuring = director()->getRunningScene();
            a->setTag(5);  // the scene is still whole after asking to be replaced
        },
        0.f, "leave");
    director()->step(0.1f);
    EXPECT_EQ(seenDuring, a);
    EXPECT_TRUE(journal.lines.empty()) << "nothing changes within the frame that asked";
    director()->step(0.1f);
    // Without a transition the old scene is taken down completely, destructor included, before the
    // new one enters.
    EXPECT_EQ(journal.lines, (Lines{"a.exitStart", "a.exit", "a.cleanup", "a.dtor", "b.enter", "b.enterDone"}));
    EXPECT_EQ(director()->getRunningScene()->getName(), "b");
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, LifeCycleThroughAFade) {
    SceneProbe* a = started("a");
    SceneProbe* b = scene("b");
    TransitionFade* fade = TransitionFade::create(1.f, b);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getFadeColor(), Color3B::BLACK);
    fade->addChild(NodeProbe::make(&journal, "own"));  // a child of the transition itself
    director()->replaceScene(fade);

    director()->step(0.1f);
    // b has entered but has no enterDone yet, and a has only started to exit: both scenes stay
    // half way through their change until the fade ends.
    EXPECT_EQ(journal.lines, (Lines{"own.enter", "b.enter", "a.exitStart", "own.enterDone"}));
    EXPECT_EQ(director()->getRunningScene(), b) << "game code sees the incoming scene";
    EXPECT_EQ(director()->getRunningTransition(), fade);
    EXPECT_FALSE(director()->getEventDispatcher()->isEnabled()) << "no touches or keys meanwhile";
    EXPECT_TRUE(a->isRunning());

    journal.clear();
    // The first frame already counted 0.1 s, so these eight bring the fade to 0.9 s, just short of
    // its end.
    for (int i = 2; i <= 9; ++i) director()->step(0.1f);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_NE(director()->getRunningTransition(), nullptr);

    director()->step(0.1f);  // one second has passed
    // b completes its entry before a is destroyed, and the transition's own child goes last. b has
    // no exit lines, since it stays running when the transition hands it over.
    EXPECT_EQ(journal.lines, (Lines{"b.enterDone", "a.exit", "a.cleanup", "a.dtor", "own.exitStart", "own.exit",
                                    "own.cleanup", "own.dtor"}));
    EXPECT_EQ(director()->getRunningTransition(), nullptr);
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
    EXPECT_TRUE(b->isTransitionFinished());
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, FadeCoversTheScreenHalfWayAndSwapsScenesThere) {
    started("a");
    SceneProbe* b = scene("b");
    TransitionFade* fade = TransitionFade::create(1.f, b, Color3B::WHITE);
    RefPtr<TransitionFade> keep(fade);
    director()->replaceScene(fade);
    struct Point {
        int frame;
        uint8_t opacity;
    };
    // 0.1 s per frame: rises over the first half, falls over the second.
    const Point points[] = {{1, 51}, {3, 153}, {5, 255}, {7, 153}, {9, 51}};
    // Each half lasts 0.5 s, and opacity is 255 times the covered share of it: 0.1 / 0.5 gives 51
    // at frame 1, 0.3 / 0.5 gives 153 at frame 3, and the 0.3 s left at frame 7 gives 153 again.
    int frame = 0;
    for (const Point& p : points) {
        while (frame < p.frame) {
            director()->step(0.1f);
            ++frame;
        }
        EXPECT_EQ(fade->getFadeLayer()->getOpacity(), p.opacity) << "frame " << p.frame;
        EXPECT_EQ(fade->getFadeLayer()->getColor(), Color3B::WHITE);
    }
}

TEST_F(DirectorTest, PushKeepsTheSceneUnderneathAndPopBringsItBack) {
    SceneProbe* a = started("a");
    int fires = 0;
    a->schedule([&](float) { ++fires; }, "tick");
    director()->pushScene(scene("b"));
    director()->step(0.1f);  // the switch comes before this frame's timers
    EXPECT_EQ(journal.lines, (Lines{"a.exitStart", "a.exit", "b.enter", "b.enterDone"}));
    EXPECT_EQ(fires, 0);
    EXPECT_TRUE(a->isScheduled("tick")) << "paused, not cleaned up";
    EXPECT_EQ(director()->getSceneStackSize(), 2u);

    journal.clear();
    director()->popScene();
    director()->step(0.1f);
    EXPECT_EQ(journal.lines, (Lines{"b.exitStart", "b.exit", "b.cleanup", "b.dtor", "a.enter", "a.enterDone"}));
    // The switch comes before the timers here too: a is entered again first, so its tick fires in
    // the very frame that brings it back.
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(director()->getRunningScene(), a);
}

TEST_F(DirectorTest, PushThroughAFadeKeepsTheOutgoingSceneStacked) {
    SceneProbe* a = started("a");
    director()->pushScene(TransitionFade::create(0.2f, scene("b")));
    director()->step(0.1f);
    director()->step(0.1f);
    // Unlike after a replace, a exits without cleanup or destructor lines, because the stack still
    // holds it for the pop.
    EXPECT_EQ(journal.lines, (Lines{"b.enter", "a.exitStart", "b.enterDone", "a.exit"}));
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    journal.clear();
    director()->popScene();
    director()->step(0.1f);
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(journal.with("a."), (Lines{"a.enter", "a.enterDone"}));
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheDirector) {
    started("a");
    director()->popScene();
    EXPECT_FALSE(director()->isEnded()) << "ends at the start of the next frame";
    director()->step(0.1f);
    EXPECT_EQ(journal.lines, (Lines{"a.exitStart", "a.exit", "a.cleanup", "a.dtor"}));
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 0u);

    // Ending is not final: a newly run scene clears the ended state once a step has applied it.
    director()->runWithScene(scene("again"));
    director()->step(0.1f);
    EXPECT_FALSE(director()->isEnded());
    EXPECT_EQ(director()->getRunningScene()->getName(), "again");
}

TEST_F(DirectorTest, EndCleansUpScenesPushedUnderneathToo) {
    started("a");
    director()->pushScene(scene("b"));
    director()->step(0.f);
    journal.clear();
    director()->end();
    director()->step(0.f);
    // Scenes go from the top of the stack down. b is running and gets its exit lines; a already
    // exited when b was pushed, so it is only cleaned up and destroyed.
    EXPECT_EQ(journal.lines, (Lines{"b.exitStart", "b.exit", "b.cleanup", "b.dtor", "a.cleanup", "a.dtor"}));
}

TEST_F(DirectorTest, ReplacingDuringAFadeFinishesTheFadeFirst) {
    started("a");
    director()->replaceScene(TransitionFade::create(1.f, scene("b")));
    director()->step(0.1f);
    journal.clear();
    director()->replaceScene(scene("c"));
    director()->step(0.1f);
    // The fade is only 0.1 s into its 1 s, yet this step completes it at once. b finishes entering
    // and a is destroyed before b leaves for c, so b never exits from a half-finished entry.
    EXPECT_EQ(journal.lines, (Lines{"b.enterDone", "a.exit", "a.cleanup", "a.dtor", "b.exitStart", "b.exit",
                                    "b.cleanup", "b.dtor", "c.enter", "c.enterDone"}));
    // The fade switched events off when it began, so cutting it short must switch them back on.
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, FadeIntoTheRunningSceneItselfKeepsItRunning) {
    SceneProbe* a = started("a");
    director()->replaceScene(TransitionFade::create(0.1f, a));
    director()->step(0.1f);
    director()->step(0.1f);
    // Incoming and outgoing scene are the same object, so it must neither enter twice nor be
    // exited or cleaned up as the outgoing one. Only the end of the transition is logged.
    EXPECT_EQ(journal.lines, (Lines{"a.enterDone"}));
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
}

TEST_F(DirectorTest, PauseStopsTimersAndActionsOnly) {
    SceneProbe* a = started("a");
    int fires = 0, posted = 0;
    a->schedule([&](float) { ++fires; }, "tick");
    // The handle keeps the counter readable after a, the node that runs it, has been replaced and
    // destroyed.
    RefPtr<StepCounter> stepper = StepCounter::create();
    a->runAction(stepper);
    director()->step(0.1f);
    int steps = stepper->steps;
    ASSERT_EQ(fires, 1);

    director()->pause();
    EXPECT_TRUE(director()->isPaused());
    EngineThread::post([&] { ++posted; });
    director()->replaceScene(scene("b"));
    director()->step(0.1f);
    director()->step(0.1f);
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(stepper->steps, steps);
    EXPECT_EQ(posted, 1) << "the queue still drains";
    EXPECT_EQ(director()->getRunningScene()->getName(), "b") << "scene changes still apply";

    director()->resume();
    int bFires = 0;
    director()->getRunningScene()->schedule([&](float) { ++bFires; }, "tick");
    director()->step(0.1f);
    EXPECT_EQ(bFires, 1);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrame) {
    started("a");
    int posted = 0;
    EngineThread::post([&] { ++posted; });
    uint64_t frames = director()->getTotalFrames();
    director()->stopAnimation();
    director()->step(0.1f);
    // The task is held back, not lost: the skipped step leaves the queue alone and the next real
    // frame runs it.
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(director()->getTotalFrames(), frames);
    director()->startAnimation();
    director()->step(0.1f);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(director()->getTotalFrames(), frames + 1);
}

TEST_F(DirectorTest, FrameOrderQueueSceneChangeTimersVisitPool) {
    class Watched : public Scene {
    public:
        Journal* j = nullptr;
        static Watched* make(Journal* journal) {
            auto* w = new Watched();
            w->j = journal;
            w->init();
            w->autorelease();
            return w;
        }
        void onEnter() override {
            j->add("enter");
            Scene::onEnter();
        }
        void visit(Renderer* r, const Mat4& t, uint32_t f) override {
            j->add("visit");
            Scene::visit(r, t, f);
        }
    };
    // The destructor is the probe: autoreleased during the frame, the object logs at the moment
    // the pool lets go of it.
    class Temp : public Ref {
    public:
        explicit Temp(Journal* journal) : j(journal) {}
        ~Temp() override { j->add("pool"); }
        Journal* j;
    };
    started("a");
    Watched* w = Watched::make(&journal);
    // The timer's target is the test object, not scene a, so replacing a in this frame does not
    // remove the timer.
    director()->getScheduler()->schedule([this](float) { journal.add("timer"); }, this, 0.f, 0, 0.f, false, "t");
    EngineThread::post([this, w] {
        journal.add("queue");
        director()->replaceScene(w);  // asked from the queue: applies in this same frame
        (new Temp(&journal))->autorelease();
    });
    // One step covers the whole order: queue, scene change, timers, visit, pool. Emptying the pool
    // last lets objects autoreleased during a frame be used until it ends.
    director()->step(0.1f);
    EXPECT_EQ(journal.lines,
              (Lines{"queue", "a.exitStart", "a.exit", "a.cleanup", "a.dtor", "enter", "timer", "visit", "pool"}));
}

TEST_F(DirectorTest, ResetLeavesNothingBehind) {
    SceneProbe* a = started("a");
    int fires = 0;
    a->schedule([&](float) { ++fires; }, "tick");
    int plain = 0;
    director()->getScheduler()->schedule([&](float) { ++fires; }, &plain, 0.f, false, "t");
    director()->getEventDispatcher()->addCustomEventListener("e", [&](EventCustom*) { ++fires; });
    director()->replaceScene(TransitionFade::create(1.f, scene("b")));
    // Starts the fade, so the reset has to deal with two live scenes and a transition at once.
    director()->step(0.f);
    director()->pause();
    director()->stopAnimation();
    director()->setFrameSize(Size(1, 1));

    director()->reset();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 0u);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
    EXPECT_EQ(director()->getWinSize(), Size(640, 960));
    EXPECT_FALSE(director()->getScheduler()->isScheduled("t", &plain));
    EXPECT_EQ(journal.with("a.dtor").size(), 1u);
    EXPECT_EQ(journal.with("b.dtor").size(), 1u);
    // The zero-length step above may have fired timers, so only growth after the reset counts.
    // Animation is on again by now, so the step below does run a frame and would fire a leftover
    // timer.
    int before = fires;
    director()->getEventDispatcher()->dispatchCustomEvent("e");
    director()->step(0.1f);
    EXPECT_EQ(fires, before);
}

TEST_F(DirectorTest, GeometryFollowsTheFrameUntilAViewSetsIt) {
    director()->setFrameSize(Size(1080, 1920));
    EXPECT_EQ(director()->getFrameSize(), Size(1080, 1920));
    EXPECT_EQ(director()->getWinSize(), Size(1080, 1920));
    EXPECT_EQ(director()->getVisibleSize(), Size(1080, 1920));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
    // The arguments are window size, visible origin and visible size. A width of 640 on a 1080 x
    // 1920 frame gives a height of 640 x 1920 / 1080 = 1137.78. From here the window size no
    // longer equals the frame size.
    director()->setViewGeometry(Size(640, 1137.78f), Vec2(0, 1), Size(640, 1135));
    EXPECT_EQ(director()->getWinSize(), Size(640, 1137.78f));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2(0, 1));
    EXPECT_EQ(director()->getVisibleSize(), Size(640, 1135));
    EXPECT_EQ(director()->getFrameSize(), Size(1080, 1920));
    EXPECT_EQ(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(director()->getRenderer(), nullptr);

    director()->setAnimationInterval(1.0 / 30.0);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30.0);
}

}  // namespace
