// The wipe and erase logics on bone canvases: a painting shown only while the finger is down,
// canvases of a bone list erased (or painted by the remover) along one stroke, bones picked up
// once a painter gives them a canvas.
#include "../runtimelibs/CanvasFixture.h"
#include "LogicCanvas.h"
#include "Logic_1.h"
#include "Logic_11_Remover.h"
#include "MyLogic_11.h"
#include "MyLogic_e1.h"

using namespace canvastest;

// Helpers shared by the tests below. A bone has no canvas until some logic gives it one, so the
// tests on existing canvases start with paint; strokes are fed to a logic as direct touch calls
// with no tool between.
class WipeLogicsTest : public CanvasFixture {
public:
    void SetUp() override {
        CanvasFixture::SetUp();
        // A second brush whose content size differs from the 8-pixel one of brush.png, so a test
        // can tell by the size which of the two a canvas holds.
        png("thin.png", Color4B::WHITE, 2);
    }
    // Bone a shows the whole of x.png (red), bone b the whole of y.png (blue), from one press
    // of a painter each.
    void paintBoth() {
        paint("a", "x.png");
        paint("b", "y.png");
    }
    // A press without a move is enough here to show the whole target. The ASSERT leaves this
    // helper alone: after a failure the calling test still runs on.
    void paint(const char* boneName, const char* target) {
        auto* painter = logic<Logic_1>("Logic_1", bean(boneName, target));
        painter->touchDown(Vec2());
        painter->touchEnd(Vec2());
        ASSERT_NE(canvasOf(boneName), nullptr);
    }
    // One press from canvas pixel (8, y) of bone a to (56, y) of bone b.
    static void across(OperateLogic* logic, float y) {
        // Both bones have to be rubbed by the one move, which starts over a and ends over b. The
        // tests then sample x = 30, a column the stroke crosses on either canvas.
        logic->touchDown(onA(8, y));
        logic->touchMove(onA(8, y), onB(56, y));
        logic->touchEnd(onB(56, y));
    }
    // What a fade must leave behind: it lowers the sprite's opacity on the way, so a fade that
    // ends or is cut short has to put the full 255 back, or the next stroke would be painted on a
    // see-through sprite.
    static void expectSettled(SmearBone* canvas) {
        EXPECT_FALSE(LogicCanvas::isFading(canvas));
        EXPECT_EQ(canvas->getSprite()->getOpacity(), 255);
        EXPECT_EQ(canvas->getSprite()->getColor(), engine::Color3B::WHITE);
        EXPECT_FALSE(canvas->isRunning());
    }
};

TEST_F(WipeLogicsTest, TheWiperShowsTheWholeTargetWhileDownAndFadesItAtTheRelease) {
    auto* wiper = logic<MyLogic_e1>("MyLogic_e1", bean("a"));
    wiper->touchDown(onA(8, 20));
    SmearBone* canvas = canvasOf("a");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(at(canvas, 50, 50), kRed) << "the first touch shows the whole target";
    wiper->touchMove(onA(8, 20), onA(56, 20));
    wiper->touchEnd(onA(56, 20));
    EXPECT_TRUE(LogicCanvas::isFading(canvas));
    // The two waits bracket the fade's length: after 0.15 s it must be well under way, with
    // opacity below 200 of 255, and after 0.4 s in total it must be over and the canvas empty.
    wait(0.15f);
    EXPECT_LT(canvas->getSprite()->getOpacity(), 200);
    wait(0.25f);
    EXPECT_EQ(at(canvas, 50, 50), kClear);
    expectSettled(canvas);
    EXPECT_TRUE(events.empty()) << "the wiper posts nothing";

    // Unlike the first press, this one uncovers the target just along its path: (30, 40) lies on
    // the stroke and turns red, (30, 10) lies off it and stays clear.
    wiper->touchDown(onA(8, 40));
    wiper->touchMove(onA(8, 40), onA(56, 40));
    EXPECT_EQ(at(canvas, 30, 40), kRed);
    EXPECT_EQ(at(canvas, 30, 10), kClear) << "the next press starts from an empty canvas";
}

