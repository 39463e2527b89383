/*
 * Builds small trees of clipping nodes and reads single pixels back to see where a stencil lets
 * content through. Most tests wrap a stencil sprite in a clipping node, fill it with a coloured
 * layer as large as the target, step a frame and compare: the layer's colour means shown, black
 * means clipped. The render texture test visits its node by hand between begin and end instead of
 * putting it in the scene. The last test counts timer ticks rather than pixels, to follow which
 * nodes keep a shared stencil running.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "../renderer/GLTestSupport.h"
#include "DrawTestSupport.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"

using namespace engine;
using drawtest::dot;
using drawtest::OwnedImage;
using enginetest::colorNear;

namespace {
// K is the cleared screen, so it stands for clipped content there; T is the cleared render
// texture, which starts transparent instead.
const Color4B R(255, 0, 0, 255), G(0, 255, 0, 255), B(0, 0, 255, 255), K(0, 0, 0, 255), T(0, 0, 0, 0);

}  // namespace

class ClippingTest : public enginetest::SceneTest {
protected:
    // The base set-up has to come first, as the scene made at the end runs on what it prepares.
    // The picture is written before any test can load it by name.
    void SetUp() override {
        SceneTest::SetUp();
        // 4 x 1 stencil picture with alpha 0, 100, 200, 255 from the left.
        writePng("stencil.png", 4, 1, {Color4B(255, 255, 255, 0), Color4B(255, 255, 255, 100),
                                       Color4B(255, 255, 255, 200), Color4B(255, 255, 255, 255)});
        scene = runScene();
    }
    // A clipping node over the whole screen whose stencil is the picture stretched to 64 x 16 at
    // y 24..40, holding a green layer.
    ClippingNode* clipper(float threshold, bool inverted) {
        // The zero anchor makes the position the lower left corner, so the scaled 4 x 1 picture
        // covers x 0..64 and y 24..40. Nearest filtering keeps each texel a flat column 16 pixels
        // wide; smoothed, the alpha would ramp from one column to the next and blur the
        // threshold's edge.
        Sprite* stencil = Sprite::create("stencil.png");
        stencil->getTexture()->setAliasTexParameters();
        stencil->setAnchorPoint(Vec2::ZERO);
        stencil->setPosition(0, 24);
        stencil->setScale(16, 16);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(threshold);
        clip->setInverted(inverted);
        // The layer alone would fill the screen, so a black pixel can only come from clipping.
        clip->addChild(LayerColor::create(G, 64, 64));
        return clip;
    }
    Scene* scene = nullptr;
};

TEST_F(ClippingTest, ThresholdAndInversionChooseWhereTheContentShows) {
    // The alphas 0, 100, 200 and 255 are about 0, 0.39, 0.78 and 1 as fractions. Threshold 0.5
    // therefore keeps the two right columns, and threshold 0 drops just the first. At threshold 1
    // alpha is not looked at and the whole quad counts, even its transparent column. Inversion
    // swaps shown and hidden and also opens the area outside the quad.
    struct Case {
        const char* name;
        float threshold;
        bool inverted;
        bool shown[4];      // over the four stencil columns
        bool shownOutside;  // above the stencil
    } cases[] = {
        {"whole quad", 1.f, false, {true, true, true, true}, false},
        {"alpha above 0", 0.f, false, {false, true, true, true}, false},
        {"alpha above 0.5", 0.5f, false, {false, false, true, true}, false},
        {"inverted, alpha at most 0", 0.f, true, {true, false, false, false}, true},
        {"inverted, alpha at most 0.5", 0.5f, true, {true, true, false, false}, true},
        {"inverted whole quad", 1.f, true, {false, false, false, false}, true},
    };
    for (const Case& c : cases) {
        ClippingNode* clip = clipper(c.threshold, c.inverted);
        scene->addChild(clip);
        frame();
        // Samples the middle of each column, x 8, 24, 40 and 56, at the quad's middle height 32.
        for (int col = 0; col < 4; ++col)
            EXPECT_TRUE(colorNear(pixel(col * 16 + 8, 32), c.shown[col] ? G : K)) << c.name << " column " << col;
        // Height 50 is above the quad, which ends at 40.
        EXPECT_TRUE(colorNear(pixel(8, 50), c.shownOutside ? G : K)) << c.name;
        // Without this the green of one case would stay on screen and show through where the next
        // case clips.
        clip->removeFromParent();
    }
    // The stencil's own program came back after each visit.
    ClippingNode* clip = clipper(0.f, false);
    Sprite* stencil = static_cast<Sprite*>(clip->getStencil());
    // Remembered before the frame, so that the comparison afterwards notices a program that the
    // clipping put in place and left there.
    GLProgram* own = stencil->getGLProgram();
    scene->addChild(clip);
    frame();
    EXPECT_EQ(stencil->getGLProgram(), own);
}

TEST_F(ClippingTest, NestedClippingIntersects) {
    // Outer: left half of the screen; inner: bottom half.
    auto rectStencil = [](float x, float y, float w, float h) {
        Sprite* s = dot(Color3B(255, 255, 255), x, y);
        s->setScale(w, h);
        return s;
    };
    // The four probes below take one point from each quarter of the screen: in both stencils, in
    // the outer only, in the inner only and in neither.
    ClippingNode* outer = ClippingNode::create(rectStencil(0, 0, 32, 64));
    ClippingNode* inner = ClippingNode::create(rectStencil(0, 0, 64, 32));
    inner->addChild(LayerColor::create(G, 64, 64));
    outer->addChild(inner);
    outer->addChild(LayerColor::create(Color4B(0, 0, 255, 128), 64, 64), -1);  // behind, clipped by outer only
    scene->addChild(outer);
    frame();
    EXPECT_TRUE(colorNear(pixel(10, 10), G));
    // Only the layer behind shows here: blue at alpha 128 over black gives 255 * 128 / 255 = 128.
    EXPECT_TRUE(colorNear(pixel(10, 50), Color4B(0, 0, 128, 255)));
    // Inside the inner stencil but outside the outer one, so a node that replaced its parent's
    // clipping instead of narrowing it would show green here.
    EXPECT_TRUE(colorNear(pixel(50, 10), K));
    EXPECT_TRUE(colorNear(pixel(50, 50), K));
    // Nothing is left switched on after the clipping nodes.
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
}

TEST_F(ClippingTest, ClippingInsideARenderTextureWithAStencilAttachment) {
    // With a depth and stencil attachment the right half is cut away. With 0 the texture has no
    // stencil buffer to clip by, and the content is expected whole rather than missing.
    struct Case {
        GLenum depthStencil;
        bool clipped;
    } cases[] = {{GL_DEPTH24_STENCIL8_OES, true}, {0, false}};
    log::setEcho(false);
    for (const Case& c : cases) {
        RenderTexture* rt = RenderTexture::create(8, 8, Texture2D::PixelFormat::RGBA8888, c.depthStencil);
        ASSERT_NE(rt, nullptr);
        Sprite* stencil = dot(Color3B(255, 255, 255), 0, 0);
        stencil->setScale(4, 8);  // the left half
        // The node never joins a scene, so this reference is what holds it while it is visited by
        // hand.
        RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
        clip->addChild(LayerColor::create(R, 8, 8));
        rt->beginWithClear(0, 0, 0, 0, 1, 0);
        clip->visit();
        rt->end();
        OwnedImage img(rt->newImage());
        // The stencil covers x 0..4 over the full height, so x 1 is inside and x 6 outside,
        // whichever way the image's rows run.
        EXPECT_EQ(img->getPixel(1, 4), R) << c.depthStencil;
        EXPECT_EQ(img->getPixel(6, 4), c.clipped ? T : R) << c.depthStencil;
    }
    log::setEcho(true);
}

TEST_F(ClippingTest, WithoutAStencilOnlyInvertedContentShows) {
    // No stencil counts as an empty one: nothing lies inside it, so normal content vanishes, and
    // everything lies outside it, so inverted content is whole.
    for (bool inverted : {false, true}) {
        ClippingNode* clip = ClippingNode::create();
        clip->setInverted(inverted);
        clip->addChild(LayerColor::create(G, 64, 64));
        scene->addChild(clip);
        frame();
        EXPECT_TRUE(colorNear(pixel(30, 30), inverted ? G : K)) << inverted;
        clip->removeFromParent();
    }
}

// One stencil node serving several clipping nodes: each draws it with its own transform into
// its own bit, in every frame (also when nothing moved since the last one).
TEST_F(ClippingTest, SiblingAndNestedClippingNodesShareOneStencil) {
    struct Case {
        const char* name;
        // A function rather than a finished tree, so each case gets a fresh stencil and hands the
        // same node to both of its clipping nodes.
        std::function<Node*(Node* stencil)> build;  // the tree to add to the scene
        std::vector<std::pair<Vec2, Color4B>> expected;
    } cases[] = {
        {"siblings",
         [](Node* stencil) {
             // The 16-point stencil shows a's green at 0..16 and, moved along with b, blue at
             // 32..48. The probes at 24,24 and in the two other corners stay black; if b reused
             // a's transform, 40,40 would be black too.
             Node* root = Node::create();
             ClippingNode* a = ClippingNode::create(stencil);
             a->addChild(LayerColor::create(G, 64, 64));
             ClippingNode* b = ClippingNode::create(stencil);
             b->setPosition(32, 32);
             b->addChild(LayerColor::create(B, 64, 64));
             root->addChild(a);
             root->addChild(b);
             return root;
         },
         {{{8, 8}, G}, {{40, 40}, B}, {{24, 24}, K}, {{8, 40}, K}, {{40, 8}, K}}},
        {"nested",
         [](Node* stencil) {
             // The outer square is 0..16 and the inner one 8..24, so red shows only where they
             // overlap, 8..16. The green layer has order -1 to be drawn before the red. At 20,20
             // the inner stencil alone matches, which is not enough.
             ClippingNode* outer = ClippingNode::create(stencil);
             outer->addChild(LayerColor::create(G, 64, 64), -1);
             ClippingNode* inner = ClippingNode::create(stencil);
             inner->setPosition(8, 8);
             inner->addChild(LayerColor::create(R, 64, 64));
             outer->addChild(inner);
             return outer;
         },
         {{{12, 12}, R}, {{4, 4}, G}, {{20, 20}, K}, {{12, 4}, G}}},
    };
    for (const Case& c : cases) {
        Node* tree = c.build(dot(Color3B(255, 255, 255), 0, 0, 16));
        scene->addChild(tree);
        for (int f = 0; f < 2; ++f) {
            frame();
            for (const auto& [at, colour] : c.expected)
                EXPECT_TRUE(colorNear(pixel(int(at.x), int(at.y)), colour))
                    << c.name << " frame " << f << " at " << at.x << "," << at.y;
        }
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST)) << c.name;
        tree->removeFromParent();
    }
}

// The stencil's timers run while any of its clipping nodes is on stage.
TEST_F(ClippingTest, ASharedStencilRunsWhileAnyOfItsClippingNodesIsOnStage) {
    Sprite* stencil = dot(Color3B(255, 255, 255), 0, 0, 16);
    int ticks = 0;
    stencil->schedule([&](float) { ++ticks; }, "tick");
    // These references keep both nodes, and through them the stencil, alive while they are off
    // stage between steps.
    RefPtr<ClippingNode> a = ClippingNode::create(stencil);
    RefPtr<ClippingNode> b = ClippingNode::create(stencil);
    // Steps one frame and wants both signs of life: the running flag and a timer that really
    // fired.
    auto ticking = [&] {
        const int before = ticks;
        frame();
        return stencil->isRunning() && ticks > before;
    };
    // The steps build on each other and must stay in this order. When a takes another stencil, b
    // is off stage, so the first stencil loses its last user on stage and stops, though a itself
    // goes on running.
    struct Step {
        const char* name;
        std::function<void()> change;
        bool running;
    } steps[] = {
        {"a and b on stage", [&] { scene->addChild(a); scene->addChild(b); }, true},
        {"a leaves", [&] { a->removeFromParent(); }, true},
        {"b leaves too", [&] { b->removeFromParent(); }, false},
        {"a comes back", [&] { scene->addChild(a); }, true},
        {"a takes another stencil", [&] { a->setStencil(dot(Color3B(255, 255, 255), 0, 0, 8)); }, false},
        {"b takes it back", [&] { scene->addChild(b); }, true},
        {"b leaves", [&] { b->removeFromParent(); }, false},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(ticking(), s.running) << s.name;
    }
    // A stencil that is in the scene itself is left to the scene.
    scene->addChild(stencil);
    // The stencil now runs as a child of the scene, so b leaving must not stop it.
    scene->addChild(b);
    b->removeFromParent();
    EXPECT_TRUE(ticking());
}
