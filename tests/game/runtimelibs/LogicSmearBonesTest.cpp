// Painting several bones at once, and one bone inside a stencil.
#include "CanvasFixture.h"
#include "LogicCanvas.h"
#include "Logic_SmearBones.h"
#include "Logic_SmearClippingBone.h"
#include "SmearClippingBone.h"
#include "engine/editor/Skin.h"

using namespace canvastest;

class LogicSmearBonesTest : public CanvasFixture {
protected:
    // A move along canvas row y across both bones (world x 68 .. 232).
    static void across(OperateLogic* logic, float y) {
        // Only one move is made, from inside a to inside b, so a single segment has to reach both
        // canvases.
        logic->touchDown(onA(2, y));
        logic->touchMove(onA(2, y), onB(62, y));
        logic->touchEnd(onB(62, y));
    }
};

TEST_F(LogicSmearBonesTest, EachBoneRevealsItsOwnTargetByPosition) {
    auto* logic = this->logic<Logic_SmearBones>("Logic_SmearBones", bean("{a,b}", "{x.png,y.png}"));
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->getBoneNames(), (std::vector<std::string>{"a", "b"}));
    // The finger is on a alone, yet the canvas of b has to be made and filled as well.
    logic->touchDown(onA(32, 32));
    SmearBone* a = canvasOf("a");
    SmearBone* b = canvasOf("b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(logic->getCanvas("a"), a);
    EXPECT_EQ(at(a, 32, 32), kRed) << "filled at the first touch";
    EXPECT_EQ(at(b, 32, 32), kBlue);
    EXPECT_TRUE(logic->getLogicResults().empty());
    logic->touchEnd(onA(32, 32));

    // No canvas has joined the results yet, but the clear must still fade both.
    logic->clearResults();
    wait(0.4f);
    EXPECT_EQ(at(a, 32, 32), kClear);
    EXPECT_EQ(at(b, 32, 32), kClear);
    across(logic, 20);
    EXPECT_EQ(logic->getLogicResults().size(), 2u);
    EXPECT_EQ(at(a, 30, 20), kRed);
    EXPECT_EQ(at(b, 30, 20), kBlue);
    EXPECT_EQ(at(a, 30, 45), kClear);
    EXPECT_EQ(at(b, 30, 45), kClear);
}