TEST_F(WipeLogicsTest, AStrokeBegunInTheFadeIsKeptWhileTheFingerIsDown) {
    auto* wiper = logic<MyLogic_e1>("MyLogic_e1", bean("a"));
    wiper->touchDown(onA(8, 20));
    wiper->touchEnd(onA(8, 20));
    SmearBone* canvas = canvasOf("a");
    // 0.1 s falls inside the fade, so the next touch meets a canvas that is still fading and has
    // to end that fade before it paints.
    wait(0.1f);
    wiper->touchDown(onA(8, 40));
    expectSettled(canvas);
    // Row 10 is far from the new stroke at row 40, so red here could come from nothing but the old
    // painting.
    EXPECT_EQ(at(canvas, 50, 10), kClear) << "the faded painting is gone at once";
    wiper->touchMove(onA(8, 40), onA(56, 40));
    wait(0.4f);  // past the end the old fade would have had
    EXPECT_EQ(at(canvas, 30, 40), kRed) << "the new stroke stays while the finger is down";
    EXPECT_EQ(canvas->getSprite()->getOpacity(), 255);
    wiper->touchEnd(onA(56, 40));
    wait(0.4f);
    EXPECT_EQ(at(canvas, 30, 40), kClear);
    expectSettled(canvas);
}

TEST_F(WipeLogicsTest, TwoClearsInARowEndEmptyOpaqueAndWhite) {
    auto* wiper = logic<MyLogic_e1>("MyLogic_e1", bean("a"));
    wiper->touchDown(onA(8, 20));
    SmearBone* canvas = canvasOf("a");
    // The finger is still down: clearResults starts the fade by itself, without a touchEnd.
    wiper->clearResults();
    wait(0.15f);
    wiper->clearResults();
    EXPECT_EQ(at(canvas, 50, 50), kClear) << "the second clear finishes the first at once";
    // Long enough for a leftover of either fade to run out, so a late step that dims or tints the
    // sprite again would show in the check.
    wait(0.5f);
    expectSettled(canvas);
    EXPECT_EQ(at(canvas, 50, 50), kClear);
}

TEST_F(WipeLogicsTest, TheRemoverErasesOrPaintsBothBonesAlongOneStroke) {
    paintBoth();
    auto* remover = logic<Logic_11_Remover>("Logic_11_Remover", bean("{a,b}", "", "brush.png"));
    EXPECT_EQ(remover->getPaintType(), SmearNode::ERASE);
    across(remover, 20);
    // Row 20 is the stroke's own row, row 45 is out of the brush's reach. Checking both proves
    // that the remover rubs along the line and does not empty the canvas.
    EXPECT_EQ(at(canvasOf("a"), 30, 20), kClear);
    EXPECT_EQ(at(canvasOf("b"), 30, 20), kClear);
    EXPECT_EQ(at(canvasOf("a"), 30, 45), kRed);
    EXPECT_EQ(at(canvasOf("b"), 30, 45), kBlue);

    remover->setPaintType(SmearNode::PAINT);
    // The setter changes the remover alone; the canvases take over the type when the next press
    // begins. Code that reads a canvas's type between strokes therefore still sees the old one.
    EXPECT_EQ(canvasOf("a")->getPaintType(), SmearNode::ERASE) << "stored only until the next press";
    across(remover, 20);
    EXPECT_EQ(at(canvasOf("a"), 30, 20), kRed) << "painted with the canvas's own target";
    EXPECT_EQ(at(canvasOf("b"), 30, 20), kBlue);
    // A stroke posts one begin and one done under the bean's whole bone string, however many bones
    // it crosses. The painters' presses in paintBoth leave no entry.
    EXPECT_EQ(events, (std::vector<std::string>{"logic_begin {a,b}", "logic_done {a,b}", "logic_begin {a,b}",
                                                "logic_done {a,b}"}));
}

