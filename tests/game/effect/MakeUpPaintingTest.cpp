// The make-up painters: the picture each builds, when a new choice reaches the canvas, the canvas
// shared by the tools of one bone, and a stroke begun while the last clear still fades.
#include "../runtimelibs/CanvasFixture.h"
#include "LogicCanvas.h"
#include "Logic_10_Type.h"
#include "MakeUpPaint.h"
#include "MyLogic_4.h"
#include "MyLogic_4_s.h"
#include "MyLogic_4_s_alpha.h"
#include "MyLogic_6.h"

using namespace canvastest;

namespace {
// The colours differ from one another, so a single pixel tells which picture a stroke revealed.
const Color4B kMat1(250, 200, 0, 255);
const Color4B kMat3(0, 180, 220, 255);
const Color4B kLash11(10, 10, 10, 255);
const Color4B kLash24(120, 0, 160, 255);
}  // namespace

class MakeUpPaintingTest : public CanvasFixture {
public:
    void SetUp() override {
        CanvasFixture::SetUp();
        // The lash pictures lie under type, then index: type 1 index 1 here, type 2 index 4 below.
        png("makeup/lash/1/1.png", kLash11);
        png("makeup/lash/2/4.png", kLash24);
        png("ui/guitar/color_material/1.png", kMat1);
        png("ui/guitar/color_material/3.png", kMat3);
        // Serves as the wrong brush that the shared-canvas test leaves behind.
        png("thin.png", Color4B::WHITE, 2);
    }
    // A horizontal stroke across bone a at canvas height y, in one press.
    void stroke(Logic_10* logic, float y) {
        // The line runs from x 8 to x 56, so the pixels sampled at x 30 lie well inside it.
        // touchMove takes the previous point first and the current one second.
        logic->touchDown(onA(8, y));
        logic->touchMove(onA(8, y), onA(56, y));
        logic->touchEnd(onA(56, y));
    }
};

// The folder name holds % signs that printf-style building would act on; they must come out as
// plain text. The long number is past the 32-bit range and must keep all its digits.
TEST(MakeUpPaintPath, PathsAreBuiltWithoutAFormat) {
    EXPECT_EQ(MakeUpPaint::typedPath("lash", 2, 4), "makeup/lash/2/4.png");
    EXPECT_EQ(MakeUpPaint::typedPath("%s%n", 1, 1234567890123L), "makeup/%s%n/1/1234567890123.png");
    EXPECT_EQ(MakeUpPaint::materialPath(6), "ui/guitar/color_material/6.png");
}

// No index is chosen here, so each painter must start at picture 1 by itself. MyLogic_6 gets a
// folder too, yet its path leaves it out.
TEST_F(MakeUpPaintingTest, EachPainterRevealsItsFirstPicture) {
    struct Case {
        const char* logic;
        const char* folder;
        const char* path;
        Color4B shown;
    };
    for (const Case& c : {Case{"Logic_10_Type", "lash", "makeup/lash/1/1.png", kLash11},
                          Case{"MyLogic_4", "lips", "makeup/lips/1.png", kSkin},
                          Case{"MyLogic_4_s", "lips", "makeup/lips/1.png", kSkin},
                          Case{"MyLogic_4_s_alpha", "lips", "makeup/lips/1.png", kSkin},
                          Case{"MyLogic_6", "ignored", "ui/guitar/color_material/1.png", kMat1}}) {
        SCOPED_TRACE(c.logic);
        // Putting the plain sprite back at index 0 removes the last case's canvas. Otherwise the
        // next painter would share it, with the old stroke still at y 20.
        bone("a")->addDisplay(engine::Sprite::create("a.png"), 0);  // a plain bone again
        bone("a")->changeDisplayWithIndex(0, true);
        auto* logic = this->logic<Logic_10>(c.logic, bean("a", c.folder));
        ASSERT_NE(logic, nullptr);
        EXPECT_EQ(logic->getPaintPath(), c.path);
        // The canvas is there as soon as the logic has its data, before any touch.
        ASSERT_NE(canvasOf("a"), nullptr);
        stroke(logic, 20);
        EXPECT_EQ(at(canvasOf("a"), 30, 20), c.shown);
        // This pixel is 25 above the stroke, so it shows that the picture appears only where the
        // brush went.
        EXPECT_EQ(at(canvasOf("a"), 30, 45), kClear);
    }
}

// setType only stores the number; the path is built again when an index is chosen. Type 2 alone
// leaves 1/1, and index 4 then gives 2/4.
TEST_F(MakeUpPaintingTest, TheTypeWaitsForTheNextIndex) {
    auto* lash = this->logic<Logic_10_Type>("Logic_10_Type", bean("a", "lash"));
    ASSERT_NE(lash, nullptr);
    EXPECT_EQ(lash->getType(), 1);
    lash->setType(2);
    EXPECT_EQ(lash->getType(), 2);
    EXPECT_EQ(lash->getPaintPath(), "makeup/lash/1/1.png") << "the type alone changes nothing";
    lash->updateIndex(4);
    EXPECT_EQ(lash->getPaintPath(), "makeup/lash/2/4.png");
    stroke(lash, 20);
    EXPECT_EQ(at(canvasOf("a"), 30, 20), kLash24);
}

