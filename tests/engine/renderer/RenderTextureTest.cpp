/*
 * Checks drawing into textures, stencil clipping and whole frames by comparing pixels. Render
 * texture tests visit nodes between begin() and end() and read the result with newImage(), while
 * clipping and director tests put nodes in a running scene, call frame() and look at the screen or
 * a screenshot. Node and screen positions count y from the bottom but image rows count from the
 * top, so a pixel at height y is found in image row height - 1 - y.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "GLTestSupport.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"

using namespace engine;
using enginetest::colorNear;

namespace {
const Color4B R(255, 0, 0, 255), G(0, 255, 0, 255), B(0, 0, 255, 255), W(255, 255, 255, 255), K(0, 0, 0, 255),
    T(0, 0, 0, 0);

// A 1 x 1 sprite of a colour, anchored at its bottom-left corner.
Sprite* dot(const Color3B& c, float x, float y, float scale = 1.f) {
    // The sprite has no picture, only a 1 x 1 rectangle, so the scale is its size in pixels: a
    // scale of 2 at (0, 10) covers x 0..1 and y 10..11. Tests that reuse one over several passes
    // hold it in a RefPtr.
    Sprite* s = Sprite::create();
    s->setTextureRect(Rect(0, 0, 1, 1));
    s->setColor(c);
    s->setAnchorPoint(Vec2::ZERO);
    s->setPosition(x, y);
    s->setScale(scale);
    return s;
}

// Takes over the reference that newImage() returns, without retaining again, and releases it at
// the end of the scope, also when an ASSERT leaves the test early. A null image is accepted, so a
// test can check for it after wrapping.
struct OwnedImage {
    explicit OwnedImage(Image* i) : image(i) {}
    ~OwnedImage() {
        if (image) image->release();
    }
    Image* operator->() const { return image; }
    Image* image;
};
}  // namespace

class RenderTextureTest : public enginetest::SceneTest {};

TEST_F(RenderTextureTest, PixelsLandBottomLeftUpAndReadBackTopFirst) {
    RefPtr<RenderTexture> rt = RenderTexture::create(16, 8);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0, 0, 1, 1);
    dot(Color3B(255, 0, 0), 0, 0)->visit();   // pixel (0, 0): bottom-left
    dot(Color3B(0, 255, 0), 15, 7)->visit();  // top-right
    rt->end();
    OwnedImage img(rt->newImage());
    ASSERT_NE(img.image, nullptr);
    EXPECT_EQ(img->getWidth(), 16);
    EXPECT_EQ(img->getHeight(), 8);
    EXPECT_EQ(img->getPixel(0, 7), R);   // image rows start at the top
    EXPECT_EQ(img->getPixel(15, 0), G);
    EXPECT_EQ(img->getPixel(5, 3), B);
    OwnedImage raw(rt->newImage(false));
    // With false the rows are not turned over, so the bottom-left pixel is found in row 0 instead
    // of row 7.
    EXPECT_EQ(raw->getPixel(0, 0), R);

    // On screen the display sprite (flipped) shows it upright: red bottom-left.
    Scene* scene = runScene();
    rt->setPosition(32, 32);  // the sprite is centred on the render texture's position
    // 16 x 8 doubled is 32 x 16; centred on (32, 32) it covers x 16..47 and y 24..39. The pixels
    // checked at (16, 24) and (47, 39) are therefore its outermost corners.
    rt->getSprite()->setScale(2);
    rt->getSprite()->getTexture()->setAliasTexParameters();
    scene->addChild(rt);
    frame();
    EXPECT_TRUE(colorNear(pixel(16, 24), R));
    EXPECT_TRUE(colorNear(pixel(47, 39), G));
    EXPECT_TRUE(colorNear(pixel(30, 30), B));
}

TEST_F(RenderTextureTest, StampingOutsideTheFrameIsThereAtOnceAndSharesOneBinding) {
    // Like a touch handler: no frame is running, the stamp is read right after end().
    RenderTexture* rt = RenderTexture::create(32, 32);
    ASSERT_NE(rt, nullptr);
    RefPtr<Sprite> brush = dot(Color3B(255, 255, 255), 0, 0, 2);
    r()->resetStatistics();
    for (int i = 0; i < 5; ++i) {
        brush->setPosition(float(i * 4), 10);
        rt->begin();
        brush->visit();
        rt->end();
        OwnedImage img(rt->newImage());
        // Stamp i covers x from 4i to 4i + 1 and y 10..11. The pixel read is its top-right one, at
        // height 11, which is image row 20.
        EXPECT_EQ(img->getPixel(i * 4 + 1, 32 - 1 - 11), W) << "stamp " << i;  // already there
    }
    // One call per stamp: reading the texture back after each pass must not add draws of its own.
    EXPECT_EQ(r()->getDrawCallCount(), 5u);

    // Many stamps in one pass: the same pixels.
    RenderTexture* one = RenderTexture::create(32, 32);
    one->begin();
    for (int i = 0; i < 5; ++i) {
        brush->setPosition(float(i * 4), 10);
        brush->visit();
    }
    one->end();
    OwnedImage a(rt->newImage()), b(one->newImage());
    // Equal bytes also prove that begin() keeps what is already in the texture; if it cleared, the
    // first texture would hold only the last stamp.
    EXPECT_EQ(std::memcmp(a->getData(), b->getData(), a->getDataLen()), 0);
}

TEST_F(RenderTextureTest, RepeatedPassesBindTheTargetOnce) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    RefPtr<Sprite> brush = dot(Color3B(255, 0, 0), 0, 0);
    // Finishes pending work first, so the counters reset below cover only the ten passes.
    r()->render();
    r()->resetStatistics();
    for (int i = 0; i < 10; ++i) {
        rt->begin();
        brush->visit();
        rt->end();
    }
    // Nothing is read back and no other target is used between the passes, so the target can stay
    // bound from one to the next.
    EXPECT_EQ(r()->getFramebufferBindCount(), 1u);
}

TEST_F(RenderTextureTest, ANodeInTheSceneIsDrawnByItsOwnTransformInsideAPass) {
    Scene* scene = runScene();
    Node* holder = Node::create();
    holder->setPosition(100, 200);  // far outside the texture
    scene->addChild(holder);
    Sprite* s = dot(Color3B(0, 255, 0), 2, 3);
    holder->addChild(s);
    RenderTexture* rt = RenderTexture::create(8, 8);
    rt->beginWithClear(0, 0, 0, 0);
    s->visit();
    rt->end();
    OwnedImage img(rt->newImage());
    // Through its parent the sprite would sit at (102, 203), outside the 8 x 8 texture. Its own
    // position (2, 3) is what counts here, and height 3 is image row 4.
    EXPECT_EQ(img->getPixel(2, 8 - 1 - 3), G);
    // Outside passes a visit still follows the parent chain.
    EXPECT_EQ(s->getParent(), holder);
}

TEST_F(RenderTextureTest, CreationFailsCleanlyAndSays) {
    log::setEcho(false);
    struct Case {
        // A zero width, a negative height, and a width beyond what a GL texture can have.
        int w, h;
    } cases[] = {{0, 8}, {8, -1}, {100000, 4}};
    for (const Case& c : cases) {
        log::startCapture();
        log::clearCaptured();
        EXPECT_EQ(RenderTexture::create(c.w, c.h), nullptr) << c.w << "x" << c.h;
        log::stopCapture();
        EXPECT_TRUE(log::capturedContains("RenderTexture") || log::capturedContains("Texture2D")) << c.w;
    }
    log::setEcho(true);
    // The packed format holds both depth and stencil, so both queries must be true. The odd 3 x 5
    // size also shows that the content size is not rounded up.
    RenderTexture* rt = RenderTexture::create(3, 5, Texture2D::PixelFormat::RGBA8888, GL_DEPTH24_STENCIL8_OES);
    ASSERT_NE(rt, nullptr);
    EXPECT_TRUE(rt->hasStencil());
    EXPECT_TRUE(rt->hasDepth());
    EXPECT_EQ(rt->getSprite()->getParent(), rt);
    EXPECT_TRUE(rt->getSprite()->isFlippedY());
    EXPECT_EQ(rt->getSprite()->getContentSize(), Size(3, 5));
    // A fresh texture is transparent.
    OwnedImage img(rt->newImage());
    EXPECT_EQ(img->getPixel(1, 1), T);
}

TEST_F(RenderTextureTest, SavedFileAndSpriteOutliveTheRenderTexture) {
    RefPtr<Sprite> keeper;
    {
        RefPtr<RenderTexture> rt = RenderTexture::create(4, 4);
        rt->clear(1, 0, 0, 1);
        rt->begin();
        dot(Color3B(0, 0, 255), 0, 0)->visit();
        rt->end();
        EXPECT_TRUE(rt->saveToFile("canvas.png"));
        EXPECT_TRUE(rt->saveToFile("canvas.jpg", false));
        keeper = Sprite::createWithTexture(rt->getSprite()->getTexture());
        // Drops the autoreleased objects, and the end of the scope then lets go of rt. From there
        // on the texture depends on the reference held through keeper.
        AutoreleasePool::getInstance()->clear();
    }
    RefPtr<Image> back = Image::create();
    ASSERT_TRUE(back->initWithImageFile(temp.file("canvas.png")));
    // The blue dot was drawn at the bottom-left, which is row 3 of the four rows in the file.
    EXPECT_EQ(back->getPixel(0, 3), B);
    EXPECT_EQ(back->getPixel(3, 0), R);
    ASSERT_TRUE(back->initWithImageFile(temp.file("canvas.jpg")));
    // JPEG has no alpha channel, so the image loaded from it must not report one.
    EXPECT_FALSE(back->hasAlpha());

    // The texture lives on in the sprite and still draws.
    Scene* scene = runScene();
    keeper->setPosition(32, 32);
    // 4 x 4 scaled by 8 is 32 x 32, covering 16..47 both ways with 8 pixels per texel. Pixel (17,
    // 47) thus lies in the top-left texel.
    keeper->setScale(8);
    keeper->getTexture()->setAliasTexParameters();
    scene->addChild(keeper);
    frame();
    EXPECT_TRUE(colorNear(pixel(40, 40), R));
    EXPECT_TRUE(colorNear(pixel(17, 47), B));  // not flipped: the bottom-left pixel shows at the top
}

// Shares a stencil picture with graded alpha and an empty running scene between the clipping
// tests. Each test adds its own clipping nodes to that scene.
class ClippingTest : public enginetest::SceneTest {
protected:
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
        Sprite* stencil = Sprite::create("stencil.png");
        // Nearest sampling gives each texel a sharp column 16 pixels wide; smoothing would blend
        // the alphas and blur the edges being tested.
        stencil->getTexture()->setAliasTexParameters();
        stencil->setAnchorPoint(Vec2::ZERO);
        stencil->setPosition(0, 24);
        stencil->setScale(16, 16);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(threshold);
        clip->setInverted(inverted);
        clip->addChild(LayerColor::create(G, 64, 64));
        return clip;
    }
    Scene* scene = nullptr;
};

TEST_F(ClippingTest, ThresholdAndInversionChooseWhereTheContentShows) {
    // A threshold of 1 lets the whole quad count, whatever its alpha. Below 1 the alpha must
    // exceed it: at 0.5, alpha 100 (0.39) stays out and 200 (0.78) counts. Inverting swaps inside
    // and outside, which also brings in the area the stencil does not cover.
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
        // Samples the middle of each column at x = 8, 24, 40 and 56, at the middle height of the
        // stencil. The later check at y 50 lies above its top edge at 40.
        for (int col = 0; col < 4; ++col)
            EXPECT_TRUE(colorNear(pixel(col * 16 + 8, 32), c.shown[col] ? G : K)) << c.name << " column " << col;
        EXPECT_TRUE(colorNear(pixel(8, 50), c.shownOutside ? G : K)) << c.name;
        // The next case adds another full-screen green layer to the same scene, so this one has to
        // go or its pixels would show through.
        clip->removeFromParent();
    }
    // The stencil's own program came back after each visit.
    ClippingNode* clip = clipper(0.f, false);
    Sprite* stencil = static_cast<Sprite*>(clip->getStencil());
    GLProgram* own = stencil->getGLProgram();
    scene->addChild(clip);
    frame();
    EXPECT_EQ(stencil->getGLProgram(), own);
}

TEST_F(ClippingTest, NestedClippingIntersects) {
    // Outer: left half of the screen; inner: bottom half.
    auto rectStencil = [](float x, float y, float w, float h) {
        Sprite* s = dot(Color3B(255, 255, 255), x, y);
        // Replaces the uniform scale from dot(); on a 1 x 1 sprite the two factors are the width
        // and height in pixels.
        s->setScale(w, h);
        return s;
    };
    ClippingNode* outer = ClippingNode::create(rectStencil(0, 0, 32, 64));
    ClippingNode* inner = ClippingNode::create(rectStencil(0, 0, 64, 32));
    inner->addChild(LayerColor::create(G, 64, 64));
    outer->addChild(inner);
    outer->addChild(LayerColor::create(Color4B(0, 0, 255, 128), 64, 64), -1);  // behind, clipped by outer only
    scene->addChild(outer);
    frame();
    EXPECT_TRUE(colorNear(pixel(10, 10), G));
    // Inside the outer stencil but above the inner one, so only the blue layer shows: alpha 128
    // over black gives 128 in blue.
    EXPECT_TRUE(colorNear(pixel(10, 50), Color4B(0, 0, 128, 255)));
    // The inner stencil does cover x = 50, but the outer one ends at 32. A nested node must narrow
    // the outer area, not replace it.
    EXPECT_TRUE(colorNear(pixel(50, 10), K));
    EXPECT_TRUE(colorNear(pixel(50, 50), K));
    // Nothing is left switched on after the clipping nodes.
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
}

TEST_F(ClippingTest, ClippingInsideARenderTextureWithAStencilAttachment) {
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
        RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
        clip->addChild(LayerColor::create(R, 8, 8));
        rt->beginWithClear(0, 0, 0, 0, 1, 0);
        clip->visit();
        rt->end();
        OwnedImage img(rt->newImage());
        EXPECT_EQ(img->getPixel(1, 4), R) << c.depthStencil;
        // The stencil covers x 0..3, so column 6 is outside. With a stencil attachment it stays
        // transparent; without one there is nothing to clip against and the content is drawn in
        // full.
        EXPECT_EQ(img->getPixel(6, 4), c.clipped ? T : R) << c.depthStencil;
    }
    log::setEcho(true);
}

// With no stencil node nothing counts as inside, so normal clipping hides all content and inverted
// clipping shows all of it.
TEST_F(ClippingTest, WithoutAStencilOnlyInvertedContentShows) {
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

class DirectorFrameTest : public enginetest::SceneTest {};

TEST_F(DirectorFrameTest, StepDrawsTheSceneAndAScreenshotShowsIt) {
    view->setDesignResolutionSize(32, 32, ResolutionPolicy::SHOW_ALL);  // 2 pixels a point
    EXPECT_EQ(director->getWinSize(), Size(32, 32));
    Scene* scene = runScene();
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));  // the window
    Sprite* s = dot(Color3B(255, 0, 0), 4, 4, 4);
    scene->addChild(s);
    Image* shot = nullptr;
    RefPtr<Image> kept;
    director->requestScreenshot([&](Image* img) {
        shot = img;
        // Holds a reference so that the image is still valid when its pixels are checked after
        // frame() returns.
        kept = img;
    });
    frame();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getWidth(), 64);
    // x 9 and height 9 lie just inside the sprite's corner at pixel 8, and row 63 - 9 = 54 is that
    // height counted from the top. The later check at x 7 is just outside the same edge.
    EXPECT_EQ(shot->getPixel(9, 63 - 9), R);  // points (4..8) are pixels (8..16)
    EXPECT_EQ(shot->getPixel(40, 20), B);
    EXPECT_EQ(shot->getPixel(7, 63 - 9), B);
    // Each frame starts from a cleared screen.
    s->removeFromParent();
    frame();
    // The sprite covered this pixel in the previous frame, so blue here means nothing of that
    // frame is left.
    EXPECT_TRUE(colorNear(pixel(9, 9), B));
}
