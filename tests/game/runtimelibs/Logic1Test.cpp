// Painting one bone: Logic_1 and Logic_9, golden pixels on the doll's 64 x 64 canvases.
#include "CanvasFixture.h"
#include "LogicCanvas.h"
#include "Logic_1.h"
#include "Logic_9.h"
#include "engine/editor/Skin.h"

using namespace canvastest;

// Plays presses, moves and releases straight into a logic and reads single pixels back from the
// canvas it makes or finds on bone a. A press makes or takes over the canvas, a move paints the
// bean's target along the finger's path, and a clear fades the canvas until it is empty. Because
// that fade runs on frame time, a wait has to come between a clear and a check of its outcome. The
// last test goes through a registered tool and the input instead, with a sprite as target that
// cannot be painted.
class Logic1Test : public CanvasFixture {
protected:
    // A stroke along canvas row y of bone a, from x0 to x1.
    static void stroke(OperateLogic* logic, float y, float x0 = 8, float x1 = 56) {
        // The press has to come first: it is where the canvas is made or taken over, so the move
        // has something to paint on.
        logic->touchDown(onA(x0, y));
        logic->touchMove(onA(x0, y), onA(x1, y));
        logic->touchEnd(onA(x1, y));
    }
};

TEST_F(Logic1Test, TheFirstPressFillsANewCanvasLaterPressesPaintStrokes) {
    Logic_1* logic = this->logic<Logic_1>("Logic_1", bean("a"));
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(canvasOf("a"), nullptr) << "nothing until the first press";
    logic->touchDown(onA(32, 32));
    SmearBone* canvas = canvasOf("a");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(logic->getCanvas(), canvas);
    for (const Vec2& q : {Vec2(0, 0), Vec2(63, 63), Vec2(32, 32)}) EXPECT_EQ(at(canvas, int(q.x), int(q.y)), kRed);
    EXPECT_TRUE(logic->getLogicResults().empty()) << "a canvas made by a press joins the results at the next";
    logic->touchEnd(onA(32, 32));

    // The results are still empty here, yet the clear has to reach the canvas that the press
    // filled.
    logic->clearResults();
    wait(0.4f);
    EXPECT_EQ(at(canvas, 32, 32), kClear);
    EXPECT_EQ(canvas->getSprite()->getOpacity(), 255);

    stroke(logic, 32);
    EXPECT_EQ(logic->getLogicResults().size(), 1u);
    EXPECT_EQ(logic->getLogicResults().at(0), canvas);
    for (int x : {10, 30, 50}) {
        EXPECT_EQ(at(canvas, x, 32), kRed) << "along the stroke at " << x;
        // Row 12 lies 20 rows off the stroke. Clear pixels there show that this press did not fill
        // the whole canvas again as the first one did.
        EXPECT_EQ(at(canvas, x, 12), kClear) << "beside it at " << x;
    }
    stroke(logic, 50);
    EXPECT_EQ(logic->getLogicResults().size(), 1u) << "kept once";
}

TEST_F(Logic1Test, ACanvasLeftOnTheBoneIsTakenOverWithItsPainting) {
    SmearBone* earlier = SmearBone::createWithBone(bone("a"), "y.png", "brush.png");
    ASSERT_NE(earlier, nullptr);
    // Painted with the canvas's own target, y.png, before the logic exists, so blue marks the old
    // work and red the new.
    earlier->draw(onA(8, 10), onA(56, 10));
    Logic_1* logic = this->logic<Logic_1>("Logic_1", bean("a", "x.png"));
    stroke(logic, 40);
    EXPECT_EQ(logic->getCanvas(), earlier);
    EXPECT_EQ(logic->getLogicResults().size(), 1u) << "taken over at the first press";
    EXPECT_EQ(at(earlier, 30, 10), kBlue) << "the earlier painting stays";
    EXPECT_EQ(at(earlier, 30, 40), kRed) << "the bean's target";
    // Row 25 is midway between the strokes on rows 10 and 40; paint there would mean that the
    // takeover had filled the canvas.
    EXPECT_EQ(at(earlier, 30, 25), kClear);
}

TEST_F(Logic1Test, AReplacedDisplayIsTakenAfreshNeverDrawnIntoUnseen) {
    Logic_1* logic = this->logic<Logic_1>("Logic_1", bean("a"));
    logic->touchDown(onA(32, 32));
    // The counted pointer keeps the first canvas alive after the bone drops it, so its pixels can
    // still be read below.
    engine::RefPtr<SmearBone> old = logic->getCanvas();
    ASSERT_NE(old, nullptr);
    // Removes the fill of the first press; otherwise row 20 would be red already and the check on
    // the old canvas would prove nothing.
    old->clearSelf();
    // Mid-press the scene shows another canvas on the bone; the bone lets the first one go.
    SmearBone* next = SmearBone::createWithBone(bone("a"), "y.png", "brush.png");
    ASSERT_NE(next, nullptr);
    // No new press comes before this move, so the move itself has to notice that the bone shows
    // another canvas.
    logic->touchMove(onA(8, 20), onA(56, 20));
    EXPECT_EQ(logic->getCanvas(), next);
    EXPECT_EQ(at(next, 30, 20), kRed) << "taken with the bean's target";
    EXPECT_EQ(at(old, 30, 20), kClear) << "the unseen canvas is left alone";
    logic->touchEnd(onA(56, 20));

    // Then the bone gets an ordinary picture back: the next press makes a canvas again.
    bone("a")->addDisplay(engine::Skin::create("a.png"), 0);
    bone("a")->changeDisplayWithIndex(0, true);
    logic->touchDown(onA(32, 32));
    SmearBone* third = canvasOf("a");
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, next);
    EXPECT_EQ(logic->getCanvas(), third);
    EXPECT_EQ(at(third, 32, 32), kRed);
}

