// The bath tools' foam: where the sponge and the soap make bubbles (the previous point on the
// picture as the bone draws it), the sponge's slow-down from 200 bubbles, what the shower and
// the towel rinse (the tool's path against each bubble's box) and how they find the makers' foam.
#include "../runtimelibs/BoneLogicFixture.h"
#include "FoamBubbles.h"
#include "MyLogic_1.h"
#include "MyLogic_2.h"
#include "MyLogic_5.h"
#include "MyLogic_e4.h"
#include "engine/2d/Sprite.h"
#include "tests/support/ExpectAsserts.h"

using engine::Vec2;

namespace {
// "face" shows skin.png at the armature's origin; "big" the same picture at twice its size from
// the model's data, 100 to the right; "tiny" at 0.04 of it, too small to hold one pixel.
const char* kBust = R"({"frameRate": 10, "armatures": [{"name": "bust", "bones": [
  {"name": "face", "displays": [{"image": "skin.png"}]},
  {"name": "big", "x": 100, "scaleX": 2, "scaleY": 2, "displays": [{"image": "skin.png"}]},
  {"name": "tiny", "x": -100, "scaleX": 0.04, "scaleY": 0.04, "displays": [{"image": "skin.png"}]}]}]})";
const engine::Color4B kOpaque(255, 0, 0, 255);
const engine::Color4B kClear(0, 0, 0, 0);
const Vec2 kOnFace(165, 240);   // the opaque right half
const Vec2 kOffFace(155, 240);  // the clear lower left
}  // namespace

class FoamLogicsTest : public BoneLogicFixture {
protected:
    void SetUp() override {
        BoneLogicFixture::SetUp();
        // 20 x 20: opaque on the right half and along the top five rows, clear elsewhere.
        picture("skin.png", 20, 20, [](int col, int row) { return col >= 10 || row < 5 ? kOpaque : kClear; });
        picture("bubble.png", 8, 8, [](int, int) { return engine::Color4B(200, 230, 255, 255); });
        bust = model("bust", kBust, Vec2(160, 240));
        ASSERT_NE(bust, nullptr);
        bean.target = bust;
        bean.boneName = "face";
        bean.targetPath = "bubble.png";
    }
    static size_t held(OperateLogic* l) { return l->getLogicResults().size(); }
    // A remover that wipes no canvas: its bean names no bone.
    template <typename T>
    T* remover(const char* name) {
        const std::string bone = bean.boneName;
        bean.boneName = "no_such_bone";
        T* made = logic<T>(name);
        bean.boneName = bone;
        return made;
    }
    // A plain 20 x 20 centred node in the scene, handed to no one.
    engine::Node* node(Vec2 at, float scale = 1.f) {
        engine::Node* n = engine::Node::create();
        n->setContentSize(engine::Size(20, 20));
        n->setAnchorPoint(Vec2(0.5f, 0.5f));
        n->setPosition(at);
        n->setScale(scale);
        scene->addChild(n);
        return n;
    }
    size_t foamInScene() const {
        size_t n = 0;
        for (engine::Node* c : scene->getChildren()) n += c->getName() == FoamBubbles::kFoamName;
        return n;
    }
    engine::Armature* bust = nullptr;
};

TEST_F(FoamLogicsTest, TheMoveBubblesAtItsPreviousPointOnlyWhenThatIsOnThePicture) {
    for (const char* cls : {"MyLogic_1", "MyLogic_5"}) {
        SCOPED_TRACE(cls);
        auto* maker = logic<Logic_3>(cls);
        ASSERT_NE(maker, nullptr);
        maker->touchMove(kOffFace, kOnFace);  // ends over the picture, began beside it
        EXPECT_EQ(held(maker), 0u);
        maker->touchMove(kOnFace, kOffFace);
        ASSERT_EQ(held(maker), 1u);
        engine::Node* bubble = maker->getLogicResults().at(0);
        EXPECT_TRUE(bubble->getPosition().fuzzyEquals(kOnFace, 1e-3f));
        EXPECT_EQ(bubble->getParent(), scene);
        EXPECT_EQ(bubble->getLocalZOrder(), -1);
        EXPECT_EQ(bubble->getName(), FoamBubbles::kFoamName);
        wait(0.15f);
        EXPECT_FLOAT_EQ(bubble->getScale(), 1.2f);  // 0.5 + 7 / 10 from the fixed source
        maker->touchEnd(kOffFace);
        EXPECT_EQ(events.back(), "logic_done face");
    }
}

