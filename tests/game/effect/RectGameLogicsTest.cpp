// The game's hit-rectangle and bone-fading logics: which rectangle a touch is in (name order),
// the braced bone list, the mud scrubber's faster ladder over widened rectangles, and the pause
// switches.
#include "../runtimelibs/BoneLogicFixture.h"
#include "LogicNodes.h"
#include "Logic_5_Ext.h"
#include "Logic_6_Ext.h"
#include "MyLogic_3.h"
#include "MyLogic_e6.h"
#include "MyLogic_e8.h"
#include "engine/2d/Sprite.h"

using engine::Vec2;

namespace {
// At (160, 240): mud_a spans x 150 .. 170, mud_b 160 .. 180, sticker 250 .. 270, freckle_1
// 50 .. 70, all y 230 .. 250.
const char* kFace = R"({"armatures": [{"name": "face", "bones": [
  {"name": "mud_b", "x": 10, "displays": [{"image": "m.png"}]},
  {"name": "mud_a", "displays": [{"image": "m.png"}]},
  {"name": "sticker", "x": 100, "displays": [{"image": "m.png"}]},
  {"name": "freckle_1", "x": -100, "displays": [{"image": "m.png"}]}]}]})";
// x 165 lies in the overlap of mud_a and mud_b, 160 to 170, while x 175 is past mud_a's right
// edge.
const Vec2 kBoth(165, 240);
const Vec2 kMudBOnly(175, 240);
const Vec2 kNowhere(300, 400);
}  // namespace

class RectGameLogicsTest : public BoneLogicFixture {
protected:
    void SetUp() override {
        BoneLogicFixture::SetUp();
        // The picture must exist before the model that names it. Its 20 by 20 size is what puts
        // each rectangle 10 either side of its bone.
        picture("m.png", 20, 20, [](int, int) { return engine::Color4B(120, 80, 40, 255); });
        face = model("face", kFace, Vec2(160, 240));
        ASSERT_NE(face, nullptr);
        bean.target = face;
    }
    // The bone name must be one from kFace, as the result of the lookup is used unchecked.
    engine::Node* display(const char* bone) { return face->getBone(bone)->getDisplayRenderNode(); }
    engine::Armature* face = nullptr;
};

// Both the model and the braced list put mud_b first, so mud_a can win only by its name, not by
// either order.
TEST_F(RectGameLogicsTest, TheFirstNameInByteOrderWinsATie) {
    struct Case {
        const char* logic;
        const char* boneName;
        Vec2 mudBOnly;
    };
    // The scrubber's rectangles reach 40 further right.
    const Case cases[] = {{"MyLogic_3", "{mud_b,mud_a}", kMudBOnly},
                          {"Logic_5_Ext", "mud_", kMudBOnly},
                          {"MyLogic_e8", "mud_", Vec2(215, 240)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logic);
        // "mud_" is a prefix that takes in both mud bones, while MyLogic_3 needs them spelt out in
        // braces.
        bean.boneName = c.boneName;
        auto* l = logic<OperateLogic_rect>(c.logic);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->isInRect(kBoth), "mud_a");
        // For the scrubber, mud_a widens to x 90 .. 210 and mud_b to 100 .. 220, so 215 is in
        // mud_b alone.
        EXPECT_EQ(l->isInRect(c.mudBOnly), "mud_b");
        EXPECT_EQ(l->isInRect(kNowhere), OperateLogic_rect::kNoRect);
    }
}

