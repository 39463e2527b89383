// The touch cycle: touch scripts on a manual clock, checked against what the logic, the effects,
// the callbacks and the cancel event saw.
#include <functional>
#include <variant>

#include "tests/support/ExpectAsserts.h"
#include "ToolFixture.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"

using engine::Vec2;

namespace {

struct Down {
    int id;
    Vec2 at;
};
struct Move {
    int id;
    Vec2 at;
};
struct Up {
    int id;
    Vec2 at;
};
struct Cancel {
    int id;
    Vec2 at;
};
// Becomes whole frames of 1/60 s in ToolFixture::wait, rounded to the nearest: 0.35 s runs 21
// frames, just past the 0.3 s hold.
struct Wait {
    float seconds;
};
// Runs code between two touches. The scripts' lambdas capture nothing, so they reach the manager
// through getInstance().
struct Do {
    std::function<void()> what;
};
using Step = std::variant<Down, Move, Up, Cancel, Wait, Do>;

// The tools are 40 x 40, so sponge covers x 80 to 120 and comb x 180 to 220. They don't overlap,
// and kMiss lies outside both.
const Vec2 kSponge(100, 100);
const Vec2 kComb(200, 100);
const Vec2 kMiss(50, 400);

}  // namespace

class ToolManagerTest : public ToolFixture {
public:
    void SetUp() override {
        ToolFixture::SetUp();
        recordCallbacks();
        sponge = makeTool("sponge", kSponge);
        comb = makeTool("comb", kComb);
        toolEvents().clear();
    }
    // Feeds the steps in order; a step holds one alternative, so a single branch runs for it. Time
    // passes only in a Wait, so touches without one between them share the same instant and the
    // hold timer can't fire there.
    void play(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (auto* d = std::get_if<Down>(&s)) input()->touchBegan(d->id, d->at);
            if (auto* m = std::get_if<Move>(&s)) input()->touchMoved(m->id, m->at);
            if (auto* u = std::get_if<Up>(&s)) input()->touchEnded(u->id, u->at);
            if (auto* c = std::get_if<Cancel>(&s)) input()->touchCancelled(c->id, c->at);
            if (auto* w = std::get_if<Wait>(&s)) wait(w->seconds);
            if (auto* f = std::get_if<Do>(&s)) f->what();
        }
    }
    Tool* sponge = nullptr;
    Tool* comb = nullptr;
};