TEST_F(FoamLogicsTest, TheSpongeSlowsToOneBubblePer20MillisecondsFrom200AndARelease) {
    auto* sponge = logic<MyLogic_1>("MyLogic_1");
    sponge->touchDown(kOnFace);
    for (int i = 0; i < 199; ++i) sponge->touchMove(kOnFace, kOnFace);
    ASSERT_EQ(held(sponge), 199u);
    sponge->touchMove(kOnFace, kOnFace);  // with 199 held: the 200th at once, creation stays on
    EXPECT_EQ(held(sponge), 200u);
    EXPECT_TRUE(sponge->isBubbleGateOpen());
    sponge->touchMove(kOnFace, kOnFace);  // with 200 held: one, then closed for 0.02 s
    EXPECT_EQ(held(sponge), 201u);
    EXPECT_FALSE(sponge->isBubbleGateOpen());
    sponge->touchMove(kOnFace, kOnFace);
    frame();  // 1/60 s: not yet
    sponge->touchMove(kOnFace, kOnFace);
    EXPECT_EQ(held(sponge), 201u);
    frame();
    EXPECT_TRUE(sponge->isBubbleGateOpen());
    sponge->touchMove(kOnFace, kOnFace);
    EXPECT_EQ(held(sponge), 202u);

    // Released inside the 0.02 s: the timer goes with the press and creation stays off ...
    sponge->touchEnd(kOnFace);
    wait(0.1f);
    EXPECT_FALSE(sponge->isBubbleGateOpen());
    EXPECT_FALSE(director->getScheduler()->isScheduled("foamCanCreateBubbles", sponge));
    // ... until the next press, which may bubble at once.
    sponge->touchDown(kOnFace);
    EXPECT_TRUE(sponge->isBubbleGateOpen());
    sponge->touchMove(kOnFace, kOnFace);
    EXPECT_EQ(held(sponge), 203u);
    sponge->touchEnd(kOnFace);
}

TEST_F(FoamLogicsTest, ThePictureIsTestedAsTheBoneDrawsIt) {
    // At the armature's half scale "big" shows 20 x 20 at 200 .. 220 x 230 .. 250; "face"
    // 10 x 10 at 155 .. 165 x 235 .. 245.
    bust->setScale(0.5f);
    struct Case {
        const char* bone;
        Vec2 point;
        bool opaque;
    };
    const Case cases[] = {
        {"big", Vec2(215, 240), true},   {"big", Vec2(205, 240), false}, {"big", Vec2(205, 248), true},
        {"big", Vec2(220, 250), true},   {"big", Vec2(221, 240), false}, {"big", Vec2(200, 230), false},
        {"face", Vec2(163, 240), true},  {"face", Vec2(157, 240), false}, {"face", Vec2(157, 244.5f), true},
        {"face", Vec2(166, 240), false},
    };
    for (const char* cls : {"MyLogic_1", "MyLogic_5"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(cls) + " " + c.bone);
            bean.boneName = c.bone;
            auto* maker = logic<Logic_3>(cls);
            EXPECT_EQ(maker->isInRect(c.point), c.opaque) << c.point.x << "," << c.point.y;
        }
    }
    // The sponge draws the bone at its own scale: twice the picture's pixels; the soap at its size.
    bean.boneName = "big";
    auto* sponge = logic<MyLogic_1>("MyLogic_1");
    auto* soap = logic<MyLogic_5>("MyLogic_5");
    EXPECT_EQ(sponge->getPixelWidth(), 40);
    EXPECT_EQ(sponge->getPixelHeight(), 40);
    EXPECT_EQ(soap->getPixelWidth(), 20);
    EXPECT_TRUE(sponge->getSkinRect().equals(engine::Rect(200, 230, 20, 20)));

    // A bone drawn too small for one pixel: no capture, nothing opaque, no bubble.
    bean.boneName = "tiny";
    auto* small = logic<MyLogic_1>("MyLogic_1");
    EXPECT_EQ(small->getSkinPixels(), nullptr);
    small->touchMove(Vec2(110, 240), Vec2(110, 240));
    EXPECT_EQ(held(small), 0u);
}

