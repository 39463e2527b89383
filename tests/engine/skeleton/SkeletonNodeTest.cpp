/*
 * Draws skeletons and compares single screen pixels with expected colours, and checks bounding
 * boxes and blend settings. The drawing tests share one path: placed() loads a skeleton,
 * showOnly() leaves just the slots under test visible, the node joins the scene, frame() draws and
 * pixel() reads the result. Poses, textures and blend settings are changed before frame(), because
 * the probes see only what the last frame drew. Screen y grows upwards, so a probe with a larger y
 * lies higher in the picture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "SkeletonFixture.h"
#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"

using namespace engine;
using namespace skeletontest;
using enginetest::colorNear;

class SkeletonNodeTest : public SkeletonTest {
protected:
    // Puts the skeleton's origin at (32, 32), so at scale 1 the skeleton point (x, y) lands on
    // screen at (32 + x, 32 + y). The probe positions below are worked out from that. The node is
    // not in the scene yet; the caller adds it.
    SkeletonAnimation* placed() {
        SkeletonAnimation* n = load();
        n->setPosition(32, 32);
        return n;
    }
    // Makes a w x h picture from px, which must hold w * h colours. The texture is left to the
    // autorelease pool, so something must hold a reference before the pool is cleared.
    static Texture2D* pictureTexture(int w, int h, const std::vector<Color4B>& px) {
        std::vector<uint8_t> bytes;
        for (const auto& c : px) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        auto* t = Texture2D::create();
        t->initWithData(bytes.data(), bytes.size(), Texture2D::PixelFormat::RGBA8888, w, h, Size(float(w), float(h)));
        // Nearest sampling keeps the colours pure. With linear filtering, a 2-pixel picture
        // stretched over 16 pixels would already mix about a third of the right colour into the
        // seventh pixel from the left.
        t->setAliasTexParameters();
        return t;
    }
};

// Shows each kind of attachment through one slot at a time. The 16 x 16 region covers 24..40 on
// both axes, with R top left, G top right, B bottom left and W bottom right, so one probe per
// quarter tells position and orientation together.
TEST_F(SkeletonNodeTest, AttachmentsDrawWhereTheirBonesPutThem) {
    struct Probe {
        int x, y;
        Color4B color;
    };
    struct Case {
        const char* name;
        // Runs after placed() and before the node joins the scene, so a case may override the
        // position that placed() chose. With position (20, 20) and scale 0.5, the point (-4, 4)
        // moves from (28, 36) to (18, 22).
        std::function<void(SkeletonAnimation*)> setUp;
        // Points inside the attachment and just outside it. A positive rotation turns
        // counterclockwise: at 90 degrees the red point (-4, 4) goes to (-4, -4), which is pixel
        // (28, 28). Colours multiply: white at slot alpha 0.5 over black gives 128 in each
        // channel, and green under a red node colour gives black.
        std::vector<Probe> probes;
    } cases[] = {
        {"region in the setup pose", [](auto* n) { showOnly(n, {"top_1"}); },
         {{28, 36, R}, {36, 36, G}, {28, 28, B}, {36, 28, W}, {22, 32, K}, {41, 32, K}}},
        {"region on a bone turned a quarter", [](auto* n) { showOnly(n, {"top_1"}); n->findBone("body")->rotation = 90; },
         {{28, 28, R}, {28, 36, G}, {36, 28, B}, {36, 36, W}}},
        {"region stored turned on the page", [](auto* n) { showOnly(n, {"top_2"}); },
         {{28, 34, R}, {36, 34, G}, {28, 30, B}, {36, 30, W}, {32, 38, K}}},
        {"trimmed region keeps its place in the untrimmed box", [](auto* n) { showOnly(n, {"top_1"}); n->setSkin("model2"); },
         {{32, 32, C}, {29, 29, C}, {35, 35, C}, {26, 26, K}, {38, 38, K}}},
        {"node moved and scaled", [](auto* n) { showOnly(n, {"top_1"}); n->setPosition(20, 20); n->setScale(0.5f); },
         {{18, 22, R}, {22, 18, W}, {26, 26, K}}},
        {"mesh", [](auto* n) { showOnly(n, {"w"}); },
         {{32, 32, M}, {25, 25, M}, {39, 39, M}, {42, 42, K}}},
        {"weighted mesh follows its bones", [](auto* n) { showOnly(n, {"sleeve"}); },
         {{42, 36, C}, {42, 30, K}, {32, 32, K}}},
        {"slot alpha 0 draws nothing", [](auto* n) { showOnly(n, {}); },
         {{28, 36, K}, {32, 32, K}, {42, 36, K}}},
        {"half a slot's alpha", [](auto* n) { showOnly(n, {"top_1"}); n->findSlot("top_1")->color.a = 0.5f; },
         {{28, 36, Color4B(128, 0, 0, 255)}, {36, 28, Color4B(128, 128, 128, 255)}}},
        {"node colour and opacity", [](auto* n) { showOnly(n, {"top_1"}); n->setOpacity(128); n->setColor(Color3B(255, 0, 0)); },
         {{36, 28, Color4B(128, 0, 0, 255)}, {36, 36, K}}},
        {"skeleton colour", [](auto* n) { showOnly(n, {"top_1"}); n->getSkeleton()->color = Color4F(0, 0, 1, 1); },
         {{36, 28, B}, {28, 36, K}}},
    };
    for (const Case& c : cases) {
        SkeletonAnimation* n = placed();
        c.setUp(n);
        scene->addChild(n);
        frame();
        for (const Probe& p : c.probes)
            EXPECT_TRUE(colorNear(pixel(p.x, p.y), p.color, 2)) << c.name << " at " << p.x << "," << p.y;
        // Without this the skeleton would stay in the scene and show through where the next case
        // expects K.
        n->removeFromParent();
    }
}

// Checks that a child's z decides whether it draws before or after the skeleton's own attachments,
// and that children inherit the skeleton node's transform.
TEST_F(SkeletonNodeTest, ChildrenDrawInTheSkeletonsSpaceByZ) {
    SkeletonAnimation* n = placed();
    showOnly(n, {"top_1"});
    scene->addChild(n);
    // Skeleton space: the node's origin is (32, 32) on screen; the red corner covers 24..32 x 32..40.
    auto* over = LayerColor::create(Color4B(0, 255, 0, 255), 4, 4);
    // Covers 26..30 x 34..38 on screen: inside the red corner and around probe (28, 36), but clear
    // of (25, 33), which must stay red even when this layer is in front.
    over->setPosition(-6, 2);
    n->addChild(over, -1);
    auto* aside = LayerColor::create(Color4B(0, 0, 255, 255), 8, 8);
    // Lands on 16..24 x 16..24, outside the attachment, so it is seen whatever the draw order.
    aside->setPosition(-16, -16);
    n->addChild(aside, 3);
    frame();
    EXPECT_TRUE(colorNear(pixel(28, 36), R));  // below 0: behind the skeleton
    EXPECT_TRUE(colorNear(pixel(18, 18), B));
    n->reorderChild(over, 0);
    frame();
    EXPECT_TRUE(colorNear(pixel(28, 36), G));  // 0 and above: after it
    EXPECT_TRUE(colorNear(pixel(25, 33), R));

    // Another skeleton as a child, placed and scaled in the parent's space.
    SkeletonAnimation* inner = load();
    showOnly(inner, {"w"});
    // The centre goes to (48, 16) and the 16-wide mesh shrinks to 8, covering 44..52 x 12..20. The
    // probe at y = 22 proves the scale: unscaled, the mesh would reach up to 24 and cover it.
    inner->setPosition(16, -16);
    inner->setScale(0.5f);
    n->addChild(inner, 100);
    frame();
    EXPECT_TRUE(colorNear(pixel(48, 16), M));
    EXPECT_TRUE(colorNear(pixel(48, 22), K));
}

// Swaps the texture of a region and of a mesh. A new texture needs new coordinates too, since the
// old ones point at the attachment's place on the atlas page.
TEST_F(SkeletonNodeTest, ReplacedPicturesDrawWholeAndStayAlive) {
    SkeletonAnimation* n = placed();
    showOnly(n, {"top_1"});
    scene->addChild(n);
    const Color4B Y(255, 255, 0, 255);

    // A region shows the whole new picture over its box: left yellow, right cyan.
    Texture2D* picture = pictureTexture(2, 1, {Y, C});
    auto* region = static_cast<spRegionAttachment*>(n->findSlot("top_1")->attachment);
    region->displayTexture = picture;
    // Spans the whole picture, u and v from 0 to 1, with no turn. The seam between the two colours
    // then falls in the middle of the box, at x = 32.
    region->setUVs(0, 0, 1, 1, false);
    // Drops the pool's reference. The raw pointer stays usable only because the attachment holds
    // the texture, which the count of 1 confirms.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(picture->getReferenceCount(), 1u);  // the attachment's own reference
    frame();
    EXPECT_TRUE(colorNear(pixel(26, 38), Y));
    EXPECT_TRUE(colorNear(pixel(30, 26), Y));
    EXPECT_TRUE(colorNear(pixel(34, 38), C));
    EXPECT_TRUE(colorNear(pixel(22, 32), K));

    // A mesh with display coordinates over the whole of a new picture.
    showOnly(n, {"w"});
    auto* mesh = static_cast<spMeshAttachment*>(n->findSlot("w")->attachment);
    mesh->displayTexture = pictureTexture(1, 1, {G});
    // One u, v pair per mesh vertex: bottom left, top left, top right, bottom right, with v = 0 at
    // the top edge.
    const float whole[8] = {0, 1, 0, 0, 1, 0, 1, 1};
    for (size_t k = 0; k < 4; ++k) mesh->displayVertices[k].texCoords = {whole[2 * k], whole[2 * k + 1]};
    AutoreleasePool::getInstance()->clear();
    frame();
    EXPECT_TRUE(colorNear(pixel(32, 32), G));
    EXPECT_TRUE(colorNear(pixel(25, 39), G));

    // Attachments left alone still draw from the page.
    EXPECT_EQ(n->getAtlas()->pages[0]->rendererObject.get(),
              static_cast<spWeightedMeshAttachment*>(n->findSlot("sleeve")->attachment)->displayTexture.get());
}

// A render target keeps its bottom row first, so v = 0 picks its lowest row, here cyan. The
// attachments still use v = 0 for the top, and drawing has to allow for the difference, for
// regions and meshes alike.
TEST_F(SkeletonNodeTest, RenderTargetPicturesDrawUpright) {
    const Color4B Y(255, 255, 0, 255);
    // A 4 x 4 target painted yellow over cyan: GL stores its rows from the bottom.
    RenderTexture* target = RenderTexture::create(4, 4);
    ASSERT_NE(target, nullptr);
    // The layers are visited between begin and end, so they are painted into the target and not
    // onto the screen. Yellow fills rows 2..4 and cyan rows 0..2, counted from the bottom.
    target->beginWithClear(0, 0, 0, 0);
    auto* top = LayerColor::create(Y, 4, 2);
    top->setPosition(0, 2);
    top->visit();
    LayerColor::create(C, 4, 2)->visit();
    target->end();
    RefPtr<Texture2D> picture = target->getSprite()->getTexture();  // outlives the target
    picture->setAliasTexParameters();
    ASSERT_TRUE(picture->isBottomUp());

    struct Case {
        const char* name;
        const char* slot;
        // Hands the picture to the attachment with coordinates written as for a picture stored top
        // row first.
        std::function<void(SkeletonAnimation*)> give;
        std::function<float(SkeletonAnimation*)> topV;  // the attachment's own v at its top-left corner
    } cases[] = {
        {"region", "top_1",
         [&](auto* n) {
             auto* region = static_cast<spRegionAttachment*>(n->findSlot("top_1")->attachment);
             region->displayTexture = picture;
             region->setUVs(0, 0, 1, 1, false);
         },
         [](auto* n) {
             return static_cast<spRegionAttachment*>(n->findSlot("top_1")->attachment)->displayVertices[SP_CORNER_TL].texCoords.v;
         }},
        {"mesh", "w",
         [&](auto* n) {
             auto* mesh = static_cast<spMeshAttachment*>(n->findSlot("w")->attachment);
             mesh->displayTexture = picture;
             const float whole[8] = {0, 1, 0, 0, 1, 0, 1, 1};
             for (size_t k = 0; k < 4; ++k) mesh->displayVertices[k].texCoords = {whole[2 * k], whole[2 * k + 1]};
         },
         [](auto* n) { return static_cast<spMeshAttachment*>(n->findSlot("w")->attachment)->displayVertices[1].texCoords.v; }},
    };
    for (const Case& c : cases) {
        SkeletonAnimation* n = placed();
        showOnly(n, {c.slot});
        c.give(n);
        scene->addChild(n);
        frame();
        // The 16 x 16 box at (24..40, 24..40): yellow above, cyan below, nothing around it.
        EXPECT_TRUE(colorNear(pixel(32, 38), Y)) << c.name;
        // The probes at y = 33 and y = 30 sit close to the colour change at 32, so a picture
        // shifted by a few pixels fails as well as one drawn upside down.
        EXPECT_TRUE(colorNear(pixel(26, 33), Y)) << c.name;
        EXPECT_TRUE(colorNear(pixel(32, 26), C)) << c.name;
        EXPECT_TRUE(colorNear(pixel(38, 30), C)) << c.name;
        EXPECT_TRUE(colorNear(pixel(32, 42), K)) << c.name;
        // Had the flip been written back into the attachment, v would read 1 here, and a second
        // frame would start from changed coordinates.
        EXPECT_EQ(c.topV(n), 0.f) << c.name << ": drawing leaves the attachment's coordinates alone";
        n->removeFromParent();
    }

    // Pictures from files are top first, and a texture filled again says so.
    SkeletonAnimation* n = placed();
    EXPECT_FALSE(n->getAtlas()->pages[0]->rendererObject->isBottomUp());
    RefPtr<Texture2D> refilled = pictureTexture(1, 1, {Y});
    // Set by hand so that the check after refilling proves initWithData clears the flag, and not
    // merely that it starts out false.
    refilled->setBottomUp(true);
    const uint8_t bytes[4] = {1, 2, 3, 255};
    ASSERT_TRUE(refilled->initWithData(bytes, 4, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    EXPECT_FALSE(refilled->isBottomUp());
}

TEST_F(SkeletonNodeTest, BoundingBoxCoversTheAttachments) {
    // The box is asked for before any frame is drawn, so it must come from the pose itself. It is
    // in the parent's space: 32 - 8 = 24 for the origin, 8 + 14 = 22 wide and 8 + 15 = 23 high.
    SkeletonAnimation* n = placed();
    Rect box = n->getBoundingBox();
    // x from the 16-wide boxes (-8) to the sleeve (14), y from -8 to the sleeve's 15.
    EXPECT_NEAR(box.origin.x, 24, 1e-3);
    EXPECT_NEAR(box.origin.y, 24, 1e-3);
    EXPECT_NEAR(box.size.width, 22, 1e-3);
    EXPECT_NEAR(box.size.height, 23, 1e-3);
    showOnly(n, {});
    // With no attachment in any slot there is nothing to measure, and the box must come out empty.
    for (spSlot& s : n->getSkeleton()->slots) s.setAttachment(nullptr);
    EXPECT_EQ(n->getBoundingBox().size.width, 0.f);
}

// Checks first that the premultiplied switch picks the matching blend function and that
// setBlendFunc can replace it, then what the settings do to pixels.
TEST_F(SkeletonNodeTest, BlendModesAndThePremultipliedSwitch) {
    SkeletonAnimation* n = placed();
    EXPECT_TRUE(n->isPremultipliedAlpha());
    EXPECT_EQ(n->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    n->setPremultipliedAlpha(false);
    EXPECT_EQ(n->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    n->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_EQ(n->getBlendFunc(), BlendFunc::ADDITIVE);
    n->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    n->setPremultipliedAlpha(true);

    // Straight colours with source-alpha blending give the same colour at half alpha (the
    // target's alpha then gets a * a + (1 - a)).
    struct Case {
        const char* name;
        bool premultiplied;
        BlendFunc blend;
        // At alpha 0.5 both ways give red 0.5 * 255 = 128. Premultiplied blending adds 0.5 + 0.5
        // in the alpha channel and stays at 255; straight blending gives 0.25 + 0.5 = 0.75, which
        // is 191.
        Color4B expected;
    } cases[] = {
        {"premultiplied", true, BlendFunc::ALPHA_PREMULTIPLIED, Color4B(128, 0, 0, 255)},
        {"straight", false, BlendFunc::ALPHA_NON_PREMULTIPLIED, Color4B(128, 0, 0, 191)},
    };
    // An additive slot adds to what lies behind it: red over blue.
    SkeletonAnimation* add = placed();
    showOnly(add, {"top_1"});
    // The blend mode is read from the slot's data, not from its pose. Adding leaves the blue in
    // place under the red, giving M, where normal blending of an opaque red would hide it.
    add->findSlot("top_1")->data->blendMode = spBlendMode::Additive;
    auto* behind = LayerColor::create(Color4B(0, 0, 255, 255), 64, 64);
    behind->setPosition(-32, -32);
    add->addChild(behind, -1);
    scene->addChild(add);
    frame();
    EXPECT_TRUE(colorNear(pixel(28, 36), M));
    EXPECT_TRUE(colorNear(pixel(10, 10), B));
    // The blue layer covers the whole probed area, so if it stayed, it would shine through the
    // half-transparent red of the cases below.
    add->removeFromParent();

    for (const Case& c : cases) {
        SkeletonAnimation* m = placed();
        showOnly(m, {"top_1"});
        m->findSlot("top_1")->color.a = 0.5f;
        m->setPremultipliedAlpha(c.premultiplied);
        EXPECT_EQ(m->getBlendFunc(), c.blend) << c.name;
        scene->addChild(m);
        frame();
        EXPECT_TRUE(colorNear(pixel(28, 36), c.expected, 2)) << c.name;
        m->removeFromParent();
    }
}
