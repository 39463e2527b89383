// The bubble makers: bubbles only over the opaque part of the bone's picture (alone, in an atlas,
// on a scaled model), the 0.02 s gate, the 151 cap, the grow-in and the release event.
#include "BoneLogicFixture.h"
#include "Logic_1_ext.h"
#include "Logic_3.h"
#include "Logic_4.h"
#include "Logic_5_ext.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/editor/Skin.h"
#include "tests/support/ExpectAsserts.h"

using engine::Vec2;

namespace {
// "face" shows skin.png; "sheet" an empty picture that a test gives a frame of atlas.png; "wide"
// skin.png on a bone of twice the width.
const char* kBust = R"({"frameRate": 10, "armatures": [{"name": "bust", "bones": [
  {"name": "face", "displays": [{"image": "skin.png"}]},
  {"name": "sheet", "x": -100, "displays": [{}]},
  {"name": "wide", "y": 100, "scaleX": 2, "displays": [{"image": "skin.png"}]}]}]})";
const engine::Color4B kOpaque(255, 0, 0, 255);
const engine::Color4B kClear(0, 0, 0, 0);
const engine::Color4B kNeighbour(0, 255, 0, 255);
}  // namespace

class BubbleLogicsTest : public BoneLogicFixture {
protected:
    void SetUp() override {
        BoneLogicFixture::SetUp();
        // 20 x 20: opaque on the right half and along the top five rows, clear elsewhere.
        auto skin = [](int col, int row) { return col >= 10 || row < 5 ? kOpaque : kClear; };
        picture("skin.png", 20, 20, skin);
        // The same picture at the right of an atlas whose left half is another, opaque, sprite.
        picture("atlas.png", 40, 20, [&](int col, int row) { return col < 20 ? kNeighbour : skin(col - 20, row); });
        picture("bubble.png", 8, 8, [](int, int) { return engine::Color4B(200, 230, 255, 255); });
        bust = model("bust", kBust, Vec2(160, 240));
        ASSERT_NE(bust, nullptr);
        auto* sheet = dynamic_cast<engine::Skin*>(bust->getBone("sheet")->getDisplayRenderNode());
        ASSERT_NE(sheet, nullptr);
        engine::RefPtr<engine::SpriteFrame> frame(engine::SpriteFrame::create("atlas.png", engine::Rect(20, 0, 20, 20)));
        ASSERT_TRUE(frame);
        sheet->setSpriteFrame(frame.get());
        bean.target = bust;
        bean.boneName = "face";
        bean.targetPath = "bubble.png";
    }
    // The bubbles the logic holds that are still in the scene.
    static size_t held(OperateLogic* l) { return l->getLogicResults().size(); }
    engine::Armature* bust = nullptr;
};

TEST_F(BubbleLogicsTest, BubblesOnlyOverTheOpaquePart) {
    struct Case {
        const char* name;
        const char* bone;
        float scale;
        Vec2 point;
        bool bubble;
    };
    // The face spans 150 .. 170 x 230 .. 250 at scale 1 and 155 .. 165 x 235 .. 245 at 0.5; the
    // sheet 50 .. 70 x 230 .. 250; the wide bone 140 .. 180 x 330 .. 350.
    const Case cases[] = {
        {"right half", "face", 1.f, Vec2(165, 240), true},
        {"clear lower left", "face", 1.f, Vec2(155, 240), false},
        {"top rows, left", "face", 1.f, Vec2(155, 248), true},
        {"top right corner", "face", 1.f, Vec2(170, 250), true},
        {"bottom left corner", "face", 1.f, Vec2(150, 230), false},
        {"beside the picture", "face", 1.f, Vec2(171, 240), false},
        {"scaled: right half", "face", 0.5f, Vec2(163, 240), true},
        {"scaled: clear lower left", "face", 0.5f, Vec2(157, 240), false},
        {"scaled: top rows, left", "face", 0.5f, Vec2(157, 244.5f), true},
        {"scaled: beside", "face", 0.5f, Vec2(166, 240), false},
        {"atlas: clear part", "sheet", 1.f, Vec2(55, 240), false},
        {"atlas: opaque part", "sheet", 1.f, Vec2(65, 240), true},
        {"wide bone: right half", "wide", 1.f, Vec2(175, 340), true},
        {"wide bone: clear lower left", "wide", 1.f, Vec2(145, 340), false},
    };
    for (const char* cls : {"Logic_3", "Logic_1_ext", "Logic_5_ext"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(cls) + ": " + c.name);
            bust->setScale(c.scale);
            bean.boneName = c.bone;
            auto* l = logic<Logic_3>(cls);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->isInRect(c.point), c.bubble);
            l->touchMove(c.point, c.point + Vec2(2, 0));
            ASSERT_EQ(held(l), c.bubble ? 1u : 0u);
            if (c.bubble) {
                EXPECT_TRUE(l->getLogicResults().at(0)->getPosition().fuzzyEquals(c.point, 1e-3f));
            }
        }
    }
}