TEST_F(WipeLogicsTest, ABonePaintedLaterIsPickedUpAtTheNextPress) {
    paint("a", "x.png");
    auto* remover = logic<Logic_11_Remover>("Logic_11_Remover", bean("{a,b}", "", "brush.png"));
    // Bone b has no canvas yet, so its name waits in the pending list and is looked up again at
    // the next press.
    EXPECT_EQ(remover->getScribbleNodes().size(), 1u);
    EXPECT_EQ(remover->getPendingBoneNames(), std::vector<std::string>{"b"});
    paint("b", "y.png");
    across(remover, 20);
    EXPECT_EQ(remover->getScribbleNodes().size(), 2u);
    EXPECT_EQ(at(canvasOf("b"), 30, 20), kClear);

    // The scene's page change: other bones, painting.
    remover->clearScribbleNodes();
    remover->setPendingBoneNames({"b"});
    remover->setPaintType(SmearNode::PAINT);
    across(remover, 20);
    EXPECT_EQ(remover->getScribbleNodes().size(), 1u);
    EXPECT_EQ(at(canvasOf("b"), 30, 20), kBlue);
    // The stroke now paints, so bone a would have turned red again at this pixel had it still been
    // in the list.
    EXPECT_EQ(at(canvasOf("a"), 30, 20), kClear) << "bone a is no longer rubbed";
}

TEST_F(WipeLogicsTest, ABoneReplacedMidStrokeIsRubbedWithTheRemoversOwnType) {
    paintBoth();
    auto* remover = logic<Logic_11_Remover>("Logic_11_Remover", bean("{a,b}", "", "brush.png"));
    across(remover, 20);
    remover->setPaintType(SmearNode::PAINT);
    remover->touchDown(onA(8, 20));
    // Bone a shows a new canvas now (a painter made one after the old display went).
    bone("a")->addDisplay(engine::Sprite::create("a.png"), 0);
    bone("a")->changeDisplayWithIndex(0, true);
    paint("a", "x.png");
    auto* fresh = canvasOf("a");
    // Empties the new canvas, as the painter had filled it with red. Red at (30, 20) afterwards
    // can then come from the remover's move alone.
    fresh->clearSelf();
    remover->touchMove(onA(8, 20), onA(56, 20));
    remover->touchEnd(onA(56, 20));
    // This canvas was not there at touchDown, when the type was handed out, so the remover has to
    // set it during the rest of the stroke.
    EXPECT_EQ(fresh->getPaintType(), SmearNode::PAINT);
    EXPECT_EQ(at(fresh, 30, 20), kRed);
}

TEST_F(WipeLogicsTest, TheEraserLeavesItsCanvasesErasingAndAPlainNameRubsNothing) {
    paintBoth();
    auto* eraser = logic<MyLogic_11>("MyLogic_11", bean("{a,b}", "", "brush.png"));
    eraser->touchDown(onA(8, 20));
    canvasOf("a")->setPaint("thin.png", SmearNode::PAINT);  // another logic's brush meanwhile
    eraser->touchMove(onA(8, 20), onB(56, 20));
    eraser->touchEnd(onB(56, 20));
    EXPECT_EQ(canvasOf("a")->getPaintType(), SmearNode::ERASE);
    EXPECT_EQ(canvasOf("a")->getPaint()->getContentSize().width, 8.f) << "the bean's brush again";
    EXPECT_EQ(at(canvasOf("b"), 30, 20), kClear);
    EXPECT_EQ(events, (std::vector<std::string>{"logic_begin {a,b}", "logic_done {a,b}"}));

    // The bone name has no braces, so it yields no list and the stroke touches nothing. Row 45 is
    // used because the eraser has already cleared row 20.
    auto* plain = logic<MyLogic_11>("MyLogic_11", bean("a", "", "brush.png"));
    plain->touchDown(onA(8, 45));
    plain->touchMove(onA(8, 45), onA(56, 45));
    plain->touchEnd(onA(56, 45));
    EXPECT_TRUE(plain->getScribbleNodes().empty());
    EXPECT_EQ(at(canvasOf("a"), 30, 45), kRed);
}

