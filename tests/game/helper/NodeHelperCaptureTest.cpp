/*
 * Renders nodes into textures through NodeHelper and reads the pixels back to see where things
 * landed. The fixture sets a 640 x 1136 design area and shows a green layer with a red square at
 * its centre, so a wrong offset or scale shows up as a wrong colour at a chosen pixel. To draw a
 * node in the right place the helper has to move it for a moment, so the tests also compare its
 * placement before and after the capture. The last test draws the resulting sprite on the real
 * screen to check which way up it is.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NodeHelper.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Image.h"
#include "tests/engine/renderer/GLTestSupport.h"

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using enginetest::colorNear;

namespace {

const Color4B kGreen(0, 255, 0, 255), kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kClear(0, 0, 0, 0);

// A 640 x 1136 visible area: a green full-screen layer with a red 20 x 20 square at its centre.
class NodeHelperCaptureTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::EXACT_FIT);
        helper = NodeHelper::getInstance();
        scene = runScene();
        screen = engine::LayerColor::create(kGreen, 640, 1136);
        centre = engine::LayerColor::create(kRed, 20, 20);
        // A colour layer is placed by its bottom-left corner, so centring takes off half the
        // square: 320 - 10 = 310 and 568 - 10 = 558.
        centre->setPosition(Vec2(310, 558));
        screen->addChild(centre);
        scene->addChild(screen);
    }
    // Pixels of a capture, (0, 0) at the top-left.
    static engine::RefPtr<engine::Image> pixels(engine::RenderTexture* rt) {
        engine::Image* img = rt->newImage();
        // newImage hands over a reference that the caller must give up. The RefPtr takes its own
        // first and the release then drops the original; the other way round the image would be
        // destroyed before it was held.
        engine::RefPtr<engine::Image> held(img);
        img->release();
        return held;
    }
    // The settings a capture may change for a moment. They are compared exactly, without a
    // tolerance, because the old values must be put back as they were and not worked out again.
    struct Placement {
        Vec2 position, anchor;
        bool ignoreAnchor;
        float scaleX, scaleY;
        bool operator==(const Placement& o) const {
            return position == o.position && anchor == o.anchor && ignoreAnchor == o.ignoreAnchor &&
                   scaleX == o.scaleX && scaleY == o.scaleY;
        }
    };
    static Placement placement(engine::Node* n) {
        return {n->getPosition(), n->getAnchorPoint(), n->isIgnoreAnchorPointForPosition(), n->getScaleX(),
                n->getScaleY()};
    }

    NodeHelper* helper = nullptr;
    engine::Scene* scene = nullptr;
    engine::LayerColor* screen = nullptr;
    engine::LayerColor* centre = nullptr;
};

}  // namespace

// The cut is the largest area with the target's aspect that fits the visible 640 x 1136. For a
// 1280 x 640 target the factor is min(640 / 1280, 1136 / 640) = 0.5, which gives 640 x 320. The
// target's own size does not set the texture's size, so 100 x 100 still gives 640 x 640.
TEST_F(NodeHelperCaptureTest, ScreenCutsKeepTheTargetsAspectAtScreenResolution) {
    struct Case {
        Size target;
        int width, height;
        Vec2 redAt;  // where the screen's centre lands, top-left origin
    } cases[] = {
        {{100, 100}, 640, 640, {320, 320}},    // square: the middle 640 x 640 (offset 0, -248)
        {{320, 568}, 640, 1136, {320, 568}},   // the visible aspect: all of it, no offset
        {{1280, 640}, 640, 320, {320, 160}},   // wide
    };
    const Placement before = placement(screen);
    for (const Case& c : cases) {
        // Puts both sizes in one number for the failure message: 640 x 1136 shows as 6401136.
        SCOPED_TRACE(c.width * 10000 + c.height);
        engine::RenderTexture* rt = helper->captureScreenWithSize({screen}, c.target);
        ASSERT_NE(rt, nullptr);
        EXPECT_EQ(rt->getPixelsWide(), c.width);
        EXPECT_EQ(rt->getPixelsHigh(), c.height);
        EXPECT_TRUE(rt->getSprite()->getTexture()->isAntiAlias());
        EXPECT_EQ(placement(screen), before);
        auto img = pixels(rt);
        EXPECT_TRUE(colorNear(img->getPixel(int(c.redAt.x), int(c.redAt.y)), kRed));
        // The red square reaches 10 pixels from its centre, so 15 to the right must be green; a
        // picture enlarged by more than 1.5 would fail here.
        EXPECT_TRUE(colorNear(img->getPixel(int(c.redAt.x) + 15, int(c.redAt.y)), kGreen));
        EXPECT_TRUE(colorNear(img->getPixel(0, 0), kGreen));
        EXPECT_TRUE(colorNear(img->getPixel(c.width - 1, c.height - 1), kGreen));
    }
}

TEST_F(NodeHelperCaptureTest, CapturedNodesAreCentredScaledAndPutBack) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(solidTexture(20, 10, kBlue));
    sprite->setPosition(Vec2(100, 200));
    // An off-centre position, a corner anchor and a scale of 3 all differ from the defaults, so a
    // capture that reset the sprite instead of restoring it would be noticed.
    sprite->setAnchorPoint(Vec2(0, 1));
    sprite->setScale(3.f);
    scene->addChild(sprite);
    const Placement before = placement(sprite);

    // Keeping the scale: 20 x 10 in the middle of 64 x 64.
    engine::RenderTexture* rt = helper->captureScreen({sprite}, Size(64.9f, 64.2f), true);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getPixelsWide(), 64);
    EXPECT_EQ(rt->getPixelsHigh(), 64);
    EXPECT_EQ(placement(sprite), before);
    auto img = pixels(rt);
    EXPECT_TRUE(colorNear(img->getPixel(32, 32), kBlue));
    // The sprite's own scale of 3 plays no part: 20 x 10 centred in 64 x 64 covers x 22 to 42 and
    // y 27 to 37. So 23 is just inside, while column 20 and row 25 are just outside.
    EXPECT_TRUE(colorNear(img->getPixel(23, 32), kBlue));
    EXPECT_TRUE(colorNear(img->getPixel(20, 32), kClear));
    EXPECT_TRUE(colorNear(img->getPixel(32, 25), kClear));

    // Fitting: scale max(1280 / 640, 568 / 1136) = 2, so 40 x 20 in the middle of 1280 x 568.
    rt = helper->captureScreen({sprite}, Size(1280, 568), false);
    img = pixels(rt);
    EXPECT_EQ(placement(sprite), before);
    // 40 pixels centred on 640 run from 620 to 660, so 621 is blue and 618 is clear.
    EXPECT_TRUE(colorNear(img->getPixel(640 - 19, 284), kBlue));
    EXPECT_TRUE(colorNear(img->getPixel(640 - 22, 284), kClear));

    // An empty list gives a cleared texture.
    img = pixels(helper->captureScreen({}, Size(8, 8), false));
    EXPECT_TRUE(colorNear(img->getPixel(4, 4), kClear));
}

TEST_F(NodeHelperCaptureTest, ANodeImageIsItsContentSizeCutToWholePixels) {
    engine::LayerColor* node = engine::LayerColor::create(kRed, 100.6f, 50.2f);
    // A colour layer ignores its anchor by default. With the anchor in use, the node's corner lies
    // near (-43, -16), so the capture would miss most of it unless the helper moved it first.
    node->setIgnoreAnchorPointForPosition(false);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(Vec2(7, 9));
    scene->addChild(node);
    engine::RenderTexture* rt = helper->captureNodeImage(node);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getPixelsWide(), 100);
    EXPECT_EQ(rt->getPixelsHigh(), 50);
    EXPECT_EQ(node->getPosition(), Vec2(7, 9));
    auto img = pixels(rt);
    EXPECT_TRUE(colorNear(img->getPixel(1, 1), kRed));
    // One pixel in from the corner opposite (1, 1), so the node fills the 100 x 50 texture from
    // end to end.
    EXPECT_TRUE(colorNear(img->getPixel(98, 48), kRed));
}

TEST_F(NodeHelperCaptureTest, AScaledSpriteShowsThePictureTheRightWayUp) {
    // Top half red, bottom half blue.
    std::vector<uint8_t> px;
    // Rows are written from the top down, so the first four, the red ones, are the upper half of
    // the picture.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const Color4B c = y < 4 ? kRed : kBlue;
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    auto* texture = engine::Texture2D::create();
    ASSERT_TRUE(texture->initWithData(px.data(), px.size(), engine::Texture2D::PixelFormat::RGBA8888, 8, 8,
                                      Size(8, 8)));
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    sprite->setPosition(Vec2(3, 4));
    engine::Sprite* scaled = helper->getScaleSprite(sprite, 2.f);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->getContentSize(), Size(16, 16));
    EXPECT_EQ(sprite->getPosition(), Vec2(3, 4));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(sprite->getScale(), 2.f);  // the scale stays

    // Shown at 1:1 pixels: the screen is 64 x 64 pixels for a 640 x 1136 area.
    view->setDesignResolutionSize(64, 64, engine::ResolutionPolicy::EXACT_FIT);
    screen->setVisible(false);
    // With its anchor at the corner and its position left at the origin, the 16 x 16 sprite covers
    // pixels 0 to 15, its upper half from row 8 up. An upside-down picture would swap the two
    // colours checked below.
    scaled->setAnchorPoint(Vec2::ZERO);
    scene->addChild(scaled);
    frame();
    EXPECT_TRUE(colorNear(pixel(8, 12), kRed));  // GL rows: y up
    EXPECT_TRUE(colorNear(pixel(8, 3), kBlue));
}
