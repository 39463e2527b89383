// The moves the effects share, on the fixture tool.
#include "EffectFixture.h"
#include "EffectShapes.h"
#include "engine/actions/ActionInterval.h"

using engine::Vec2;

namespace {

class EffectShapesTest : public EffectFixture {};

TEST_F(EffectShapesTest, LayOutPutsTheAlignmentPointsTogetherWhateverTheAnchor) {
    Tool* t = makeFxTool("Default_1");
    engine::Sprite* s = t->getSelectSprite();
    struct Row { Vec2 align, want; };
    // pos = box × A + (anchor − A) × size, with box 40 × 30, select 24 × 16 anchored (0.25, 0.75).
    for (const Row& r : {Row{{0.5f, 0.5f}, {20 - 6, 15 + 4}}, Row{{0.5f, 1.f}, {14, 30 - 4}}, Row{{0.5f, 0.f}, {14, 12}}}) {
        EffectShapes::layOut(t, s, r.align);
        expectNear(s->getPosition(), r.want, "select");
        // The sprite's own point at the fraction lands on the tool's point at it.
        Vec2 own = s->convertToWorldSpace(Vec2(r.align.x * kSelW, r.align.y * kSelH));
        expectNear(t->convertToNodeSpace(own), Vec2(r.align.x * kW, r.align.y * kH), "alignment point");
    }
}

TEST_F(EffectShapesTest, TouchPointIsInTheToolsSpaceAndAbsentWithoutATouch) {
    Tool* t = makeFxTool("Default_1");
    Vec2 p(-1, -1);
    EXPECT_FALSE(EffectShapes::touchPoint(t, p));
    EXPECT_EQ(p, Vec2(-1, -1));
    touchAt(t, toScene(t, Vec2(3, 4)));
    ASSERT_TRUE(EffectShapes::touchPoint(t, p));
    expectNear(p, Vec2(3, 4), "touch");
    // Half the window, seen from the tool: the window is 320 × 480, the tool's origin at
    // parent (37, 53) + (100, 120) − half the box.
    expectNear(EffectShapes::windowCentre(t), Vec2(160 - 37 - 100 + 20, 240 - 53 - 120 + 15), "centre");
}

TEST_F(EffectShapesTest, LockIsTakenAfterTheStopAndFreedByTheEndCallAfterItsWork) {
    Tool* t = makeFxTool("Default_1");
    t->setActionLock(true);
    EffectShapes::stop(t);
    EXPECT_FALSE(t->isActionLock());
    EffectShapes::stopAndLock(t);
    EXPECT_TRUE(t->isActionLock());
    static bool lockedInEnd;
    lockedInEnd = false;
    EffectShapes::runLocked(t, t->getUseSprite(), engine::MoveTo::create(0.2f, Vec2(1, 2)),
                            [](Tool* tool) { lockedInEnd = tool->isActionLock(); });
    advance(0.1f);
    EXPECT_TRUE(t->isActionLock());
    advance(0.15f);
    EXPECT_TRUE(lockedInEnd);
    EXPECT_FALSE(t->isActionLock());
    expectNear(t->getUseSprite()->getPosition(), Vec2(1, 2), "use");
}

TEST_F(EffectShapesTest, EndCallOfAToolThatWentDoesNothing) {
    static int runs;
    runs = 0;
    engine::RefPtr<engine::Sprite> keep;
    engine::RefPtr<engine::CallFunc> call;
    {
        Tool* t = makeFxTool("Default_1", "RecLift", "RecUse", "RecClick", "RecReturn", false);
        call = EffectShapes::endCall(t, [](Tool*) { ++runs; }, true);
        t->removeFromParent();  // the last reference: the tool goes
    }
    engine::AutoreleasePool::getInstance()->clear();
    call->update(1.f);
    EXPECT_EQ(runs, 0);
}

TEST_F(EffectShapesTest, ActiveToggleHasThreeBranches) {
    Tool* t = makeFxTool("Default_1");
    t->getUseSprite()->runAction(engine::MoveBy::create(5, Vec2(50, 0)));
    // Not active: stop, enter, play.
    EXPECT_TRUE(EffectShapes::enterActiveToggle(t, false));
    EXPECT_TRUE(manager->isActive(t));
    EXPECT_EQ(t->getUseSprite()->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(EffectShapes::isActive(t));
    // Active and driven from elsewhere: nothing.
    toolEvents().clear();
    EXPECT_FALSE(EffectShapes::enterActiveToggle(t, true));
    EXPECT_TRUE(manager->isActive(t));
    EXPECT_TRUE(toolEvents().empty());
    // Active and touched itself: the active state ends with the tool's logic up and after effect.
    EXPECT_FALSE(EffectShapes::enterActiveToggle(t, false));
    EXPECT_FALSE(manager->isActive(t));
    EXPECT_EQ(toolEvents(), (std::vector<std::string>{"up fx", "RecReturn fx"}));
}

TEST_F(EffectShapesTest, PulseSwayAndJumpAndBlinkKeepTheirBeats) {
    Tool* t = makeFxTool("Default_1");
    engine::Sprite* n = t->getNormalSprite();
    EffectShapes::pulse(n, EffectShapes::kPulseLow, EffectShapes::kPulseFade);
    advance(0.25f + 0.85f);
    EXPECT_NEAR(n->getOpacity(), 25, 2);
    advance(0.25f + 0.85f);
    EXPECT_NEAR(n->getOpacity(), 255, 2);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);  // forever

    engine::Sprite* s = t->getSelectSprite();
    s->runAction(engine::Spawn::create(engine::MoveBy::create(1, Vec2(0, 10)), EffectShapes::swayCall(s, 20, 0.5f)));
    frame();
    EXPECT_EQ(s->getNumberOfRunningActions(), 2u);  // the call ran as the group started
    advance(0.5f);
    EXPECT_NEAR(s->getRotation(), 20, 0.5f);
    advance(1.0f);
    EXPECT_NEAR(s->getRotation(), -20, 0.5f);

    engine::Sprite* u = t->getUseSprite();
    u->runAction(EffectShapes::jumpAndBlink(Vec2(5, 6), 0.7f));
    advance(0.175f);
    EXPECT_NEAR(u->getOpacity(), 0, 8);
    advance(0.175f + 0.175f);
    EXPECT_NEAR(u->getOpacity(), 0, 8);  // the second blink
    advance(0.3f);
    expectNear(u->getPosition(), Vec2(5, 6), "jump end");
    EXPECT_EQ(u->getOpacity(), 255);
    EXPECT_EQ(u->getNumberOfRunningActions(), 0u);
}

}  // namespace
