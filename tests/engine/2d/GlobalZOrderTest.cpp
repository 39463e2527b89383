// Global z-order: drawing order across the tree within one render, on real pixels.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../renderer/GLTestSupport.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/Transition.h"

using namespace engine;
using enginetest::colorNear;

namespace {
const Color4B R(255, 0, 0, 255), G(0, 255, 0, 255), B(0, 0, 255, 255), W(255, 255, 255, 255), K(0, 0, 0, 255);

// A sprite of one colour covering w x h points from (x, y).
Sprite* patch(const Color3B& c, float x, float y, float w, float h) {
    Sprite* s = Sprite::create();
    s->setTextureRect(Rect(0, 0, 1, 1));
    s->setColor(c);
    s->setAnchorPoint(Vec2::ZERO);
    s->setPosition(x, y);
    s->setScale(w, h);
    return s;
}
}  // namespace

class GlobalZOrderTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = runScene();
    }
    Scene* scene = nullptr;
};

// Four patches over the whole screen, in tree order a, s (a's child), b, t (b's child): the
// last drawn shows. s is the sticker raised above everything and dropped back.
TEST_F(GlobalZOrderTest, ARaisedNodeDrawsAboveTheWholeTreeAndDroppingItBackRestoresTreeOrder) {
    Sprite* a = patch(Color3B(255, 0, 0), 0, 0, 64, 64);
    Sprite* s = patch(Color3B(0, 255, 0), 0, 0, 1, 1);  // in a's space: a's scale makes it cover all
    Sprite* b = patch(Color3B(0, 0, 255), 0, 0, 64, 64);
    Sprite* t = patch(Color3B(255, 255, 255), 0, 0, 1, 1);
    a->addChild(s);
    b->addChild(t);
    scene->addChild(a);
    scene->addChild(b);
    const std::map<std::string, Sprite*> byName = {{"a", a}, {"s", s}, {"b", b}, {"t", t}};
    struct Case {
        const char* name;
        std::map<std::string, float> globalZ;
        Color4B shown;
    } cases[] = {
        {"tree order", {}, W},
        {"the sticker raised", {{"s", 1}}, G},
        {"two raised keep tree order", {{"s", 1}, {"t", 1}}, W},
        {"raised further wins", {{"s", 2}, {"t", 1}}, G},
        {"lowered below everything", {{"t", -1}}, B},
        {"a parent's own: its children keep theirs", {{"a", 1}}, R},
        {"dropped back", {{"s", 0}}, W},
    };
    for (const Case& c : cases) {
        for (auto& [name, node] : byName) node->setGlobalZOrder(c.globalZ.count(name) ? c.globalZ.at(name) : 0.f);
        r()->resetStatistics();
        frame();
        EXPECT_TRUE(colorNear(pixel(30, 30), c.shown)) << c.name;
        // One texture and program for all four: still one draw call in any order.
        EXPECT_EQ(r()->getDrawCallCount(), 1u) << c.name;
    }
}

// A clipping node and a scene are draw-order groups: a child's global z orders it inside them,
// never out of the clip or over the other scene of a transition.
TEST_F(GlobalZOrderTest, AGroupKeepsItsRaisedChildrenInside) {
    ClippingNode* clip = ClippingNode::create(patch(Color3B(255, 255, 255), 0, 0, 32, 64));  // left half
    Sprite* raised = patch(Color3B(0, 255, 0), 0, 0, 64, 64);
    raised->setGlobalZOrder(5);
    clip->addChild(raised);
    clip->addChild(patch(Color3B(255, 0, 0), 0, 0, 64, 64));  // after it in the tree, below it by z
    scene->addChild(clip);
    scene->addChild(patch(Color3B(0, 0, 255), 0, 0, 64, 16));  // after the clip: above it all
    Sprite* sticker = patch(Color3B(0, 255, 0), 40, 48, 24, 16);
    sticker->setGlobalZOrder(1);
    scene->addChild(sticker, -1);
    frame();
    EXPECT_TRUE(colorNear(pixel(10, 40), G));  // raised over its sibling inside the clip
    EXPECT_TRUE(colorNear(pixel(50, 40), K));  // and still clipped
    EXPECT_TRUE(colorNear(pixel(10, 8), B));   // under what follows the group
    EXPECT_TRUE(colorNear(pixel(56, 56), G));  // raised in the scene itself

    // The outgoing scene's raised node stays under the fade of a transition.
    Scene* next = Scene::create();
    director->replaceScene(TransitionFade::create(1.f, next, Color3B(255, 255, 255)));
    for (int i = 0; i < 27; ++i) frame();  // the cover is nearly opaque white
    const Color4B covered = pixel(56, 56);
    EXPECT_GT(covered.r, 200) << int(covered.r);
    EXPECT_GT(covered.b, 200) << int(covered.b);
}
