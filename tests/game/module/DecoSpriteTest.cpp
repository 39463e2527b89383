// Stickers: taking hold, dragging, pinching and turning, letting go inside or outside the active
// rectangle, and the class-wide selection surviving every way a held sticker can go away.
#include <cmath>
#include <string>
#include <vector>

#include "../../engine/renderer/GLTestSupport.h"
#include "DecoSprite.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/events/TouchInput.h"

namespace {

using engine::Rect;
using engine::Vec2;

// One finger's step: down, move, up or cancel of pointer `id` at (x, y).
struct Step {
    char what;  // 'd', 'm', 'u', 'c'
    int id;
    float x, y;
};

class DecoSpriteTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        engine::log::setEcho(false);
        engine::log::startCapture();
        engine::log::clearCaptured();
        SetUpView(320, 480);
        writePng("sticker.png", 40, 40, std::vector<engine::Color4B>(1600, engine::Color4B(255, 0, 0, 255)));
        DecoSprite::resetDecoSelect();
        scene = runScene();
        clip = engine::Node::create();
        scene->addChild(clip);
    }
    void TearDown() override {
        liftAll();
        engine::log::stopCapture();
        engine::log::setEcho(true);
        SceneTest::TearDown();
    }

    // A 40 x 40 sticker centred at the point, touch on, a wide active rectangle, scale 0.5 to 2.
    DecoSprite* sticker(Vec2 at, engine::Node* parent = nullptr, int z = 50) {
        DecoSprite* s = DecoSprite::create("sticker.png");
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        s->setPosition(at);
        s->setactiveRect(Rect(0, 0, 320, 480));
        s->setMinScale(0.5f);
        s->setMaxScale(2.f);
        s->_deleteCallback = [this](engine::Ref* r) { deleted.push_back(static_cast<DecoSprite*>(r)); };
        s->setTouchEnable(true);
        (parent ? parent : clip)->addChild(s, z);
        return s;
    }
    void play(const std::vector<Step>& steps) {
        engine::TouchInput* in = director->getTouchInput();
        for (const Step& s : steps) {
            const Vec2 p(s.x, s.y);
            if (s.what == 'd') in->touchBegan(s.id, p);
            if (s.what == 'm') in->touchMoved(s.id, p);
            if (s.what == 'u') in->touchEnded(s.id, p);
            if (s.what == 'c') in->touchCancelled(s.id, p);
        }
    }
    // The director's touch input outlives a test: no finger may stay down into the next.
    void liftAll() {
        for (int id = 0; id < 3; ++id) director->getTouchInput()->touchEnded(id, Vec2(0, 0));
    }
    // The picture's centre in the world: unlike the position, it does not jump when the anchor
    // moves under the finger.
    static Vec2 centre(DecoSprite* s) { return s->convertToWorldSpace(Vec2(20, 20)); }

    engine::Scene* scene = nullptr;
    engine::Node* clip = nullptr;
    std::vector<DecoSprite*> deleted;
};

struct GestureCase {
    const char* name;
    std::vector<Step> steps;
    Vec2 centre;      // of sticker A afterwards
    float scale;      // of sticker A afterwards
    float rotation;   // of sticker A afterwards
    size_t heldByA;   // touches sticker A holds afterwards
    size_t heldByB;
    bool selected;    // isHasDecoSelect afterwards
    bool overlay;     // A's selection overlay showing afterwards
};