TEST_F(BubbleLogicsTest, Logic3GatesBubblesFor20Milliseconds) {
    auto* l = logic<Logic_3>("Logic_3");
    const Vec2 p(165, 240);
    l->touchMove(p, p);
    l->touchMove(p, p);
    EXPECT_EQ(held(l), 1u);
    frame();  // 1/60 s: still closed
    l->touchMove(p, p);
    EXPECT_EQ(held(l), 1u);
    frame();
    l->touchMove(p, p);
    EXPECT_EQ(held(l), 2u);
    engine::Node* first = l->getLogicResults().at(0);
    EXPECT_EQ(first->getParent(), scene);
    EXPECT_EQ(first->getLocalZOrder(), 0);
    wait(0.35f);
    EXPECT_FLOAT_EQ(first->getScale(), 1.f);

    l->touchEnd(p);
    EXPECT_EQ(events, (std::vector<std::string>{"logic_done face"}));
}

TEST_F(BubbleLogicsTest, ExtMakersBubbleOnEveryMoveAndLogic1ExtStopsAt151) {
    const Vec2 p(165, 240);
    const size_t before = scene->getChildrenCount();
    auto* five = logic<Logic_5_ext>("Logic_5_ext");
    auto* one = logic<Logic_1_ext>("Logic_1_ext");
    for (int i = 0; i < 200; ++i) {
        five->touchMove(p, p);
        one->touchMove(p, p);
    }
    EXPECT_EQ(held(five), 200u);
    EXPECT_EQ(held(one), 151u);
    engine::Node* bubble = five->getLogicResults().at(0);
    EXPECT_EQ(bubble->getLocalZOrder(), -1);
    wait(0.15f);
    EXPECT_FLOAT_EQ(bubble->getScale(), 1.2f);  // 0.5 + 7 / 10 from the fixed source

    one->clearResults();
    EXPECT_EQ(held(one), 0u);
    one->touchMove(p, p);
    EXPECT_EQ(held(one), 1u);
    wait(0.4f);
    EXPECT_EQ(scene->getChildrenCount(), before + 200u + 1u);  // five's bubbles and the new one
}

TEST_F(BubbleLogicsTest, NoBoneNoContainerOrNoImageMakesNoBubble) {
    const Vec2 p(165, 240);
    {
        enginetest::ExpectAsserts expect(3);  // one bad bone name report per maker
        bean.boneName = "nose";
        for (const char* cls : {"Logic_3", "Logic_1_ext", "Logic_5_ext"}) {
            auto* l = logic<Logic_3>(cls);
            l->touchMove(p, p);
            EXPECT_EQ(held(l), 0u) << cls;
        }
        EXPECT_TRUE(engine::log::capturedContains("操作逻辑的中的骨骼名称有误"));
    }
    bean.boneName = "face";
    auto* orphan = logic<Logic_3>("Logic_3");
    orphan->setToolAndNode(tool, nullptr);
    orphan->touchMove(p, p);
    EXPECT_EQ(held(orphan), 0u);
    EXPECT_TRUE(orphan->isBubbleGateOpen());

    bean.targetPath = "missing.png";
    auto* imageless = logic<Logic_5_ext>("Logic_5_ext");
    imageless->touchMove(p, p);
    EXPECT_EQ(held(imageless), 0u);

    bean.target = engine::Sprite::create("skin.png");  // not a model
    auto* plain = logic<Logic_3>("Logic_3");
    plain->touchMove(p, p);
    EXPECT_EQ(held(plain), 0u);
}

TEST_F(BubbleLogicsTest, FoamSweptAwayNoLongerCountsTowardsTheCap) {
    const Vec2 p(165, 240);
    auto* puff = logic<Logic_1_ext>("Logic_1_ext");
    for (int i = 0; i < 160; ++i) puff->touchMove(p, p);
    ASSERT_EQ(held(puff), 151u);
    auto* dryer = logic<Logic_4>("Logic_4");
    dryer->addNode(puff->getLogicResults());
    dryer->touchDown(p);
    wait(0.31f);  // one step: ten shrink away
    puff->touchMove(p, p);
    EXPECT_EQ(held(puff), 151u);  // still shrinking, still there
    wait(0.31f);
    dryer->touchEnd(p);
    puff->touchMove(p, p);
    EXPECT_EQ(held(puff), 151u - 10u + 1u);  // the first ten gone (ten more still shrinking), one new
}
