// The soft eraser: the whole target at every refresh, a 20 Hz re-stamp while held, the events.
#include <fstream>

#include "CanvasFixture.h"
#include "Logic_2.h"
#include "engine/effects/ParticleSystem.h"

using namespace canvastest;

class Logic2Test : public CanvasFixture {};

TEST_F(Logic2Test, EveryRefreshShowsTheWholeTargetAgainAndTheParticleStandsAboveTheCanvases) {
    std::ofstream(temp.file("p.plist")) << R"({"maxParticles": 10, "emissionRate": 5, "life": 1})";
    ToolBean b = bean("a");
    b.particle = "p.plist";
    Logic_2* logic = this->logic<Logic_2>("Logic_2", b);
    ASSERT_NE(logic, nullptr);
    SmearBone* canvas = canvasOf("a");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(logic->getCanvas(), canvas);
    for (const Vec2& q : {Vec2(0, 0), Vec2(63, 63), Vec2(32, 32)}) EXPECT_EQ(at(canvas, int(q.x), int(q.y)), kRed);
    ASSERT_NE(logic->getParticle(), nullptr);
    EXPECT_EQ(logic->getParticle()->getParent(), scene);
    EXPECT_EQ(logic->getParticle()->getLocalZOrder(), 150);

    logic->touchDown(onA(10, 32));
    logic->touchMove(onA(10, 32), onA(50, 32));
    wait(0.2f);
    logic->touchEnd(onA(50, 32));
    EXPECT_LT(at(canvas, 30, 32).a, 255) << "wiped along the stroke";
    EXPECT_EQ(at(canvas, 30, 10), kRed) << "not beside it";

    // A new bean for the tool: the same canvas shows the whole picture again.
    logic->setData(beans.back().get());
    EXPECT_EQ(canvasOf("a"), canvas);
    EXPECT_EQ(at(canvas, 30, 32), kRed);

    // A canvas an earlier logic left on the bone is taken and filled with this target.
    SmearBone* earlier = SmearBone::createWithBone(bone("b"), "y.png", "brush.png");
    ASSERT_NE(earlier, nullptr);
    Logic_2* onB = this->logic<Logic_2>("Logic_2", bean("b"));
    EXPECT_EQ(onB->getCanvas(), earlier);
    EXPECT_EQ(at(earlier, 5, 5), kRed);
}

TEST_F(Logic2Test, HeldStillItErasesTheLastSegmentAt20HzAndTheReleaseStopsIt) {
    Logic_2* logic = this->logic<Logic_2>("Logic_2", bean("{a}"));
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->getCanvas(), nullptr) << "the text names no bone: braces are not split here";
    logic = this->logic<Logic_2>("Logic_2", bean("a"));
    SmearBone* canvas = logic->getCanvas();
    ASSERT_NE(canvas, nullptr);
    events.clear();

    logic->touchDown(onA(32, 32));
    EXPECT_EQ(events, std::vector<std::string>{"logic_begin a"});
    EXPECT_EQ(changesWhile(0.04f, canvas, 32, 32), 0) << "the first step comes one interval after the press";
    EXPECT_EQ(changesWhile(0.25f, canvas, 32, 32), 5) << "0.05, 0.10, ... 0.25 s: the touch point itself";
    // Each stamp keeps 92 % of the canvas: five of them leave about 66 %.
    EXPECT_NEAR(at(canvas, 32, 32).a, 255 * 0.659, 3);
    logic->touchMove(onA(20, 20), onA(40, 20));
    EXPECT_EQ(changesWhile(0.3f, canvas, 30, 20), 6) << "the moved segment, stamped again while the finger rests";
    EXPECT_EQ(at(canvas, 30, 50), kRed);
    const uint8_t before = at(canvas, 30, 20).a;
    logic->touchEnd(onA(40, 20));
    EXPECT_EQ(events, (std::vector<std::string>{"logic_begin a", "logic_done a"}));
    EXPECT_EQ(changesWhile(0.3f, canvas, 30, 20), 0);
    EXPECT_EQ(at(canvas, 30, 20).a, before);
}

