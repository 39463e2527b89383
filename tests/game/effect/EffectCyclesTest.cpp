// The effect units' registrations, and the shared moves and members driven through the real tool
// manager: the active-tool toggle and guard, "test" from Before_4, a scene left mid-animation.
#include <typeinfo>

#include "EffectFixture.h"
#include "EffectShapes.h"
#include "EffectUnits.h"
#include "LogicData.h"
#include "engine/2d/Scene.h"
#include "engine/actions/ActionInterval.h"

using engine::Vec2;

namespace {

// The units' tables, in order.
const std::vector<std::string> kUnits[EffectUnits::kUnitCount] = {
    {"Default_1", "Default_2", "Default_3", "Default_4", "DefaultShadow_1", "DefaultShadow_3", "DefaultShadow_4",
     "DefaultShadow_6", "DefaultShadow_7", "DefaultNext"},
    {"BeforeEffect_None", "Before_1", "Before_2", "BeforeEffect_3", "Before_3", "Before_4", "BeforeNext"},
    {"Using_1", "Using_2", "Using_3", "Using_4", "Using_5", "Using_6", "Using_RotateNegative45", "UsingShadow_3",
     "UsingShadow_4", "UsingShadow_5", "UsingShadow_6", "UsingShadow_7", "UsingShadow_8", "UsingShadow_9",
     "UsingShadow_10", "UsingShadow_11", "UsingShadow_12", "UsingShadow_13", "Click_1", "Click_2", "Click_3",
     "Click_4", "ClickShadow_1", "ClickShadow_2", "ClickShadow_3"},
    {"After_1", "After_2", "After_3", "After_4", "After_5", "After_6", "After_RotateNegative45", "AfterShadow_1",
     "AfterShadow_2", "AfterShadow_4", "AfterShadow_5", "AfterNext"},
    {"DefaultEyeMask_1", "UsingEyeMask_1", "ClickEyeMask_1", "AfterEyeMask_1", "Default_Shower", "After_Shower",
     "Click_Shower", "Click_Painting", "Using_Painting", "Using_Blusher", "UsingShadow_Stone", "Default_Oil",
     "Click_Oil", "After_Oil", "UsingShadow_Oil", "DefaultShadow_2", "UsingShadow_10_Ext", "UsingShadow_6_Ext",
     "AfterShadow_4_Ext", "DefaultNext_Ext", "DefaultLipGross", "UsingLipGross", "UsingShadow_5_Lashes",
     "AfterShadow_delay"},
};
// The names this branch builds; all must be registered.
const std::vector<std::string> kBuilt = {
    "Default_1", "Default_2", "Default_3", "Default_4", "DefaultShadow_1", "DefaultShadow_3", "DefaultShadow_4",
    "DefaultShadow_6", "DefaultShadow_7", "DefaultNext", "DefaultShadow_2", "DefaultNext_Ext", "Default_Shower",
    "Default_Oil", "DefaultLipGross", "BeforeEffect_None", "Before_1", "Before_2", "BeforeEffect_3", "Before_3",
    "Before_4", "BeforeNext", "DefaultEyeMask_1", "UsingEyeMask_1", "ClickEyeMask_1", "AfterEyeMask_1"};

TEST(EffectUnits, EachUnitRegistersItsNamesInTableOrderUnderTheirOwnClasses) {
    size_t total = 0;
    for (int u = 0; u < EffectUnits::kUnitCount; ++u) {
        const auto& got = EffectUnits::names(static_cast<EffectUnits::Unit>(u));
        // Each unit holds exactly its table, in the table's order.
        const std::vector<std::string> expected(std::begin(kUnits[u]), std::end(kUnits[u]));
        EXPECT_EQ(got, expected) << "unit " << u;
        total += got.size();
        for (const std::string& n : got) {
            engine::Ref* made = RuntimeFactory::getInstance()->getRuntimeByName(n);
            ASSERT_NE(dynamic_cast<Effect*>(made), nullptr) << n;
            // A class's mangled name ends with its own name.
            const std::string type = typeid(*made).name();
            EXPECT_EQ(type.substr(type.size() - n.size()), n);
        }
    }
    for (const std::string& n : kBuilt) EXPECT_NE(RuntimeFactory::getInstance()->getRuntimeByName(n), nullptr) << n;
    EXPECT_EQ(total, 78u);
    engine::AutoreleasePool::getInstance()->clear();  // the effects made here
}

// Test effects over the shared toggle and guard, so their branches are seen through the manager.
std::vector<std::string>& probes() {
    static std::vector<std::string> seen;
    return seen;
}
class ToggleProbe : public Effect {
public:
    static ToggleProbe* createRuntime() { return makeRuntime<ToggleProbe>(); }
    void execute(Tool* tool, bool fromActive) override {
        probes().push_back(EffectShapes::enterActiveToggle(tool, fromActive) ? "enter" : fromActive ? "kept" : "left");
    }
};
class GuardProbe : public Effect {
public:
    static GuardProbe* createRuntime() { return makeRuntime<GuardProbe>(); }
    void execute(Tool* tool, bool) override {
        if (EffectShapes::isActive(tool)) {
            probes().push_back("guarded");
            return;
        }
        probes().push_back("returned");
    }
};
ClassBootLoader<ToggleProbe> toggleProbe("TestToggleProbe");
ClassBootLoader<GuardProbe> guardProbe("TestGuardProbe");

class EffectCycles : public EffectFixture {
public:
    void SetUp() override {
        EffectFixture::SetUp();
        probes().clear();
    }
    // A press held past the start of use, then released.
    void hold(Vec2 at, int id = 3) {
        input()->touchBegan(id, at);
        advance(0.35f);
        input()->touchEnded(id, at);
        frame();
    }
    Vec2 centre(const Tool* t) const { return t->convertToWorldSpace(Vec2(kW / 2, kH / 2)); }
};

TEST_F(EffectCycles, ToggleEntersKeepsAndLeavesTheActiveStateWhileTheGuardHoldsTheReturn) {
    Tool* t = makeFxTool("Default_1", "BeforeEffect_None", "TestToggleProbe", "RecClick", "TestGuardProbe");
    hold(centre(t));  // the tool itself: enters; the release's return is guarded
    EXPECT_TRUE(manager->isActive(t));
    hold(Vec2(300, 20));  // elsewhere: the active tool takes it and keeps its state
    EXPECT_TRUE(manager->isActive(t));
    // The tool itself again: leaves; the return runs in full inside the toggle, and the release,
    // whose tool the manager forgot with the active state, runs nothing more.
    hold(centre(t));
    EXPECT_FALSE(manager->isActive(t));
    EXPECT_EQ(probes(), (std::vector<std::string>{"enter", "guarded", "kept", "guarded", "returned", "left"}));
}

TEST_F(EffectCycles, Before4TellsTestOnlyForTheActiveToolDrivenFromOutside) {
    Tool* t = makeFxTool("Default_1", "Before_4");
    std::vector<std::string> heard;
    auto* listener = director->getEventDispatcher()->addCustomEventListener("test", [&](engine::EventCustom* e) {
        auto* data = static_cast<LogicData*>(e->getUserData());
        heard.push_back(data->name + (data->tool == t ? " fx" : " ?"));
    });
    const Vec2 outside(300, 20);
    touchAt(t, outside);
    run(t, "Before_4", true);  // not active
    manager->enterActive(t);
    run(t, "Before_4", false);  // the tool's own press
    touchAt(t, centre(t));
    run(t, "Before_4", true);  // inside the tool
    touchAt(t, outside);
    run(t, "Before_4", true);
    EXPECT_EQ(heard, (std::vector<std::string>{"false fx"}));
    // Through the manager: a press elsewhere drives the active tool.
    input()->touchBegan(4, outside);
    frame();
    input()->touchEnded(4, outside);
    frame();
    EXPECT_EQ(heard.size(), 2u);
    director->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(EffectCycles, ALockedToolTakesNoTouchUntilItsEndCallFreesIt) {
    Tool* t = makeFxTool("Default_1", "RecLift");
    EffectShapes::stopAndLock(t);
    EffectShapes::runLocked(t, t->getUseSprite(), engine::MoveTo::create(0.4f, Vec2(1, 1)), nullptr);
    toolEvents().clear();
    input()->touchBegan(5, centre(t));
    frame();
    input()->touchEnded(5, centre(t));
    EXPECT_TRUE(toolEvents().empty()) << "refused while locked";
    advance(0.4f);
    EXPECT_FALSE(t->isActionLock());
    input()->touchBegan(5, centre(t));
    frame();
    input()->touchEnded(5, centre(t));
    frame();
    EXPECT_EQ(toolEvents().front(), "RecLift fx");
}

// Leaving the scene mid-animation stops the tool's actions, end calls included, and frees the
// lock; stepping the clock afterwards (the tool kept, or gone) touches nothing.
TEST_F(EffectCycles, ASceneLeftMidAnimationStopsTheToolsActions) {
    Tool* lifted = makeFxTool("Default_1");
    Tool* mask = makeFxTool("DefaultEyeMask_1");
    touchAt(lifted, centre(lifted) + Vec2(9, 0));
    run(lifted, "Before_1");
    touchAt(mask, centre(mask) - Vec2(10, 0));
    run(mask, "UsingEyeMask_1");
    run(mask, "AfterEyeMask_1");
    EffectShapes::stopAndLock(lifted);
    EffectShapes::runLocked(lifted, lifted->getUseSprite(), engine::MoveTo::create(1.f, Vec2(0, 0)), nullptr);
    advance(0.2f);
    engine::Scene* other = engine::Scene::create();
    director->pushScene(other);  // the tools' scene stays, off stage
    frame();
    EXPECT_EQ(running(lifted), 0u);
    EXPECT_EQ(running(mask), 0u);
    EXPECT_FALSE(lifted->isActionLock());
    const Vec2 maskUse = mask->getUseSprite()->getPosition();
    advance(2.f);
    expectNear(mask->getUseSprite()->getPosition(), maskUse, "no end call ran");
    // Now the tools go altogether while the clock runs on.
    engine::Scene* last = engine::Scene::create();
    director->replaceScene(last);
    manager->clear(true);
    advance(2.f);
}

}  // namespace