// Covers three things in turn: how the bone text is read, which touches post, and what a second
// setData does to rectangles already held.
TEST_F(RectGameLogicsTest, TheTouchReporterTakesTheBracedBonesAndPostsOnEveryMoveInside) {
    struct Case {
        const char* boneName;
        std::vector<std::string> rects;
    };
    const Case cases[] = {
        {"mud_a", {}},  // not a braced list: no rectangle
        {"{mud_a}", {"mud_a"}},
        {"{sticker,nose,mud_a}", {"mud_a", "sticker"}},  // a name without a bone is left out
        {"{mud_a", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boneName);
        bean.boneName = c.boneName;
        auto* l = logic<MyLogic_3>("MyLogic_3");
        std::vector<std::string> names;
        // The names come out sorted whatever order the text has: "{sticker,nose,mud_a}" gives
        // mud_a, then sticker.
        for (const auto& [name, rect] : l->getNamedRects()) names.push_back(name);
        EXPECT_EQ(names, c.rects);
        EXPECT_EQ(l->getParticle(), nullptr);
    }

    bean.boneName = "{mud_a,sticker}";
    auto* reporter = logic<MyLogic_3>("MyLogic_3");
    events.clear();
    // The press and the release lie inside mud_a yet post nothing. Of the four moves, the three
    // that start inside a rectangle post one event each.
    reporter->touchDown(kBoth);
    reporter->touchMove(kBoth, kNowhere);
    reporter->touchMove(kBoth, kBoth);
    reporter->touchMove(kNowhere, kBoth);  // the current point is not looked at
    reporter->touchMove(Vec2(260, 240), kNowhere);
    reporter->touchEnd(kBoth);
    // The hit's own name, not the bean's braced text; the rectangle stays.
    EXPECT_EQ(events, (std::vector<std::string>{"logic_done mud_a", "logic_done mud_a", "logic_done sticker"}));

    // A later refresh keeps the rectangles it has and adds the new names.
    const engine::Rect first = reporter->getNamedRects().at("mud_a");
    // The model moves before the refresh so that old and new rectangles can be told apart: mud_a
    // measured again would start at (-10, -10), while the kept one starts at (150, 230).
    face->setPosition(Vec2(0, 0));
    bean.boneName = "{mud_a,freckle_1}";
    reporter->setData(&bean);
    EXPECT_TRUE(reporter->getNamedRects().at("mud_a").equals(first));
    // sticker is no longer in the text, yet its rectangle stays: a refresh adds and does not
    // remove.
    EXPECT_EQ(reporter->getNamedRects().count("sticker"), 1u);
    // With the face at the origin and the bone at x -100, the 20-wide picture starts at -110.
    EXPECT_TRUE(reporter->getNamedRects().at("freckle_1").equals(engine::Rect(-110, -10, 20, 20)));

    // Not a model: said so, no rectangle.
    engine::log::clearCaptured();
    // A sprite is a valid node but has no bones, so there is nothing to measure.
    bean.target = engine::Sprite::create("m.png");
    auto* lost = logic<MyLogic_3>("MyLogic_3");
    EXPECT_TRUE(lost->getNamedRects().empty());
    // The check looks for the logged words themselves, so rewording that message breaks this test.
    EXPECT_TRUE(engine::log::capturedContains("传入数据与逻辑处理类所需数据不符..."));
}

// Drives one rectangle from full opacity to nothing and records the moves at which a step happens.
TEST_F(RectGameLogicsTest, TheScrubberFadesEvery17thRubOverWidenedRectangles) {
    bean.boneName = "mud_a";
    // The plain box is (150, 230, 20, 20). The left edge goes to 90 and the bottom to 180; the
    // width is 60 + 20 + 40 = 120 and the height 50 + 20 = 70, so the top stays at 250.
    auto* scrub = logic<MyLogic_e8>("MyLogic_e8");
    // 60 further left, 40 further right, 50 further down, no further up.
    EXPECT_TRUE(scrub->getNamedRects().at("mud_a").equals(engine::Rect(90, 180, 120, 70)));
    // Outside the bone's own picture, so the rubs count only because of the widening.
    const Vec2 belowLeft(95, 185);
    EXPECT_EQ(scrub->isInRect(belowLeft), "mud_a");
    EXPECT_EQ(scrub->isInRect(Vec2(160, 251)), OperateLogic_rect::kNoRect);

    std::vector<int> stepsAt;
    std::vector<int> opacities;
    scrub->touchDown(belowLeft);
    // The last step comes at move 85. Another 35 moves follow, enough for two more steps at 102
    // and 119 if the finished bone still counted.
    for (int move = 1; move <= 120; ++move) {
        // The release falls between the steps at 34 and 51. If it reset the count, the third step
        // would come at move 56 instead.
        if (move == 40) {  // the count carries over a release
            scrub->touchEnd(belowLeft);
            scrub->touchDown(belowLeft);
        }
        const size_t before = events.size();
        scrub->touchMove(belowLeft, kNowhere);
        // A longer event list marks a step, so the opacity is read right after the move that
        // changed it.
        if (events.size() != before) {
            stepsAt.push_back(move);
            opacities.push_back(display("mud_a")->getOpacity());
        }
    }
    EXPECT_EQ(stepsAt, (std::vector<int>{17, 34, 51, 68, 85}));
    // Each step takes off 51, a fifth of 255, so the fifth one reaches exactly 0.
    EXPECT_EQ(opacities, (std::vector<int>{204, 153, 102, 51, 0}));
    EXPECT_EQ(events.back(), "logic_done mud_a");
}