TEST_F(Logic1Test, Logic9FadesEveryReleaseAwayAndTheCanvasTakesPaintAgain) {
    Logic_9* logic = this->logic<Logic_9>("Logic_9", bean("a"));
    ASSERT_NE(logic, nullptr);
    stroke(logic, 32);
    SmearBone* canvas = canvasOf("a");
    ASSERT_NE(canvas, nullptr);
    // Nobody called clearResults: with Logic_9 the release alone starts the fade.
    EXPECT_TRUE(LogicCanvas::isFading(canvas));
    // About half-way through the fade, where an even run from 255 down to 0 would stand near 128,
    // well below the limit of 200.
    wait(0.15f);
    EXPECT_LT(canvas->getSprite()->getOpacity(), 200);
    EXPECT_LT(canvas->getSprite()->getColor().r, 200) << "tinting to black";
    wait(0.2f);
    EXPECT_EQ(at(canvas, 32, 32), kClear);
    EXPECT_EQ(canvas->getSprite()->getOpacity(), 255);
    EXPECT_EQ(canvas->getSprite()->getColor(), engine::Color3B::WHITE);

    logic->touchDown(onA(8, 20));
    logic->touchMove(onA(8, 20), onA(56, 20));
    // Read while the finger is still down, before the release starts the next fade.
    EXPECT_EQ(at(canvas, 30, 20), kRed) << "painted again on the emptied canvas";
    logic->touchEnd(onA(56, 20));
    EXPECT_TRUE(logic->getLogicResults().empty());
    wait(0.35f);
    EXPECT_EQ(at(canvas, 30, 20), kClear);
}

TEST_F(Logic1Test, TwoClearsWithinTheFadeEndEmptyOpaqueAndWhite) {
    Logic_1* logic = this->logic<Logic_1>("Logic_1", bean("a"));
    logic->touchDown(onA(32, 32));
    logic->touchEnd(onA(32, 32));
    SmearBone* canvas = logic->getCanvas();
    ASSERT_NE(canvas, nullptr);
    logic->clearResults();
    wait(0.1f);
    // The second clear lands 0.1 s into the first fade. The 0.5 s wait after it outlasts the fade
    // whether that one runs on or starts over.
    logic->clearResults();
    wait(0.5f);
    EXPECT_FALSE(LogicCanvas::isFading(canvas)) << "not paused half-way";
    // A bone's display is not running by itself, so the fade has to leave the canvas that way
    // again.
    EXPECT_FALSE(canvas->isRunning());
    EXPECT_EQ(canvas->getSprite()->getOpacity(), 255);
    EXPECT_EQ(canvas->getSprite()->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(at(canvas, 32, 32), kClear);
    stroke(logic, 32);
    EXPECT_EQ(at(canvas, 30, 32), kRed);
}

TEST_F(Logic1Test, APlainSpriteTargetLogsPaintsNothingAndStillPlaysItsLoop) {
    std::ofstream(temp.file("loop.mp3"), std::ios::binary) << "ID3";
    engine::Sprite* plain = engine::Sprite::create("a.png");
    ASSERT_NE(plain, nullptr);
    plain->setPosition(Vec2(100, 100));
    scene->addChild(plain);
    Tool* tool = makeTool("blush", Vec2(250, 400), false);
    tool->setLogicCode(manager->addLogic("Logic_1"));
    ToolBean b = bean("a");
    // The bean still names bone a, but its target is the sprite. A canvas appearing on the doll
    // would mean that the logic had fallen back to the name.
    b.target = plain;
    b.soundLoop = "loop.mp3";
    tool->setLogicData(b);
    manager->registerTool(tool);
    EXPECT_TRUE(engine::log::capturedContains("传入数据与逻辑处理类所需数据不符..."));
    // The log is emptied so that the next match can only come from the second refresh.
    engine::log::clearCaptured();
    tool->setLogicData(b);
    EXPECT_TRUE(engine::log::capturedContains("传入数据与逻辑处理类所需数据不符...")) << "at every refresh";

    audio()->clearCalls();
    input()->touchBegan(1, Vec2(250, 400));
    // Holding this long starts the tool's use before the finger moves.
    wait(0.35f);
    input()->touchMoved(1, Vec2(100, 100));
    frame();
    // An assertion, not an expectation, because the next line dereferences begin(), which an empty
    // container does not allow.
    ASSERT_EQ(audio()->effects().size(), 1u);
    EXPECT_TRUE(audio()->effects().begin()->second.loop);
    input()->touchEnded(1, Vec2(100, 100));
    frame();
    EXPECT_TRUE(plain->getChildren().empty());
    EXPECT_EQ(canvasOf("a"), nullptr) << "the doll is not the target either";
    auto* logic = dynamic_cast<Logic_1*>(tool->getLogic());
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->getCanvas(), nullptr);
}