TEST_F(FoamLogicsTest, AMissingBubbleImageIsReportedOnceAndMakesNoBubble) {
    bean.targetPath = "missing.png";
    auto count = [](const std::string& text) {
        size_t n = 0;
        for (const engine::LogRecord& r : engine::log::captured()) n += r.message.find(text) != std::string::npos;
        return n;
    };
    for (const char* cls : {"MyLogic_1", "MyLogic_5"}) {
        SCOPED_TRACE(cls);
        engine::log::clearCaptured();
        auto* maker = logic<Logic_3>(cls);
        for (int i = 0; i < 5; ++i) maker->touchMove(kOnFace, kOnFace);
        EXPECT_EQ(held(maker), 0u);
        EXPECT_TRUE(maker->isBubbleGateOpen());
        EXPECT_EQ(count("foam bubble image missing: \"missing.png\""), 1u);
        EXPECT_EQ(count("missing.png"), 2u);  // and the texture cache's own line, once
    }
    // No bone of that name: reported as a bad name, no bubble.
    enginetest::ExpectAsserts expect(1);
    bean.targetPath = "bubble.png";
    bean.boneName = "nose";
    auto* lost = logic<MyLogic_1>("MyLogic_1");
    lost->touchMove(kOnFace, kOnFace);
    EXPECT_EQ(held(lost), 0u);
}

TEST_F(FoamLogicsTest, TheTowelRinsesTenACheck) {
    auto* towel = remover<MyLogic_2>("MyLogic_2");
    engine::Vector<engine::Node*> list;
    for (int i = 0; i < 15; ++i) list.pushBack(node(Vec2(100, 100)));
    for (int i = 0; i < 3; ++i) list.pushBack(node(Vec2(300, 300)));
    towel->addNode(list);
    EXPECT_TRUE(list.empty());  // handed over
    ASSERT_EQ(held(towel), 18u);
    const size_t inScene = scene->getChildrenCount();
    towel->touchDown(Vec2(100, 100));
    wait(0.05f);
    EXPECT_EQ(held(towel), 18u);
    wait(0.05f);
    EXPECT_EQ(held(towel), 8u);
    wait(0.1f);
    EXPECT_EQ(held(towel), 3u);
    wait(0.25f);
    EXPECT_EQ(scene->getChildrenCount(), inScene - 15);  // shrunk over 0.2 s and gone
    towel->touchEnd(Vec2(100, 100));
    EXPECT_FALSE(director->getScheduler()->isScheduled("towelCheckBubbles", towel));
    EXPECT_EQ(events, (std::vector<std::string>{"logic_begin face", "logic_done face"}));
    towel->clearResults();
    EXPECT_EQ(held(towel), 0u);
    wait(0.15f);
    EXPECT_EQ(scene->getChildrenCount(), inScene - 18);
}