TEST_F(WipeLogicsTest, BothErasersBuildOnTheListEraser) {
    EXPECT_NE(dynamic_cast<Logic_11*>(logic<OperateLogic>("MyLogic_11", bean("{a}"))), nullptr);
    EXPECT_NE(dynamic_cast<Logic_11*>(logic<OperateLogic>("Logic_11_Remover", bean("{a}"))), nullptr);
}

// Under the sanitizers: tools driven by injected touches lose their logic or their scene while
// a stroke or a fade runs, and the clock goes on.
class WipeToolTest : public WipeLogicsTest {
public:
    // Logic code and bean are set before the tool is registered. The tool stands at (40, 400),
    // where the presses in these tests begin.
    Tool* tool(const std::string& tag, const std::string& logicName, const ToolBean& b) {
        Tool* t = makeTool(tag, Vec2(40, 400), false);
        t->setLogicCode(manager->addLogic(logicName));
        t->setLogicData(b);
        manager->registerTool(t);
        return t;
    }
    // Leaves the finger down, so the caller decides when the stroke ends. From (40, 400) to (90,
    // 190) the four moves advance by (12.5, -52.5) each, with a frame after each one.
    void press(Vec2 from, Vec2 to) {
        input()->touchBegan(1, from);
        frame();
        for (int i = 1; i <= 4; ++i) {
            input()->touchMoved(1, from + (to - from) * (i / 4.f));
            frame();
        }
    }
};

TEST_F(WipeToolTest, ALogicReplacedMidStrokeOrFade) {
    Tool* wiper = tool("wiper", "MyLogic_e1", bean("a"));
    press(Vec2(40, 400), Vec2(90, 190));
    SmearBone* canvas = canvasOf("a");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(at(canvas, 50, 50), kRed);
    wiper->refreshLogic(manager->addLogic("MyLogic_11"));  // mid-stroke
    // Drains the pool at once, so a replaced logic that nothing but the pool still holds is
    // destroyed before the next touch and not at some later point.
    engine::AutoreleasePool::getInstance()->clear();
    input()->touchMoved(1, Vec2(70, 190));
    frame();
    input()->touchEnded(1, Vec2(70, 190));
    wait(0.5f);
    EXPECT_EQ(events.back(), "logic_done a") << "the new logic ended the stroke";

    wiper->refreshLogic(manager->addLogic("MyLogic_e1"));
    press(Vec2(40, 400), Vec2(90, 190));
    input()->touchEnded(1, Vec2(90, 190));
    frame();
    EXPECT_TRUE(LogicCanvas::isFading(canvas));
    wiper->refreshLogic(manager->addLogic("Logic_11_Remover"));  // mid-fade
    engine::AutoreleasePool::getInstance()->clear();
    wait(0.5f);
    // The logic that began the fade has been replaced, yet the fade must still run to its end and
    // restore the sprite.
    expectSettled(canvas);
}

TEST_F(WipeToolTest, ASceneLeftMidStrokeOrFade) {
    paint("b", "y.png");
    tool("wiper", "MyLogic_e1", bean("a"));
    tool("remover", "Logic_11_Remover", bean("{a,b}", "", "brush.png"));
    press(Vec2(40, 400), Vec2(90, 190));
    ASSERT_NE(canvasOf("a"), nullptr);
    director->replaceScene(engine::Scene::create());  // the press ends as the scene goes: a fade starts
    // Drops the fixture's own doll pointer and logics as well, so the clock and the late touches
    // run on without them.
    doll = nullptr;
    logics.clear();
    wait(0.5f);
    input()->touchMoved(1, Vec2(70, 190));
    input()->touchEnded(1, Vec2(70, 190));
    wait(0.5f);
    // There is nothing left to compare: the test passes if the steps above run through without a
    // crash or a sanitizer report.
    SUCCEED();
}