TEST_F(DecoSpriteTest, GesturesOnTwoStickers) {
    // A centred at (100, 100), B at (200, 300) a z-order above, so B is offered every touch
    // first even after A comes to the front of its equals; both 40 x 40.
    const std::vector<GestureCase> cases = {
        {"one finger drags", {{'d', 0, 105, 100}, {'m', 0, 125, 110}, {'m', 0, 135, 130}},
         Vec2(130, 130), 1.f, 0.f, 1, 0, true, true},
        {"the drag ends", {{'d', 0, 105, 100}, {'m', 0, 135, 130}, {'u', 0, 135, 130}},
         Vec2(130, 130), 1.f, 0.f, 0, 0, false, false},
        {"a touch beside it is not taken", {{'d', 0, 121, 100}, {'m', 0, 150, 150}},
         Vec2(100, 100), 1.f, 0.f, 0, 0, false, false},
        {"the edge belongs to it", {{'d', 0, 120, 120}, {'m', 0, 130, 120}},
         Vec2(110, 100), 1.f, 0.f, 1, 0, true, true},
        {"B is refused while A is held and the finger on B pinches A",
         {{'d', 0, 100, 100}, {'d', 1, 200, 300}, {'m', 1, 250, 400}},
         Vec2(100, 100), 1.5f, 0.f, 2, 0, true, true},
        {"a second finger on nothing pinches", {{'d', 0, 100, 100}, {'d', 1, 150, 100}, {'m', 1, 175, 100}},
         Vec2(100, 100), 1.5f, 0.f, 2, 0, true, true},
        {"two fingers turn it", {{'d', 0, 100, 100}, {'d', 1, 200, 100}, {'m', 1, 100, 200}},
         Vec2(100, 100), 1.f, -90.f, 2, 0, true, true},
        {"scale stops at the maximum", {{'d', 0, 100, 100}, {'d', 1, 110, 100}, {'m', 1, 310, 100}},
         Vec2(100, 100), 2.f, 0.f, 2, 0, true, true},
        {"scale stops at the minimum", {{'d', 0, 100, 100}, {'d', 1, 300, 100}, {'m', 1, 101.5f, 100}},
         Vec2(100, 100), 0.5f, 0.f, 2, 0, true, true},
        // Clamped at 2 with the fingers 300 apart; the third finger restarts the pinch there, so
        // closing to 290 gives 2 x 290 / 300 at once instead of staying clamped at 1 x 290 / 100.
        {"a third finger restarts the pinch without a jump",
         {{'d', 0, 100, 100}, {'d', 1, 200, 100}, {'m', 1, 400, 100}, {'d', 2, 10, 10}, {'m', 1, 390, 100}},
         Vec2(100, 100), 2.f * 290.f / 300.f, 0.f, 2, 0, true, true},
        {"lifting one of two fingers drags on", {{'d', 0, 100, 100}, {'d', 1, 150, 100}, {'u', 1, 150, 100},
                                                 {'m', 0, 110, 90}},
         Vec2(110, 90), 1.f, 0.f, 1, 0, true, true},
        {"fingers on one point do not scale", {{'d', 0, 100, 100}, {'d', 1, 100, 100}, {'m', 1, 100.5f, 100}},
         Vec2(100, 100), 1.f, 0.f, 2, 0, true, true},
        // The pinch begins once the fingers part: at 40 apart, so 60 apart is 1.5.
        {"the pinch starts once they part",
         {{'d', 0, 100, 100}, {'d', 1, 100.4f, 100}, {'m', 1, 100.6f, 100}, {'m', 1, 140, 100}, {'m', 1, 160, 100}},
         Vec2(100, 100), 1.5f, 0.f, 2, 0, true, true},
        {"cancel lets go but keeps the overlay", {{'d', 0, 100, 100}, {'c', 0, 100, 100}},
         Vec2(100, 100), 1.f, 0.f, 0, 0, false, true},
        {"B taken first keeps A out", {{'d', 0, 200, 300}, {'d', 1, 100, 100}},
         Vec2(100, 100), 1.f, 0.f, 0, 2, true, false},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        DecoSprite::resetDecoSelect();
        clip->removeAllChildren();
        deleted.clear();
        DecoSprite* a = sticker(Vec2(100, 100));
        DecoSprite* b = sticker(Vec2(200, 300), nullptr, 60);
        ASSERT_TRUE(a && b);
        play(c.steps);
        EXPECT_NEAR(centre(a).x, c.centre.x, 0.01f);
        EXPECT_NEAR(centre(a).y, c.centre.y, 0.01f);
        EXPECT_TRUE(std::isfinite(a->getScale()));
        EXPECT_NEAR(a->getScale(), c.scale, 1e-4f);
        EXPECT_NEAR(a->getRotation(), c.rotation, 0.01f);
        EXPECT_EQ(a->getHeldTouchCount(), c.heldByA);
        EXPECT_EQ(b->getHeldTouchCount(), c.heldByB);
        EXPECT_EQ(DecoSprite::isHasDecoSelect, c.selected);
        EXPECT_EQ(a->getSelectSprite()->isVisible(), c.overlay);
        EXPECT_EQ(centre(b), Vec2(200, 300));
        EXPECT_TRUE(deleted.empty());
        liftAll();
    }
}

TEST_F(DecoSpriteTest, TakingHoldBringsItToTheFrontAndShowsTheOverlay) {
    DecoSprite* a = sticker(Vec2(100, 100));
    DecoSprite* b = sticker(Vec2(120, 100));
    EXPECT_EQ(a->getSelectSprite()->getGlobalZOrder(), 1.f);
    EXPECT_EQ(a->getSelectSprite()->getDisplayedOpacity(), 60);
    EXPECT_EQ(a->getSelectSprite()->getBoundingBox(), Rect(0, 0, 40, 40));
    // In the overlap the upper sticker (B) is taken; A taken beside it comes to the front and
    // from then on gets the overlap's touches.
    play({{'d', 0, 110, 100}, {'u', 0, 110, 100}});
    EXPECT_EQ(clip->getChildren().back(), b);
    play({{'d', 0, 85, 100}});
    EXPECT_EQ(clip->getChildren().back(), a);
    EXPECT_TRUE(a->getSelectSprite()->isVisible());
    EXPECT_TRUE(engine::log::capturedContains("touchBegan : return valeue 1"));
    play({{'u', 0, 85, 100}, {'d', 0, 110, 100}});
    EXPECT_EQ(a->getHeldTouchCount(), 1u);
    EXPECT_EQ(b->getHeldTouchCount(), 0u);
}