TEST_F(FoamLogicsTest, WhatTheShowerAndTheTowelPassOver) {
    struct Case {
        const char* name;
        Vec2 from, to;  // touch-down, then one move
        Vec2 at;        // the node's centre
        float scale;
        bool crossed;
    };
    const Case cases[] = {
        {"resting on it", Vec2(100, 100), Vec2(100, 100), Vec2(105, 95), 1.f, true},
        // Its anchor right of the tool: within reach all the same.
        {"anchor right of the tool", Vec2(100, 100), Vec2(100, 100), Vec2(108, 100), 1.f, true},
        {"passed between the ends", Vec2(50, 100), Vec2(150, 100), Vec2(100, 105), 1.f, true},
        {"beside the path", Vec2(50, 100), Vec2(150, 100), Vec2(100, 130), 1.f, false},
        // Far down the 45 degree line through the tool, away from its path.
        {"down the 45 degree line", Vec2(100, 500), Vec2(100, 500), Vec2(50, 450), 1.f, false},
        {"down the line at a far x", Vec2(600, 500), Vec2(600, 500), Vec2(100, 0), 1.f, false},
        {"a scaled bubble's box", Vec2(185, 185), Vec2(185, 185), Vec2(200, 200), 2.f, true},
        {"the same bubble unscaled", Vec2(185, 185), Vec2(185, 185), Vec2(200, 200), 1.f, false},
    };
    for (const char* cls : {"MyLogic_e4", "MyLogic_2"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(cls) + ": " + c.name);
            auto* l = remover<OperateLogic>(cls);
            engine::Node* n = node(c.at, c.scale);
            l->touchDown(c.from);
            l->touchMove(c.from, c.to);
            bool crossed = false;
            if (auto* shower = dynamic_cast<MyLogic_e4*>(l)) crossed = shower->isCrossRect(n, shower->getSweepPoint());
            if (auto* towel = dynamic_cast<MyLogic_2*>(l)) crossed = towel->isCrossRect(n, towel->getLastPoint());
            EXPECT_EQ(crossed, c.crossed);
            l->touchEnd(c.to);
        }
    }
}

TEST_F(FoamLogicsTest, TheShowerAndTheTowelRinseTheMakersFoam) {
    auto* sponge = logic<MyLogic_1>("MyLogic_1");
    auto* soap = logic<MyLogic_5>("MyLogic_5");
    auto* shower = remover<MyLogic_e4>("MyLogic_e4");
    auto* towel = remover<MyLogic_2>("MyLogic_2");
    engine::Node* other = node(kOnFace);  // not foam: left alone
    // The sponge past its slow-down, the soap a few.
    sponge->touchDown(kOnFace);
    for (int i = 0; i < 201; ++i) sponge->touchMove(kOnFace, kOnFace);
    sponge->touchEnd(kOnFace);
    soap->touchDown(Vec2(165, 248));
    for (int i = 0; i < 5; ++i) soap->touchMove(Vec2(165, 248), Vec2(165, 248));
    soap->touchEnd(Vec2(165, 248));
    ASSERT_EQ(foamInScene(), 206u);

    // The shower under the sponge's foam, 10 a check; the soap's is out of its way.
    shower->touchDown(kOnFace);
    EXPECT_EQ(held(shower), 206u);
    wait(2.05f);  // 20 checks
    EXPECT_EQ(held(shower), 6u);
    wait(0.1f);
    EXPECT_EQ(held(shower), 5u);
    shower->touchEnd(kOnFace);
    EXPECT_FALSE(director->getScheduler()->isScheduled("showerCheckBubbles", shower));
    wait(0.35f);
    EXPECT_EQ(foamInScene(), 5u);
    EXPECT_EQ(other->getParent(), scene);

    // The towel takes what is left and wipes it up.
    towel->touchDown(Vec2(165, 248));
    EXPECT_EQ(held(towel), 5u);
    wait(0.1f);
    towel->touchEnd(Vec2(165, 248));
    wait(0.25f);
    EXPECT_EQ(foamInScene(), 0u);
    EXPECT_EQ(other->getParent(), scene);

    // The makers let their rinsed bubbles go: the sponge is quick again.
    sponge->touchDown(kOnFace);
    soap->touchDown(kOnFace);
    EXPECT_EQ(held(sponge), 0u);
    EXPECT_EQ(held(soap), 0u);
    for (int i = 0; i < 200; ++i) sponge->touchMove(kOnFace, kOnFace);
    EXPECT_EQ(held(sponge), 200u);
    EXPECT_TRUE(sponge->isBubbleGateOpen());
    sponge->touchEnd(kOnFace);
    soap->touchEnd(kOnFace);

    // A maker's own clearing: its bubbles fade and no remover takes them.
    sponge->clearResults();
    shower->touchDown(kOnFace);
    EXPECT_EQ(held(shower), 0u);
    shower->touchEnd(kOnFace);
}

