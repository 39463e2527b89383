// The eye-mask tool's four effects with its logic, on the second page of an offset, scrolled tool
// bar: the mask under the finger leaves the tool, goes on an eye or comes back, and a tap on the
// eye brings it home.
#include "../runtimelibs/CanvasFixture.h"
#include "DefaultEyeMask_1.h"
#include "LogicEyeMask_1.h"
#include "ToolPageControl.h"
#include "engine/2d/Sprite.h"
#include "engine/editor/Skin.h"

using namespace canvastest;

namespace {

// Bone a of the doll is the first eye, centred at world (100, 200).
const Vec2 kEyeA(100, 200);

class EyeMaskEffects : public CanvasFixture {
public:
    void SetUp() override {
        CanvasFixture::SetUp();
        LogicEyeMask_1::resetEyeRecord();
        for (auto& entry : doll->getBoneDic())
            if (auto* s = dynamic_cast<engine::Skin*>(entry.second->getDisplayRenderNode())) s->setOpacity(0);
        // Off the screen's centre line by 60 points, turned to its second page.
        bar = ToolPageControl::create(100);
        bar->setPosition(Vec2(160 + 60, 50));
        bar->setMarginBottom(10);
        scene->addChild(bar, 60);
        for (int page = 0; page < 2; ++page) {
            Tool* t = makeTool(page ? "mask" : "other", Vec2::ZERO, false);
            t->removeFromParent();
            if (page) {
                mask = t;
                t->setDefaultState(manager->addDefaultEffect("DefaultEyeMask_1"));
                t->setBeforeState(manager->addBeforeEffect("BeforeEffect_None"));
                t->setUsingState(manager->addUsingEffect("UsingEyeMask_1"));
                t->setClickState(manager->addClickEffect("ClickEyeMask_1"));
                t->setAfterState(manager->addAfterEffect("AfterEyeMask_1"));
                t->setLogicCode(manager->addLogic("LogicEyeMask_1"));
                ToolBean b = bean("{a,b}");
                t->setLogicData(b);
            }
            bar->addTool(t, page);
            manager->registerTool(t);
        }
        bar->setPage(2);
        frame();
    }
    void TearDown() override {
        LogicEyeMask_1::resetEyeRecord();
        CanvasFixture::TearDown();
    }
    engine::Skin* eye() const { return dynamic_cast<engine::Skin*>(doll->getBone("a")->getDisplayRenderNode()); }
    engine::Node* child(const char* name) const { return mask->getChildByName(name); }
    // A point of the tool's box, on the screen.
    Vec2 onTool(float x, float y) const { return mask->convertToWorldSpace(Vec2(x, y)); }
    // A drag from the point until the use picture's centre (20 x 60, held at its corner) is on the
    // target, then the release.
    void drag(Vec2 from, Vec2 target) {
        const Vec2 to = target - Vec2(10, 30);
        input()->touchBegan(1, from);
        frame();
        for (int i = 1; i <= 6; ++i) {
            input()->touchMoved(1, from + (to - from) * (i / 6.f));
            frame();
        }
        input()->touchMoved(1, to + Vec2(1, 0));
        frame();
        input()->touchEnded(1, to + Vec2(1, 0));
        frame();
    }
    void settle() {
        for (int i = 0; i < 30; ++i) frame();  // past the 0.35 s return
    }

    ToolPageControl* bar = nullptr;
    Tool* mask = nullptr;
};

TEST_F(EyeMaskEffects, TheMaskUnderTheFingerGoesOnTheEyeComesBackOffItAndHomeByATap) {
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(child("LeftEyeMask"), nullptr);
    EXPECT_TRUE(static_cast<engine::Sprite*>(child("RightEyeMask"))->isFlippedX());
    EXPECT_EQ(mask->getUseSprite()->getOpacity(), 0);

    // The left half of the tool, wherever the bar stands: the left mask goes on the eye.
    drag(onTool(8, 20), kEyeA);
    EXPECT_EQ(mask->getName(), "LeftEyeMask");
    EXPECT_EQ(eye()->getOpacity(), 255);
    EXPECT_EQ(child("LeftEyeMask")->getOpacity(), 0) << "off the tool";
    EXPECT_EQ(child("RightEyeMask")->getOpacity(), 255);
    EXPECT_EQ(mask->getUseSprite()->getOpacity(), 0);
    settle();
    EXPECT_EQ(child("LeftEyeMask")->getOpacity(), 0) << "no return for a placed mask";

    // The right half, dropped off the eyes: it glides down and fades, its copy fades back in.
    drag(onTool(32, 20), Vec2(300, 300));
    EXPECT_EQ(mask->getName(), "RightEyeMask");
    EXPECT_LT(child("RightEyeMask")->getOpacity(), 30) << "fading back in";
    settle();
    EXPECT_EQ(child("RightEyeMask")->getOpacity(), 255);
    EXPECT_EQ(mask->getUseSprite()->getOpacity(), 0);
    EXPECT_EQ(mask->getUseSprite()->getPosition(), mask->getOriginUse());

    // A tap on the masked eye takes the mask home.
    input()->touchBegan(7, kEyeA);
    frame();
    input()->touchEnded(7, kEyeA);
    frame();
    EXPECT_EQ(eye()->getOpacity(), 0);
    EXPECT_EQ(mask->getName(), "LeftEyeMask");
    settle();
    EXPECT_EQ(child("LeftEyeMask")->getOpacity(), 255);
    EXPECT_EQ(mask->getUseSprite()->getOpacity(), 0);
    EXPECT_EQ(mask->getUseSprite()->getPosition(), mask->getOriginUse());
}

}  // namespace
