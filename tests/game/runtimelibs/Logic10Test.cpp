// The make-up painters: the chosen item's picture, Logic_10 and Logic_12 alike.
#include "CanvasFixture.h"
#include "Logic_10.h"
#include "Logic_12.h"
#include "Logic_MakeUp.h"

using namespace canvastest;

// The path is a plain join of folder, index and extension, with nothing checked or shortened: an
// empty folder leaves a double slash and a negative index keeps its sign.
TEST(Logic10Path, ThePaintPathHasNoLengthLimit) {
    EXPECT_EQ(Logic_10::paintPathFor("lips", 3), "makeup/lips/3.png");
    EXPECT_EQ(Logic_10::paintPathFor("", -1), "makeup//-1.png");
    const std::string folder(300, 'f');
    EXPECT_EQ(Logic_10::paintPathFor(folder, 1234567890123L), "makeup/" + folder + "/1234567890123.png");
}

// The parameter is the registered class name, so both painters must pass the same tests.
class Logic10Test : public CanvasFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(Logic10Test, AnEmptyCanvasFromTheRefreshANewIndexForTheNextStrokesOnly) {
    // The local variable hides the fixture's function of the same name, hence this->. The bean's
    // target is a folder name here, not a picture path.
    Logic_10* logic = this->logic<Logic_10>(GetParam(), bean("a", "lips"));
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->getIndex(), 1);
    EXPECT_EQ(logic->getPaintPath(), "makeup/lips/1.png");
    SmearBone* canvas = canvasOf("a");
    ASSERT_NE(canvas, nullptr) << "the bone shows a canvas from the refresh on";
    EXPECT_EQ(logic->getCanvas(), canvas);
    EXPECT_EQ(at(canvas, 32, 32), kClear) << "empty: the picture shows only along strokes";

    logic->updateIndex(3);
    EXPECT_EQ(logic->getPaintPath(), "makeup/lips/3.png");
    // The stroke runs along row 20 with an 8 pixel brush, so row 40 stays clear.
    logic->touchDown(onA(8, 20));
    logic->touchMove(onA(8, 20), onA(56, 20));
    logic->touchEnd(onA(56, 20));
    EXPECT_EQ(at(canvas, 30, 20), kLip3);
    EXPECT_EQ(at(canvas, 30, 40), kClear);
    EXPECT_EQ(logic->getLogicResults().size(), 1u);

    logic->updateIndex(5);
    // No press comes before this move, so it still paints with picture 3 although the index is
    // already 5.
    logic->touchMove(onA(8, 30), onA(56, 30));
    EXPECT_EQ(at(canvas, 30, 30), kLip3) << "a new index waits for the next press";
    logic->touchDown(onA(8, 45));
    logic->touchMove(onA(8, 45), onA(56, 45));
    logic->touchEnd(onA(56, 45));
    EXPECT_EQ(at(canvas, 30, 45), kLip5);
    EXPECT_EQ(at(canvas, 30, 20), kLip3) << "earlier strokes keep their picture";

    logic->clearResults();
    // The canvas is given 0.4 s of frames to empty before it is read.
    wait(0.4f);
    EXPECT_EQ(at(canvas, 30, 45), kClear);
    EXPECT_TRUE(logic->getLogicResults().empty());
}

TEST_P(Logic10Test, AMissingBoneIsLoggedAndAMissingFirstPictureWaitsForAnItem) {
    Logic_10* logic = this->logic<Logic_10>(GetParam(), bean("nose", "lips"));
    ASSERT_NE(logic, nullptr);
    EXPECT_TRUE(engine::log::capturedContains("逻辑要操作的骨骼不存在：nose"));
    EXPECT_EQ(logic->getCanvas(), nullptr);
    logic->touchDown(onA(32, 32));
    // A press without a bone must not put a canvas on some other bone; a still shows its skin, so
    // the cast in canvasOf gives null.
    EXPECT_EQ(canvasOf("a"), nullptr);

    // No "makeup/cheek/1.png": no canvas at the refresh; the chosen item's picture makes one.
    png("makeup/cheek/3.png", kLip3);
    // Picture 3 exists by now but picture 1 does not, and the index starts at 1, so the refresh
    // has nothing to build a canvas from.
    logic = this->logic<Logic_10>(GetParam(), bean("a", "cheek"));
    EXPECT_EQ(logic->getCanvas(), nullptr);
    logic->updateIndex(3);
    logic->touchDown(onA(8, 20));
    logic->touchMove(onA(8, 20), onA(56, 20));
    ASSERT_NE(canvasOf("a"), nullptr);
    EXPECT_EQ(at(canvasOf("a"), 30, 20), kLip3);
}

INSTANTIATE_TEST_SUITE_P(BothPainters, Logic10Test, ::testing::Values("Logic_10", "Logic_12"));

TEST_F(CanvasFixture, TheMakeUpBaseKeepsTheIndexOnly) {
    auto* makeUp = this->logic<Logic_MakeUp>("Logic_MakeUp", bean("a"));
    ASSERT_NE(makeUp, nullptr);
    EXPECT_EQ(makeUp->getIndex(), 1);
    makeUp->updateIndex(7);
    EXPECT_EQ(makeUp->getIndex(), 7);
    makeUp->touchDown(onA(32, 32));
    makeUp->touchEnd(onA(32, 32));
    EXPECT_EQ(canvasOf("a"), nullptr);
    // The tests above ask only for a Logic_10, which a wrongly registered plain Logic_10 would
    // satisfy too; this cast proves the exact name gives a Logic_12.
    auto* twelve = RuntimeFactory::getInstance()->getRuntimeByName<Logic_10>("Logic_12");
    EXPECT_NE(dynamic_cast<Logic_12*>(twelve), nullptr);
}