TEST_F(FoamLogicsTest, ALogicReplacedMidDragLeavesNoTimerRunning) {
    // Foam 400 points wide over the whole stage: wherever the bath tool is, it is over all of it.
    for (int i = 0; i < 30; ++i) FoamBubbles::markFoam(node(Vec2(160, 240), 20.f));

    Tool* bath = makeTool("bath", Vec2(100, 100));
    ToolBean showerBean = bean;
    showerBean.boneName = "no_such_bone";
    bath->setLogicData(showerBean);
    const int32_t shower = manager->addLogic("MyLogic_e4");
    const int32_t sponge = manager->addLogic("MyLogic_1");
    const int32_t towel = manager->addLogic("MyLogic_2");
    bath->refreshLogic(shower);
    ASSERT_NE(dynamic_cast<MyLogic_e4*>(bath->getLogic()), nullptr);

    input()->touchBegan(1, Vec2(100, 100));
    input()->touchMoved(1, Vec2(112, 100));  // use starts: the shower's checks run
    ASSERT_EQ(bath->getLogic()->getLogicResults().size(), 30u);
    wait(0.12f);
    ASSERT_EQ(foamInScene(), 20u);  // one check
    bath->refreshLogic(towel);  // the shower goes mid-drag, its next check pending
    wait(0.5f);
    EXPECT_EQ(foamInScene(), 20u);  // nothing of the shower's ran after it went

    // The sponge past its slow-down, its re-enable pending, replaced in turn.
    {
        enginetest::ExpectAsserts expect(1);  // the sponge refreshed with the shower's bean first
        bath->refreshLogic(sponge);
    }
    auto* maker = dynamic_cast<MyLogic_1*>(bath->getLogic());
    ASSERT_NE(maker, nullptr);
    bath->setLogicData(bean);
    for (int i = 0; i < 201; ++i) maker->touchMove(kOnFace, kOnFace);
    ASSERT_FALSE(maker->isBubbleGateOpen());
    bath->refreshLogic(shower);
    wait(0.1f);
    input()->touchMoved(1, Vec2(130, 100));
    input()->touchEnded(1, Vec2(130, 100));
    wait(0.5f);
    EXPECT_EQ(foamInScene(), 221u);
}

TEST_F(FoamLogicsTest, ASceneLeftMidDragStopsTheTowel) {
    for (int i = 0; i < 30; ++i) FoamBubbles::markFoam(node(Vec2(160, 240), 20.f));
    Tool* bath = makeTool("bath", Vec2(100, 100));
    ToolBean towelBean = bean;
    towelBean.boneName = "no_such_bone";
    bath->setLogicData(towelBean);
    bath->refreshLogic(manager->addLogic("MyLogic_2"));
    engine::RefPtr<OperateLogic> towel(bath->getLogic());
    input()->touchBegan(1, Vec2(100, 100));
    input()->touchMoved(1, Vec2(112, 100));
    wait(0.12f);
    ASSERT_EQ(towel->getLogicResults().size(), 20u);  // one check
    director->replaceScene(engine::Scene::create());
    scene = nullptr;  // gone with the next frame
    wait(0.5f);
    EXPECT_FALSE(director->getScheduler()->isScheduled("towelCheckBubbles", towel.get()));
    EXPECT_EQ(towel->getLogicResults().size(), 20u);
    EXPECT_EQ(events.back(), "logic_done no_such_bone");
    input()->touchEnded(1, Vec2(112, 100));
    frame();
}