TEST_F(DecoSpriteTest, ReleaseKeepsOrDeletesByTheActiveRectangle) {
    // The sticker's box is (80, 80)-(120, 120); the touch on its centre leaves the anchor there.
    struct Case {
        const char* name;
        Rect rect;
        Vec2 at;
        bool deletes;
    };
    const std::vector<Case> cases = {
        {"inside", Rect(0, 0, 320, 480), Vec2(100, 100), false},
        {"partly inside", Rect(110, 110, 100, 100), Vec2(100, 100), false},
        {"sharing the right edge", Rect(120, 0, 100, 100), Vec2(100, 100), false},
        {"sharing a corner", Rect(120, 120, 10, 10), Vec2(100, 100), false},
        {"a gap to the right", Rect(120.5f, 0, 100, 100), Vec2(100, 100), true},
        {"a gap above", Rect(0, 121, 300, 100), Vec2(100, 100), true},
        {"never set (all zero)", Rect(), Vec2(100, 100), true},
        {"never set, the box reaching the world origin", Rect(), Vec2(20, 20), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clip->removeAllChildren();
        deleted.clear();
        DecoSprite* s = sticker(c.at);
        s->setactiveRect(c.rect);
        play({{'d', 0, c.at.x, c.at.y}, {'u', 0, c.at.x, c.at.y}});
        EXPECT_FALSE(DecoSprite::isHasDecoSelect);
        EXPECT_FALSE(s->getSelectSprite()->isVisible());
        ASSERT_EQ(deleted.size(), c.deletes ? 1u : 0u);
        if (c.deletes) {
            EXPECT_EQ(deleted[0], s);
        }
    }
    // With no delete function a sticker dropped outside simply stays.
    clip->removeAllChildren();
    DecoSprite* s = sticker(Vec2(100, 100));
    s->setactiveRect(Rect(300, 300, 10, 10));
    s->_deleteCallback = nullptr;
    play({{'d', 0, 100, 100}, {'u', 0, 100, 100}});
    EXPECT_EQ(s->getParent(), clip);
}

TEST_F(DecoSpriteTest, CancelKeepsTheOverlayUntilTheNextRelease) {
    DecoSprite* s = sticker(Vec2(100, 100));
    s->setactiveRect(Rect(300, 300, 10, 10));  // a release here would delete it
    play({{'d', 0, 100, 100}, {'c', 0, 100, 100}});
    EXPECT_TRUE(s->getSelectSprite()->isVisible());
    EXPECT_FALSE(DecoSprite::isHasDecoSelect);
    EXPECT_TRUE(deleted.empty());
    s->setactiveRect(Rect(0, 0, 320, 480));
    play({{'d', 0, 100, 100}, {'u', 0, 100, 100}});
    EXPECT_FALSE(s->getSelectSprite()->isVisible());
}

TEST_F(DecoSpriteTest, AnInvisibleAncestorRefusesTouches) {
    engine::Node* outer = engine::Node::create();
    engine::Node* inner = engine::Node::create();
    clip->addChild(outer);
    outer->addChild(inner);
    DecoSprite* s = sticker(Vec2(100, 100), inner);
    outer->setVisible(false);
    play({{'d', 0, 100, 100}, {'m', 0, 130, 100}});
    EXPECT_EQ(s->getHeldTouchCount(), 0u);
    EXPECT_FALSE(DecoSprite::isHasDecoSelect);
    EXPECT_EQ(centre(s), Vec2(100, 100));
    play({{'u', 0, 130, 100}});
    outer->setVisible(true);
    play({{'d', 0, 100, 100}, {'m', 0, 130, 100}});
    EXPECT_EQ(centre(s), Vec2(130, 100));
}

TEST_F(DecoSpriteTest, DragFollowsTheFingerUnderAScaledParent) {
    engine::Node* zoomed = engine::Node::create();
    zoomed->setScale(2.f);
    clip->addChild(zoomed);
    DecoSprite* s = sticker(Vec2(50, 50), zoomed);  // world centre (100, 100), 80 x 80 on screen
    play({{'d', 0, 100, 100}, {'m', 0, 130, 110}});
    EXPECT_NEAR(centre(s).x, 130.f, 0.01f);
    EXPECT_NEAR(centre(s).y, 110.f, 0.01f);
    // The whole 80 x 80 picture takes touches; the anchor goes under the finger without moving
    // the picture; the release is judged on the world box.
    s->setactiveRect(Rect(169, 100, 10, 10));  // the box now reaches x 170
    play({{'u', 0, 130, 110}, {'d', 0, 165, 140}});
    EXPECT_EQ(s->getHeldTouchCount(), 1u);
    EXPECT_NEAR(centre(s).x, 130.f, 0.01f);
    EXPECT_NEAR(s->getAnchorPoint().x, 0.5f + 35.f / 80.f, 1e-4f);
    play({{'u', 0, 165, 140}});
    EXPECT_TRUE(deleted.empty());
}

TEST_F(DecoSpriteTest, TheSelectionIsFreedWhenTheHeldStickerGoesAway) {
    struct Case {
        const char* name;
        void (*loseIt)(DecoSprite* held);
    };
    const std::vector<Case> cases = {
        {"destroyed", [](DecoSprite* s) { s->removeFromParent(); }},
        {"off the stage", [](DecoSprite* s) {
             engine::RefPtr<DecoSprite> keep(s);
             engine::Node* parent = s->getParent();
             s->removeFromParentAndCleanup(false);
             parent->addChild(s, 50);
         }},
        {"touch switched off", [](DecoSprite* s) { s->setTouchEnable(false); }},
        {"touch switched off and on", [](DecoSprite* s) {
             s->setTouchEnable(false);
             s->setTouchEnable(true);
         }},
        {"paused", [](DecoSprite* s) { s->pause(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clip->removeAllChildren();
        DecoSprite* a = sticker(Vec2(100, 100));
        DecoSprite* b = sticker(Vec2(200, 300));
        play({{'d', 0, 100, 100}, {'d', 1, 150, 100}});
        ASSERT_EQ(a->getHeldTouchCount(), 2u);
        c.loseIt(a);
        EXPECT_FALSE(DecoSprite::isHasDecoSelect);
        // The lost fingers lift; nothing hears them. Another sticker is taken.
        play({{'u', 0, 100, 100}, {'u', 1, 150, 100}, {'d', 2, 200, 300}});
        EXPECT_EQ(b->getHeldTouchCount(), 1u);
        EXPECT_TRUE(DecoSprite::isHasDecoSelect);
        play({{'u', 2, 200, 300}});
    }
}

TEST_F(DecoSpriteTest, DestroyedWhileHoldingOffTheStage) {
    // Held through direct calls (no stage, no listener), then freed: the destructor lets go.
    engine::RefPtr<engine::Touch> touch(new engine::Touch(), engine::AdoptRef{});
    engine::RefPtr<engine::Touch> other(new engine::Touch(), engine::AdoptRef{});
    touch->setTouchInfo(0, Vec2(100, 100));
    other->setTouchInfo(1, Vec2(100, 100));
    {
        engine::RefPtr<DecoSprite> s(DecoSprite::create("sticker.png"));
        engine::AutoreleasePool::getInstance()->clear();
        s->setPosition(Vec2(100, 100));
        ASSERT_TRUE(s->touchBegan(touch.get(), nullptr));
        EXPECT_TRUE(DecoSprite::isHasDecoSelect);
        // Ends and cancels of touches it does not hold change nothing.
        s->touchEnded(other.get(), nullptr);
        s->touchcancel(other.get(), nullptr);
        EXPECT_EQ(s->getHeldTouchCount(), 1u);
        EXPECT_TRUE(DecoSprite::isHasDecoSelect);
    }
    EXPECT_FALSE(DecoSprite::isHasDecoSelect);
}

TEST_F(DecoSpriteTest, CreateAndTheScreenRectangle) {
    EXPECT_EQ(DecoSprite::create("missing.png"), nullptr);
    EXPECT_TRUE(engine::log::capturedContains("missing.png"));
    DecoSprite* s = DecoSprite::create("sticker.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTouchListener(), nullptr);
    EXPECT_EQ(s->getMinScale(), 0.3f);
    EXPECT_EQ(s->getMaxScale(), 1.2f);
    EXPECT_EQ(s->getActiveRect(), Rect());
    // Under a parent at (10, 20) flipped in x and scaled 2 in y: 40 x 40 becomes 40 x 80, the
    // origin on the flipped side.
    engine::Node* parent = engine::Node::create();
    parent->setPosition(Vec2(10, 20));
    parent->setScale(-1.f, 2.f);
    clip->addChild(parent);
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(Vec2(0, 0));
    parent->addChild(s);
    EXPECT_EQ(s->getViewRect(), Rect(-30, 20, 40, 80));
    s->setTouchEnable(true);
    EXPECT_NE(s->getTouchListener(), nullptr);
    EXPECT_TRUE(s->getTouchListener()->isSwallowTouches());
}

}  // namespace