// Ten rubs on mud_a and seven on mud_b make 17 together. The step goes to the bone under the 17th
// rub, so mud_b fades and mud_a, though rubbed more, does not.
TEST_F(RectGameLogicsTest, TheScrubberCountsOneLadderForAllItsRectangles) {
    bean.boneName = "mud_";
    auto* scrub = logic<MyLogic_e8>("MyLogic_e8");
    for (int i = 0; i < 10; ++i) scrub->touchMove(Vec2(95, 240), kNowhere);  // mud_a's reach only
    for (int i = 0; i < 7; ++i) scrub->touchMove(Vec2(215, 240), kNowhere);  // mud_b's only
    EXPECT_EQ(events, (std::vector<std::string>{"logic_done mud_b"}));
    EXPECT_EQ(display("mud_b")->getOpacity(), 204);
    EXPECT_EQ(display("mud_a")->getOpacity(), 255);
}

TEST_F(RectGameLogicsTest, PausedRevealAndHideIgnoreMoves) {
    bean.boneName = "freckle_";
    // The freckle starts invisible, so any reveal during the pause would show as an opacity above
    // 0.
    display("freckle_1")->setOpacity(0);
    auto* reveal = logic<Logic_5_Ext>("Logic_5_Ext");
    EXPECT_FALSE(reveal->getLogicPause());
    reveal->setLogicPause(true);
    EXPECT_TRUE(reveal->getLogicPause());
    for (int i = 0; i < 3; ++i) reveal->touchMove(Vec2(60, 240), Vec2(60, 240));
    EXPECT_EQ(display("freckle_1")->getOpacity(), 0);
    EXPECT_TRUE(events.empty());
    // A pause keeps the rectangle, so the reveal can go on afterwards.
    EXPECT_EQ(reveal->getNamedRects().size(), 1u);
    reveal->setLogicPause(false);
    // The same three moves as during the pause now finish the reveal, so it was the pause alone
    // that held them back.
    for (int i = 0; i < 3; ++i) reveal->touchMove(Vec2(60, 240), Vec2(60, 240));
    EXPECT_EQ(display("freckle_1")->getOpacity(), 255);
    EXPECT_EQ(events, (std::vector<std::string>{"logic_done freckle_1"}));  // once
    // The finished rectangle is dropped, so further moves at that point have nothing left to hit.
    EXPECT_TRUE(reveal->getNamedRects().empty());

    // The hiding pair: the in-use image over the sticker's place.
    events.clear();
    bean.boneName = "sticker";
    const engine::Rect use = LogicNodes::worldBox(tool->getUseSprite());
    // Shifts the tool by the gap between the in-use image's middle and the sticker's centre. With
    // the middle at (100, 100), the tool would move by (160, 140). This holds while the tool's
    // parent is neither scaled nor turned.
    tool->setPosition(tool->getPosition() + Vec2(260, 240) - Vec2(use.getMidX(), use.getMidY()));
    auto* hide = logic<Logic_6_Ext>("Logic_6_Ext");
    hide->setLogicPause(true);
    // The touch points are far from the sticker, so the hit has to come from the tool's image.
    hide->touchMove(Vec2(0, 0), Vec2(1, 0));
    EXPECT_EQ(display("sticker")->getOpacity(), 255);
    EXPECT_TRUE(events.empty());
    hide->setLogicPause(false);
    hide->touchMove(Vec2(0, 0), Vec2(1, 0));
    hide->touchMove(Vec2(0, 0), Vec2(1, 0));
    EXPECT_EQ(display("sticker")->getOpacity(), 0);
    // Unlike the reveal, hiding posts on every move that hits, even when the sticker is already
    // invisible: two moves, two events.
    EXPECT_EQ(events, (std::vector<std::string>(2, "logic_done sticker")));
    // The patch remover hides the same way, without a switch.
    display("sticker")->setOpacity(255);
    events.clear();
    auto* patch = logic<MyLogic_e6>("MyLogic_e6");
    // The tool still lies over the sticker from the placing above, so one move is enough.
    patch->touchMove(Vec2(0, 0), Vec2(1, 0));
    EXPECT_EQ(display("sticker")->getOpacity(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"logic_done sticker"}));
}