TEST_F(Logic2Test, WithoutACanvasAPressOnlyPostsAndACancelledPressStillPostsDone) {
    // No canvas on b and no picture to make one with.
    Logic_2* logic = this->logic<Logic_2>("Logic_2", bean("b", "missing.png"));
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->getCanvas(), nullptr);
    EXPECT_EQ(canvasOf("b"), nullptr);
    events.clear();
    logic->touchDown(onB(10, 10));
    wait(0.2f);
    logic->touchEnd(onB(10, 10));
    EXPECT_EQ(events, (std::vector<std::string>{"logic_begin b", "logic_done b"}));
    EXPECT_EQ(canvasOf("b"), nullptr);

    // Through the tool: a press cancelled before its use started ends with a touch-up alone.
    Tool* tool = makeTool("sponge", Vec2(250, 400), false);
    tool->setLogicCode(manager->addLogic("Logic_2"));
    tool->setLogicData(bean("{a,b}"));
    manager->registerTool(tool);
    events.clear();
    input()->touchBegan(1, Vec2(250, 400));
    frame();
    input()->touchCancelled(1, Vec2(250, 400));
    wait(0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"logic_done {a,b}"});
}

TEST_F(Logic2Test, ACanvasFoundAtTouchDownIsErasedAtTheTouchPointByTheFirstStep) {
    Logic_2* logic = this->logic<Logic_2>("Logic_2", bean("b", "missing.png"));
    ASSERT_NE(logic, nullptr);
    SmearBone* later = SmearBone::createWithBone(bone("b"), "y.png", "brush.png");
    ASSERT_NE(later, nullptr);
    later->drawSelf();
    logic->touchDown(onB(10, 10));
    EXPECT_EQ(logic->getCanvas(), later);
    wait(0.05f);
    EXPECT_LT(at(later, 10, 10).a, 255);
    EXPECT_EQ(at(later, 50, 50), kBlue);
    logic->touchEnd(onB(10, 10));
}

TEST_F(Logic2Test, ADisplayReplacedMidPressIsTakenAfreshAndTheOldCanvasIsNotDrawnInto) {
    Logic_2* logic = this->logic<Logic_2>("Logic_2", bean("a"));
    ASSERT_NE(logic, nullptr);
    engine::RefPtr<SmearBone> old = logic->getCanvas();
    ASSERT_NE(old, nullptr);
    logic->touchDown(onA(32, 32));
    wait(0.05f);
    const Color4B oldPixel = at(old, 32, 32);
    // The scene puts a new canvas on the bone while the finger rests; the bone lets the old go.
    SmearBone* next = SmearBone::createWithBone(bone("a"), "y.png", "brush.png");
    ASSERT_NE(next, nullptr);
    next->drawSelf();
    wait(0.1f);
    EXPECT_EQ(logic->getCanvas(), next);
    EXPECT_LT(at(next, 32, 32).a, 255) << "the new canvas is wiped";
    EXPECT_EQ(at(old, 32, 32), oldPixel) << "the unseen one is left alone";
    logic->touchEnd(onA(32, 32));
}

TEST_F(Logic2Test, ALogicDroppedMidPressGetsNoLaterTimerCall) {
    engine::RefPtr<Logic_2> logic = RuntimeFactory::getInstance()->getRuntimeByName<Logic_2>("Logic_2");
    ASSERT_NE(logic, nullptr);
    ToolBean b = bean("a");
    logic->setToolAndNode(nullptr, scene);
    logic->setData(&b);
    SmearBone* canvas = logic->getCanvas();
    ASSERT_NE(canvas, nullptr);
    logic->touchDown(onA(32, 32));
    wait(0.05f);
    const Color4B pressed = at(canvas, 32, 32);
    EXPECT_LT(pressed.a, 255);
    logic.reset();  // the tool took another logic: this one is freed with its finger still down
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(changesWhile(0.3f, canvas, 32, 32), 0);
    EXPECT_EQ(at(canvas, 32, 32), pressed);
}