TEST_F(LogicSmearBonesTest, ASecondRefreshStillStampsOnceAMove) {
    png("soft.png", Color4B(255, 255, 255, 128), 8);
    ToolBean b = bean("{a,b}", "{x.png,y.png}", "soft.png");
    auto* logic = this->logic<Logic_SmearBones>("Logic_SmearBones", b);
    ASSERT_NE(logic, nullptr);
    // The same bean is handed over again. Both lists have to be rebuilt, not extended: with a, b,
    // a, b each bone would be stamped twice a move.
    logic->setData(beans.back().get());
    EXPECT_EQ(logic->getBoneNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(logic->getTargetPaths(), (std::vector<std::string>{"x.png", "y.png"}));
    logic->setShouldDrawSelfAtBegin(true);  // off, whatever the argument
    EXPECT_FALSE(logic->getShouldDrawSelfAtBegin());
    logic->touchDown(onA(32, 32));
    // This press and release only serve to bring the canvas into being, so that its paint mode can
    // be set before the measured move.
    logic->touchEnd(onA(32, 32));
    SmearBone* a = canvasOf("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(at(a, 32, 32), kClear) << "not filled: drawing at first touch is off";
    // Soft brush edges blend each stamp over the last: two stamps would leave 3/4 alpha.
    a->setAntiAliasingPaint(true);
    logic->touchDown(onA(20, 20));
    logic->touchMove(onA(20, 20), onA(21.5f, 20));  // shorter than the spacing: one stamp
    logic->touchEnd(onA(21.5f, 20));
    // One stamp of the half-transparent brush leaves 128. A second over it would add half of the
    // remaining 127 and give about 192, far outside the tolerance, so neither press nor release
    // may stamp here.
    EXPECT_NEAR(at(a, 20, 20).a, 128, 2);
}

TEST_F(LogicSmearBonesTest, PlainTextsAndShortPathLists) {
    struct Case {
        const char* name;
        const char* bones;
        const char* targets;
        std::vector<std::string> listed;
        Color4B onA, onB;  // at the first press; kSkin: no canvas
        const char* logged;
    };
    // Braces make the difference between the last two rows: x.png without them goes to both bones,
    // while {y.png} is a list of one, so b stays in the names but gets no canvas.
    const Case cases[] = {
        {"a plain bone without a target lists nothing", "a", "", {}, kSkin, kSkin, nullptr},
        {"a plain bone with a target", "a", "x.png", {"a"}, kRed, kSkin, nullptr},
        {"one plain path serves every bone", "{a,b}", "x.png", {"a", "b"}, kRed, kRed, nullptr},
        {"a bone beyond the path list is skipped", "{a,b}", "{y.png}", {"a", "b"}, kBlue, kSkin,
         "no target path for bone b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops messages of earlier cases, which could otherwise satisfy the check below.
        engine::log::clearCaptured();
        auto* logic = this->logic<Logic_SmearBones>("Logic_SmearBones", bean(c.bones, c.targets));
        ASSERT_NE(logic, nullptr);
        EXPECT_EQ(logic->getBoneNames(), c.listed);
        // The message is due as soon as the bean is handed over, before any touch.
        if (c.logged) {
            EXPECT_TRUE(engine::log::capturedContains(c.logged));
        }
        logic->touchDown(onA(32, 32));
        // Row 10 is 22 rows away from the pixel read below, so that pixel still shows what the
        // first press left. The move also crosses b, which must not gain a canvas in the cases
        // without a target for it.
        logic->touchMove(onA(10, 10), onB(50, 10));
        logic->touchEnd(onB(50, 10));
        EXPECT_EQ(canvasOf("a") ? at(canvasOf("a"), 32, 32) : kSkin, c.onA);
        EXPECT_EQ(canvasOf("b") ? at(canvasOf("b"), 32, 32) : kSkin, c.onB);
        // Back to pictures for the next case.
        for (const char* name : {"a", "b"}) {
            bone(name)->addDisplay(engine::Skin::create(std::string(name) + ".png"), 0);
            bone(name)->changeDisplayWithIndex(0, true);
        }
        // Lets go of this case's logic before the next one makes its own on the same two bones.
        logics.clear();
    }
}

TEST_F(LogicSmearBonesTest, ReplacedDisplaysAreTakenAfreshAndTwoClearsEndClean) {
    auto* logic = this->logic<Logic_SmearBones>("Logic_SmearBones", bean("{a,b}", "{x.png,y.png}"));
    logic->touchDown(onA(32, 32));
    logic->touchEnd(onA(32, 32));
    engine::RefPtr<SmearBone> old = canvasOf("a");
    ASSERT_NE(old, nullptr);
    // Empties the first fill, so red on the old canvas could only come from the move below.
    old->clearSelf();
    SmearBone* next = SmearBone::createWithBone(bone("a"), "y.png", "brush.png");
    ASSERT_NE(next, nullptr);
    across(logic, 20);
    EXPECT_EQ(logic->getCanvas("a"), next);
    // This canvas was made with y.png and would paint blue by itself. Red shows that it was given
    // x.png, the first path, because a is the first bone.
    EXPECT_EQ(at(next, 30, 20), kRed) << "taken with its position's target";
    EXPECT_EQ(at(old, 30, 20), kClear);

    logic->clearResults();
    wait(0.1f);
    logic->clearResults();
    wait(0.5f);
    // Both bones are checked because a had its canvas replaced and b kept its own; the overlapping
    // clears must end alike on each.
    for (SmearBone* canvas : {canvasOf("a"), canvasOf("b")}) {
        ASSERT_NE(canvas, nullptr);
        EXPECT_FALSE(LogicCanvas::isFading(canvas));
        EXPECT_EQ(canvas->getSprite()->getOpacity(), 255);
        EXPECT_EQ(canvas->getSprite()->getColor(), engine::Color3B::WHITE);
        EXPECT_EQ(at(canvas, 30, 20), kClear);
    }
}

// --- the clipped canvas ----------------------------------------------------------------------

class LogicSmearClippingBoneTest : public CanvasFixture {
protected:
    // The outline must be on disk before a test makes its logic, which shows the target inside it
    // at once.
    void SetUp() override {
        CanvasFixture::SetUp();
        // The default outline: the left half of the canvas.
        halfStencil(Logic_SmearClippingBone::kDefaultStencil, true);
    }
    // Writes a square image with one opaque white half and one clear half. The comparison flips
    // with the flag: x = 16 is white when left is true, x = 48 when it is false.
    void halfStencil(const std::string& rel, bool left) {
        // The path may name folders, and these have to exist before the image is written.
        std::filesystem::create_directories(std::filesystem::path(temp.file(rel)).parent_path());
        std::vector<Color4B> px;
        for (int row = 0; row < kSide; ++row)
            for (int x = 0; x < kSide; ++x) px.push_back((x < kSide / 2) == left ? Color4B::WHITE : kClear);
        writePng(rel, kSide, kSide, px);
    }
    // The stroke runs over both halves of the canvas, so what is missing on one side was held back
    // by the outline and not by the finger's path.
    static void row(OperateLogic* logic, float y) {
        logic->touchDown(onA(2, y));
        logic->touchMove(onA(2, y), onA(62, y));
        logic->touchEnd(onA(62, y));
    }
};

TEST_F(LogicSmearClippingBoneTest, TheRefreshShowsTheTargetInsideTheOutlineAndStrokesStayThere) {
    auto* logic = this->logic<Logic_SmearClippingBone>("Logic_SmearClippingBone", bean("a"));
    ASSERT_NE(logic, nullptr);
    // The cast gives null for an ordinary canvas, so this also checks that the clipping kind was
    // put on the bone.
    auto* canvas = dynamic_cast<SmearClippingBone*>(canvasOf("a"));
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(logic->getCanvas(), canvas);
    EXPECT_EQ(at(canvas, 16, 32), kRed);
    EXPECT_EQ(at(canvas, 48, 32), kClear);
    // Removes the picture shown at the refresh, so row 20 can only be red from the stroke.
    canvas->clearSelf();
    row(logic, 20);
    EXPECT_EQ(logic->getLogicResults().size(), 1u);
    EXPECT_EQ(at(canvas, 16, 20), kRed) << "inside the outline";
    EXPECT_EQ(at(canvas, 48, 20), kClear) << "outside it";

    // Another outline from the scene: the right half.
    halfStencil("right.png", false);
    // The canvas exists already; the new outline has to take effect on it for the next stroke.
    logic->setStencil(engine::Sprite::create("right.png"));
    // A fresh row, since row 20 still holds red at x = 16 from the first outline.
    row(logic, 40);
    EXPECT_EQ(at(canvas, 48, 40), kRed);
    EXPECT_EQ(at(canvas, 16, 40), kClear);
}

TEST_F(LogicSmearClippingBoneTest, AFlatColourSurvivesUpdateIndexAndAPictureBringsTheImageBack) {
    auto* logic = this->logic<Logic_SmearClippingBone>("Logic_SmearClippingBone", bean("a"));
    ASSERT_NE(logic, nullptr);
    SmearBone* canvas = logic->getCanvas();
    ASSERT_NE(canvas, nullptr);
    const Color4B green(0, 200, 0, 255);
    struct Step {
        const char* name;
        std::function<void()> choose;
        Color4B painted;
        bool colorMode;
    };
    // The order matters, as each step starts from what the one before left. The first updateIndex
    // must keep the green, and choosing x.png after it must leave colour mode even though that is
    // the picture the logic began with.
    const Step steps[] = {
        {"a swatch", [&] { logic->setTarget(green); }, green, true},
        {"a new item keeps the colour", [&] { logic->updateIndex(2); }, green, true},
        {"the same picture again", [&] { logic->setTarget(std::string("x.png")); }, kRed, false},
        {"another picture", [&] { logic->setTarget(std::string("y.png")); }, kBlue, false},
        {"a new item keeps the picture", [&] { logic->updateIndex(3); }, kBlue, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Without this the pixel could still show the previous step's paint, and the steps that
        // expect an unchanged colour would pass with no stroke at all.
        canvas->clearSelf();
        s.choose();
        EXPECT_EQ(logic->isColorMode(), s.colorMode);
        row(logic, 20);
        EXPECT_EQ(at(canvas, 16, 20), s.painted);
        EXPECT_EQ(at(canvas, 48, 20), kClear);
    }
}

TEST_F(LogicSmearClippingBoneTest, AMissingBoneOrAPlainSpriteIsLoggedAndPaintsNothing) {
    auto* logic = this->logic<Logic_SmearClippingBone>("Logic_SmearClippingBone", bean("nose"));
    ASSERT_NE(logic, nullptr);
    EXPECT_TRUE(engine::log::capturedContains("逻辑要操作的骨骼不存在：nose"));
    // With no bone there is no canvas, and the stroke has to pass without effect.
    row(logic, 20);
    EXPECT_EQ(logic->getCanvas(), nullptr);
    ToolBean plain = bean("a");
    // Bone a exists this time; it is the sprite given as target that does not fit.
    plain.target = engine::Sprite::create("a.png");
    // Only the second logic's message may count below.
    engine::log::clearCaptured();
    logic = this->logic<Logic_SmearClippingBone>("Logic_SmearClippingBone", plain);
    EXPECT_TRUE(engine::log::capturedContains("传入数据与逻辑处理类所需数据不符..."));
    row(logic, 20);
    EXPECT_EQ(canvasOf("a"), nullptr);
}