// One press is drawn in two halves, from x 4 to 20 and from x 20 to 60, with the choice made
// between them. A second stroke at y 45 then shows what the next press paints.
TEST_F(MakeUpPaintingTest, AChoiceMidStrokeReachesTheCanvasAtOnceOrAtTheNextPress) {
    struct Case {
        const char* logic;
        const char* folder;
        std::function<void(Logic_10*)> choose;
        Color4B before, after;
        bool atOnce;
    };
    // The argument's type matters for the two MyLogic_4_s painters: 3L through Logic_10 waits for
    // the next press, while the int 3 through the painter's own class takes effect at once.
    // Dropping the L or the cast would test another call.
    const Case cases[] = {
        {"MyLogic_4", "lips", [](Logic_10* l) { l->updateIndex(3L); }, kSkin, kLip3, true},
        {"Logic_10_Type", "lash",
         [](Logic_10* l) {
             // The type goes first, since the index that follows is what picks it up.
             static_cast<Logic_10_Type*>(l)->setType(2);
             l->updateIndex(4L);
         },
         kLash11, kLash24, true},
        {"MyLogic_4_s", "lips", [](Logic_10* l) { l->updateIndex(3L); }, kSkin, kLip3, false},
        {"MyLogic_4_s", "lips", [](Logic_10* l) { static_cast<MyLogic_4_s*>(l)->updateIndex(3); }, kSkin, kLip3, true},
        {"MyLogic_4_s_alpha", "lips", [](Logic_10* l) { l->updateIndex(3L); }, kSkin, kLip3, false},
        {"MyLogic_4_s_alpha", "lips",
         [](Logic_10* l) { static_cast<MyLogic_4_s_alpha*>(l)->updateIndex(3); }, kSkin, kLip3, true},
        {"MyLogic_6", "", [](Logic_10* l) { l->updateIndex(3L); }, kMat1, kMat3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.logic) + (c.atOnce ? " at once" : " at the next press"));
        bone("a")->addDisplay(engine::Sprite::create("a.png"), 0);
        bone("a")->changeDisplayWithIndex(0, true);
        auto* logic = this->logic<Logic_10>(c.logic, bean("a", c.folder));
        ASSERT_NE(logic, nullptr);
        // Fetched once and used to the end of the case, so the choice must work on this same
        // canvas.
        SmearBone* canvas = canvasOf("a");
        logic->touchDown(onA(4, 20));
        logic->touchMove(onA(4, 20), onA(20, 20));
        c.choose(logic);
        logic->touchMove(onA(20, 20), onA(60, 20));
        logic->touchEnd(onA(60, 20));
        // x 10 was painted before the choice, and what is already painted must not change picture.
        EXPECT_EQ(at(canvas, 10, 20), c.before) << "the stroke's first half";
        // x 45 was painted after the choice within the same press, so it alone tells the two kinds
        // of painter apart.
        EXPECT_EQ(at(canvas, 45, 20), c.atOnce ? c.after : c.before) << "the rest of the stroke";
        stroke(logic, 45);
        EXPECT_EQ(at(canvas, 30, 45), c.after) << "the next press";
    }
}

// The canvas belongs to the bone while the picture belongs to each logic, so every press has to
// put its own brush, picture and mode on the canvas again.
TEST_F(MakeUpPaintingTest, TwoToolsOfOneBoneShareItsCanvasAndEachPressSetsItsBrush) {
    auto* lips = this->logic<Logic_10>("MyLogic_4", bean("a", "lips"));
    SmearBone* canvas = canvasOf("a");
    ASSERT_NE(canvas, nullptr);
    auto* liner = this->logic<Logic_10>("MyLogic_4_s", bean("a", "lips"));
    EXPECT_EQ(canvasOf("a"), canvas) << "the second refresh makes no canvas";
    EXPECT_EQ(liner->getCanvas(), canvas);

    // A remover left the shared canvas erasing with a thin brush.
    canvas->setPaint("thin.png", SmearNode::ERASE);
    // Called through Logic_10, so the new picture arrives with the press in the stroke below. Only
    // liner changes; lips stays at picture 1.
    liner->updateIndex(3);
    stroke(liner, 20);
    EXPECT_EQ(at(canvas, 30, 20), kLip3);
    // This pixel is 3 off the line's middle: an 8-pixel brush reaches about 4 to each side, a
    // 2-pixel one only about 1.
    EXPECT_EQ(at(canvas, 30, 23), kLip3) << "the table's 8-pixel brush, not the thin one";
    EXPECT_EQ(canvas->getPaintType(), SmearNode::PAINT);
    // Without its own set-up on the press, lips would go on painting liner's picture here.
    stroke(lips, 40);
    EXPECT_EQ(at(canvas, 30, 40), kSkin);
    EXPECT_EQ(at(canvas, 30, 20), kLip3) << "one canvas keeps both tools' strokes";
}

// Covers the overlap of two strokes' lifetimes: the old one must vanish and the new one must not
// be wiped by the clear that came before it.
TEST_F(MakeUpPaintingTest, AStrokeBegunWhileTheClearFadesIsKept) {
    auto* lips = this->logic<Logic_10>("MyLogic_4", bean("a", "lips"));
    SmearBone* canvas = canvasOf("a");
    lips->updateIndex(3);
    stroke(lips, 20);
    lips->clearResults();
    wait(0.1f);
    // Confirms the fade is still under way; otherwise the rest would only test a finished clear.
    EXPECT_TRUE(LogicCanvas::isFading(canvas));
    stroke(lips, 40);
    EXPECT_FALSE(LogicCanvas::isFading(canvas)) << "the press ends the fade";
    EXPECT_EQ(at(canvas, 30, 20), kClear) << "the cleared stroke is gone at once";
    // Gives a fade that was not really stopped time to wipe the new stroke.
    wait(0.4f);
    EXPECT_EQ(at(canvas, 30, 40), kLip3) << "the new stroke stays";
    // The press came while the sprite was partly faded, so full opacity must be restored or the
    // new stroke would look pale.
    EXPECT_EQ(canvas->getSprite()->getOpacity(), 255);
    EXPECT_EQ(canvas->getSprite()->getColor(), engine::Color3B::WHITE);
    EXPECT_FALSE(canvas->isRunning());
}