// The cases share one manager and one pair of tools, so the loop has to undo what the previous
// case changed before it plays the next.
TEST_F(ToolManagerTest, TouchScripts) {
    using V = std::vector<std::string>;
    const V tap = {"RecLift sponge", "click sponge", "tap sponge", "RecClick sponge"};
    // Started by the hold timer, the effect runs before the begin callback. A start by dragging
    // gives the opposite order, "begin" and then "RecUse", as the 11 point case shows.
    const V held = {"RecLift sponge", "down sponge", "RecUse sponge", "begin sponge"};
    // The arrange function runs after the common reset and before the event list is emptied, so
    // what it writes isn't part of the expected events.
    struct Case {
        const char* name;
        std::function<void(ToolManagerTest*)> arrange;
        std::vector<Step> steps;
        V expected;
    };
    // Builds an arrange step whose touch callback returns false for the one tag, which refuses
    // that tool, and true for other tools.
    auto refuse = [](const char* tag) {
        return [tag](ToolManagerTest* t) {
            t->manager->setTouchToolCallback([tag](Tool* tool) { return tool->getToolTag() != tag; });
        };
    };
    auto none = [](ToolManagerTest*) {};
    // The second and fourth cases bracket the drag limit: a path of 6 + 4 = 10 points still ends
    // as a tap, while a single move of 11 starts the use.
    const Case cases[] = {
        {"tap", none, {Down{1, kSponge}, Wait{0.1f}, Up{1, kSponge}, Wait{0.5f}}, tap},
        {"a tap moving 10 points is still a tap", none,
         {Down{1, kSponge}, Move{1, kSponge + Vec2(6, 0)}, Move{1, kSponge + Vec2(6, 4)}, Up{1, kSponge}}, tap},
        {"hold 0.3 s, release", none, {Down{1, kSponge}, Wait{0.35f}, Move{1, kSponge + Vec2(0, 2)}, Up{1, kSponge}},
         {"RecLift sponge", "down sponge", "RecUse sponge", "begin sponge", "move sponge", "drag sponge",
          "up sponge", "RecReturn sponge", "end sponge"}},
        {"11 points within 0.3 s start on that move", none,
         {Down{1, kSponge}, Move{1, kSponge + Vec2(11, 0)}, Wait{0.5f}, Move{1, kSponge + Vec2(20, 0)},
          Up{1, kSponge + Vec2(20, 0)}},
         {"RecLift sponge", "down sponge", "begin sponge", "RecUse sponge", "move sponge", "drag sponge", "up sponge",
          "RecReturn sponge", "end sponge"}},
        {"refused: exited at once, the next press cancels it", refuse("sponge"),
         {Down{1, kSponge}, Wait{0.5f}, Move{1, kSponge + Vec2(30, 0)}, Up{1, kSponge}, Down{2, kComb}, Up{2, kComb}},
         {"refused sponge", "RecReturn sponge", "cancel sponge", "RecReturn sponge", "RecLift comb", "click comb",
          "tap comb", "RecClick comb"}},
        {"refused while in the bar's scroll: nothing", [](ToolManagerTest* t) {
             // With the scroll flag set, a refused press leaves no trace, not even the "refused"
             // callback that the refusal above writes.
             t->manager->setToolInScroll(true);
             t->manager->setTouchToolCallback([](Tool*) { return false; });
         },
         {Down{1, kSponge}, Wait{0.5f}, Up{1, kSponge}}, {}},
        {"refused on the drag start", [](ToolManagerTest* t) {
             // The callback is asked once at the press and again when the drag wants to start.
             // Counting the calls lets the first through (1 == 1) and refuses the second (2 == 1
             // is false). The count is shared, since it must outlive this arrange function and
             // stay common to copies of the callback.
             auto calls = std::make_shared<int>(0);
             t->manager->setTouchToolCallback([calls](Tool*) { return ++*calls == 1; });
         },
         {Down{1, kSponge}, Move{1, kSponge + Vec2(12, 0)}, Move{1, kSponge + Vec2(30, 0)}, Up{1, kSponge}},
         {"RecLift sponge", "refused sponge", "RecReturn sponge"}},
        {"second finger before the start", none,
         {Down{1, kSponge}, Down{2, kComb}, Move{1, kSponge + Vec2(30, 0)}, Up{1, kSponge}, Wait{0.1f}, Up{2, kComb},
          Wait{0.5f}},
         {"RecLift sponge", "cancel sponge", "RecReturn sponge", "RecLift comb", "click comb", "tap comb",
          "RecClick comb"}},
        {"second finger after the start: one touch-up before the after effect", none,
         {Down{1, kSponge}, Wait{0.35f}, Down{2, kComb}, Move{1, kSponge + Vec2(30, 0)}, Cancel{1, kSponge},
          Up{2, kComb}},
         {"RecLift sponge", "down sponge", "RecUse sponge", "begin sponge", "cancel sponge", "up sponge",
          "RecReturn sponge", "RecLift comb", "click comb", "tap comb", "RecClick comb"}},
        {"the active tool by a miss, ended by a hit", [](ToolManagerTest* t) { t->manager->enterActive(t->sponge); },
         {Down{1, kMiss}, Up{1, kMiss}, Down{1, kComb}, Up{1, kComb}},
         {"RecLift sponge*", "click sponge", "tap sponge", "RecClick sponge*", "up sponge", "RecReturn sponge",
          "RecLift comb", "click comb", "tap comb", "RecClick comb"}},
        {"a miss without an active or saved tool is not taken", none, {Down{1, kMiss}, Up{1, kMiss}}, {}},
        {"a miss drives the saved tool", [](ToolManagerTest* t) { t->manager->setShouldSavedTool(true); },
         {Down{1, kSponge}, Up{1, kSponge}, Down{1, kMiss}, Up{1, kMiss}},
         {"RecLift sponge", "click sponge", "tap sponge", "RecClick sponge", "RecLift sponge", "click sponge",
          "tap sponge", "RecClick sponge"}},
        {"cancel before the start: touch-up without touch-down, no late start", none,
         {Down{1, kSponge}, Cancel{1, kSponge}, Wait{0.5f}},
         {"RecLift sponge", "up sponge", "RecReturn sponge", "end sponge"}},
        {"cancel after the start", none, {Down{1, kSponge}, Wait{0.35f}, Cancel{1, kSponge}},
         {"RecLift sponge", "down sponge", "RecUse sponge", "begin sponge", "up sponge", "RecReturn sponge",
          "end sponge"}},
        {"exit before the start, then the stale timer", none,
         {Down{1, kSponge}, Do{[] { ToolManager::getInstance()->toolExitUse(); }}, Wait{0.5f},
          Do{[] { ToolManager::getInstance()->executeMoveEffect(0.3f); }},  // a start arriving late anyway
          Move{1, kSponge + Vec2(30, 0)}, Up{1, kSponge}},
         {"RecLift sponge", "RecReturn sponge"}},
        {"exit after the start", none,
         {Down{1, kSponge}, Wait{0.35f}, Do{[] { ToolManager::getInstance()->toolExitUse(); }}, Up{1, kSponge}},
         {"RecLift sponge", "down sponge", "RecUse sponge", "begin sponge", "up sponge", "RecReturn sponge"}},
        {"clear after the start", none,
         {Down{1, kSponge}, Wait{0.35f}, Do{[] { ToolManager::getInstance()->clear(true); }}, Up{1, kSponge}},
         {"RecLift sponge", "down sponge", "RecUse sponge", "begin sponge", "up sponge"}},
        {"clear before the start: no late start", none,
         {Down{1, kSponge}, Do{[] { ToolManager::getInstance()->clear(true); }}, Wait{0.5f}, Up{1, kSponge}},
         {"RecLift sponge"}},
        {"the manager leaves the stage after the start", none,
         {Down{1, kSponge}, Wait{0.35f}, Do{[] { ToolManager::getInstance()->unregisterManager(); }}, Wait{0.5f},
          Up{1, kSponge}},
         {"RecLift sponge", "down sponge", "RecUse sponge", "begin sponge", "up sponge"}},
        {"unregistering the held tool ends its press", none,
         {Down{1, kSponge}, Wait{0.35f}, Do{[] {
              // The tool is looked up when the step runs, while the press is still held, so this
              // drops the very tool whose use is under way.
              auto* m = ToolManager::getInstance();
              m->unregisterTool(m->getCurrentTool());
          }},
          Up{1, kSponge}},
         {"RecLift sponge", "down sponge", "RecUse sponge", "begin sponge", "up sponge"}},
        {"a click callback that clears the manager", [](ToolManagerTest* t) {
             // Replaces the recording click callback with one that also empties the manager in the
             // middle of the tap. RecClick must not follow, and the second press finds no
             // registered tool.
             t->manager->setToolClickCallback([](Tool* tool) {
                 toolEvents().push_back("tap " + tool->getToolTag());
                 ToolManager::getInstance()->clear(true);
             });
         },
         {Down{1, kSponge}, Up{1, kSponge}, Down{1, kSponge}, Up{1, kSponge}},
         {"RecLift sponge", "click sponge", "tap sponge"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!manager->getParent()) {
            // Some cases end with the manager detached. It has to be attached before the tools are
            // registered, because a detached manager refuses them. The check on the parent matters
            // too, since attaching it twice raises an assert.
            manager->clear(true);
            manager->registerManager(scene, 49);
        }
        // Registering a tool that is already there adds nothing, so these calls only bring back
        // tools that the last case dropped.
        manager->registerTool(sponge);
        manager->registerTool(comb);
        manager->setToolInScroll(false);
        manager->setShouldSavedTool(false);
        // A tool saved by one case could otherwise be driven by a miss in a later one.
        manager->clearSavedTool();
        // Needed in each round because a case may have put its own click callback in place. The
        // touch callback is emptied next, so a refusal doesn't carry over.
        recordCallbacks();
        manager->setTouchToolCallback(nullptr);
        c.arrange(this);
        toolEvents().clear();
        play(c.steps);
        EXPECT_EQ(toolEvents(), c.expected);
        // Only an exited press keeps its tool, for the next touch-down to cancel.
        if (manager->isInUse()) {
            EXPECT_EQ(manager->getCurrentTool(), nullptr);
        }
        // Whatever happened, the tools are back at their own z-order.
        EXPECT_EQ(sponge->getLocalZOrder(), 0);
        EXPECT_EQ(comb->getLocalZOrder(), 0);
        // Ending an active tool writes its own events, so the list is emptied after this call.
        manager->exitActive();
        toolEvents().clear();
        // Leave no press behind for the next case.
        manager->toolExit(false);
        manager->toolEnterUse();
    }
}

// Follows one drag through its three stages: the move that crosses the limit, a move that carries
// the use image, and the release.
TEST_F(ToolManagerTest, DragMovesTheUseImageAndFeedsTheLogicSegments) {
    play({Down{1, kSponge}, Move{1, kSponge + Vec2(11, 0)}});
    // The crossing move starts the use without moving the tool.
    EXPECT_EQ(sponge->getUseSprite()->getPosition(), Vec2(20, 20));
    // While in use the tool is drawn one above the manager's base order. The release below must
    // put it back to its own 0.
    EXPECT_EQ(sponge->getLocalZOrder(), manager->getZOrderBase() + 1);
    play({Move{1, Vec2(150, 160)}});
    // The use image's local (0, 0) lands exactly on the finger, whatever the offset at which the
    // press began.
    EXPECT_EQ(sponge->getUseSprite()->convertToWorldSpace(Vec2::ZERO), Vec2(150, 160));
    play({Up{1, Vec2(150, 160)}});
    EXPECT_EQ(sponge->getLocalZOrder(), 0);
}

// Bad effects and logics must not break the touch cycle: the step concerned is skipped or the old
// logic kept, the fault is logged, and the rest goes on.
TEST_F(ToolManagerTest, NamesAndBadIndexes) {
    // Adding a name again returns the index it already has. The lookup below is case-sensitive and
    // gives -1 for a name it doesn't find.
    EXPECT_EQ(manager->addLogic("Logic_1"), manager->addLogic("Logic_1"));
    EXPECT_EQ(ToolManager::isContain(manager->getLogicNames(), "logic_1"), -1);
    // A before effect "none", a using index out of range, an unknown click effect.
    sponge->setBeforeState(manager->addBeforeEffect("none"));
    sponge->setUsingState(99);
    // An unknown name is accepted here and still gets an index. The failure shows only when the
    // effect is due to run.
    sponge->setClickState(manager->addClickEffect("NoSuchEffect"));
    engine::log::clearCaptured();
    // The held press reaches the before and using effects, the tap after it the click effect. Both
    // are needed to meet the three bad settings.
    play({Down{1, kSponge}, Wait{0.35f}, Up{1, kSponge}, Down{1, kSponge}, Up{1, kSponge}});
    // RecLift, RecUse and RecClick are absent, yet the logic and callback events around them keep
    // their usual order. RecReturn still runs because the after effect was left alone.
    EXPECT_EQ(toolEvents(), (std::vector<std::string>{"down sponge", "begin sponge", "up sponge", "RecReturn sponge",
                                                      "end sponge", "click sponge", "tap sponge"}));
    // The messages say "no effect", "invalid effect index: 99" and "no effect named NoSuchEffect
    // was found".
    EXPECT_TRUE(engine::log::capturedContains("无效果"));
    EXPECT_TRUE(engine::log::capturedContains("无效的效果下标:99"));
    EXPECT_TRUE(engine::log::capturedContains("没有找到名为NoSuchEffect的效果"));
    // A logic index that names nothing keeps the tool's logic.
    OperateLogic* logic = sponge->getLogic();
    sponge->refreshLogic(-1);
    EXPECT_TRUE(engine::log::capturedContains("无效的逻辑处理下标:-1"));
    // Here the index itself is valid but its name has no class behind it. The tool must keep the
    // same logic object, as it does for the index -1 above.
    sponge->refreshLogic(manager->addLogic("NoSuchLogic"));
    EXPECT_EQ(sponge->getLogic(), logic);
}

TEST_F(ToolManagerTest, RaisedAboveTheHighestToolInLaterScenesToo) {
    Tool* tall = makeTool("tall", Vec2(300, 300));
    tall->setLocalZOrder(60);
    // makeTool registered the tool while its order was still 0. Since a second registration is
    // ignored, it has to be taken out and registered again for the manager to see 60.
    manager->unregisterTool(tall);
    manager->registerTool(tall);
    EXPECT_EQ(manager->getZOrderBase(), 60);
    play({Down{1, kSponge}});
    // The base is now 60, so the pressed tool goes to 60 + 1 = 61.
    EXPECT_EQ(sponge->getLocalZOrder(), 61);
    play({Up{1, kSponge}});
    EXPECT_EQ(sponge->getLocalZOrder(), 0);

    engine::Scene* later = engine::Scene::create();
    director->replaceScene(later);
    // The scene change takes effect with the next frame, so one is run before the manager is moved
    // to the new scene.
    frame();
    manager->clear(true);
    manager->clearToolfnCall();
    manager->registerManager(later, 49);
    Tool* brush = makeTool("brush", kSponge, true, later);
    play({Down{1, kSponge}});
    // The brush's own order is 0, so 61 shows that the base of 60 outlasts both clear(true) and
    // the tool that set it.
    EXPECT_EQ(brush->getLocalZOrder(), 61);
    play({Up{1, kSponge}});
}

// Walks the manager through attached, detached with its tools kept, attached again, and emptied.
TEST_F(ToolManagerTest, AttachingAndRegistering) {
    enginetest::ExpectAsserts expect(1);  // registering a manager twice
    engine::resetAssertFailureCount();
    // The second attachment counts as one failed assert and logs that clear() must come first. The
    // manager stays where it was.
    manager->registerManager(scene, 49);  // attached already
    EXPECT_EQ(engine::assertFailureCount(), 1);
    EXPECT_TRUE(engine::log::capturedContains("ToolManager 已注册,要重新注册请先调用clear()"));
    EXPECT_EQ(manager->getParent(), scene);

    // With false the manager is detached but keeps its two tools; clear(true) further down drops
    // them as well.
    manager->clear(false);
    EXPECT_EQ(manager->getTools().size(), 2u);
    Tool* late = makeTool("late", Vec2(300, 300));  // not attached: refused
    EXPECT_TRUE(engine::log::capturedContains("ToolManager 未注册..."));
    EXPECT_EQ(manager->getTools().size(), 2u);
    // A detached manager declines the touch even when given no touch and no event.
    EXPECT_FALSE(manager->toolTouchBegin(nullptr, nullptr));

    manager->registerManager(scene, 49);
    manager->registerTool(late);
    manager->registerTool(late);  // once only
    EXPECT_EQ(manager->getTools().size(), 3u);
    // Registration also connects the logic: it learns the scene, its tool and the tool's data
    // object.
    EXPECT_EQ(late->getLogic()->getContainer(), scene);
    EXPECT_EQ(late->getLogic()->getTool(), late);
    EXPECT_EQ(late->getLogic()->getData(), late->getToolBean());

    manager->enterActive(comb);
    play({Down{1, kSponge}, Up{1, kSponge}});
    // The tap is remembered although the fixture's SetUp passed false to setShouldSavedTool, so
    // clear(true) below has a saved tool to drop.
    EXPECT_EQ(manager->getSavedTool(), sponge);
    manager->clear(true);
    EXPECT_TRUE(manager->getTools().empty());
    EXPECT_EQ(manager->getActiveTool(), nullptr);
    EXPECT_EQ(manager->getSavedTool(), nullptr);
    EXPECT_EQ(manager->getParent(), nullptr);
    EXPECT_NE(ToolManager::isContain(manager->getLogicNames(), "RecLogic"), -1);  // names stay
}

// Puts the tools into three roles at once, sponge as current and saved and comb as active, then
// removes sponge and checks that no role is still filled.
TEST_F(ToolManagerTest, UnregisteringForgetsTheToolEverywhere) {
    manager->setShouldSavedTool(true);
    play({Down{1, kSponge}, Wait{0.35f}});
    manager->enterActive(comb);  // as a using effect may do
    EXPECT_EQ(manager->getSavedTool(), sponge);
    EXPECT_EQ(manager->getCurrentTool(), sponge);
    toolEvents().clear();
    manager->unregisterTool(sponge);
    EXPECT_EQ(manager->getCurrentTool(), nullptr);
    EXPECT_EQ(manager->getSavedTool(), nullptr);
    EXPECT_EQ(manager->getActiveTool(), nullptr);
    EXPECT_EQ(sponge->getLocalZOrder(), 0);
    // Its press ends with its touch-up; the active tool is ended as well.
    EXPECT_EQ(toolEvents(), (std::vector<std::string>{"up sponge", "up comb", "RecReturn comb"}));
    // The saved-tool setting is still on, so the miss below would drive sponge if the manager had
    // kept it.
    toolEvents().clear();
    play({Up{1, kSponge}, Down{1, kMiss}, Up{1, kMiss}});  // nothing left to drive
    EXPECT_TRUE(toolEvents().empty());
}
