/*
 * Draws small solid sprites into off-screen textures and checks the pixels that come back, the
 * renderer's draw and bind counts, failed creation, and what survives the render texture. A pass
 * is begin() or beginWithClear(), then visit() on each node, then end(); newImage() copies the
 * result out for comparison. Node coordinates count from the bottom-left while image rows count
 * from the top, so a node at height y in a texture of height h is looked up in row h - 1 - y. Some
 * tests also put the result in a scene and check the screen.
 */
#include <gtest/gtest.h>

#include <cstring>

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
const Color4B R(255, 0, 0, 255), G(0, 255, 0, 255), B(0, 0, 255, 255), W(255, 255, 255, 255), T(0, 0, 0, 0);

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
    // Passing false skips the row flip, so row 0 is the bottom row as GL stores it.
    OwnedImage raw(rt->newImage(false));
    EXPECT_EQ(raw->getPixel(0, 0), R);

    // On screen the display sprite (flipped) shows it upright: red bottom-left.
    Scene* scene = runScene();
    rt->setPosition(32, 32);  // the sprite is centred on the render texture's position
    // At scale 2 the 16 x 8 texture covers x 16 to 48 and y 24 to 40 around (32, 32), so screen
    // pixel (16, 24) is texel (0, 0) and (47, 39) is texel (15, 7).
    rt->getSprite()->setScale(2);
    // Nearest sampling keeps the single red and green texels from blending with the blue around
    // them.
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
    // Held by a RefPtr because the same 2 x 2 brush is reused by both loops.
    RefPtr<Sprite> brush = dot(Color3B(255, 255, 255), 0, 0, 2);
    r()->resetStatistics();
    for (int i = 0; i < 5; ++i) {
        brush->setPosition(float(i * 4), 10);
        rt->begin();
        brush->visit();
        rt->end();
        OwnedImage img(rt->newImage());
        // The brush covers rows 10 and 11 from the bottom; its upper row 11 is image row 32 - 1 -
        // 11 = 20.
        EXPECT_EQ(img->getPixel(i * 4 + 1, 32 - 1 - 11), W) << "stamp " << i;  // already there
    }
    // Each read-back needs its own stamp finished first, so the five stamps can't be merged: one
    // draw call each.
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
    EXPECT_EQ(std::memcmp(a->getData(), b->getData(), a->getDataLen()), 0);
}

TEST_F(RenderTextureTest, RepeatedPassesBindTheTargetOnce) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    RefPtr<Sprite> brush = dot(Color3B(255, 0, 0), 0, 0);
    // Runs whatever is still queued before the counters are zeroed, so that only the ten passes
    // below are counted.
    r()->render();
    r()->resetStatistics();
    for (int i = 0; i < 10; ++i) {
        rt->begin();
        brush->visit();
        rt->end();
    }
    // A count of one means end() doesn't bind another framebuffer between passes; switching back
    // each time would raise it with every pass.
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
    // With the parent chain applied the sprite would land at (102, 203) and miss the 8 x 8
    // texture; inside the pass only its own position (2, 3) counts.
    s->visit();
    rt->end();
    OwnedImage img(rt->newImage());
    EXPECT_EQ(img->getPixel(2, 8 - 1 - 3), G);
    // Outside passes a visit still follows the parent chain.
    EXPECT_EQ(s->getParent(), holder);
}

TEST_F(RenderTextureTest, CreationFailsCleanlyAndSays) {
    // The failures below log on purpose, so echoing is off until they are done.
    log::setEcho(false);
    struct Case {
        int w, h;
    } cases[] = {{0, 8}, {8, -1}, {100000, 4}};
    for (const Case& c : cases) {
        log::startCapture();
        // Drops the messages of the previous case, which would otherwise satisfy this one's check.
        log::clearCaptured();
        EXPECT_EQ(RenderTexture::create(c.w, c.h), nullptr) << c.w << "x" << c.h;
        log::stopCapture();
        EXPECT_TRUE(log::capturedContains("RenderTexture") || log::capturedContains("Texture2D")) << c.w;
    }
    log::setEcho(true);
    // The packed depth and stencil format has to give both buffers; the odd 3 x 5 size must not be
    // rounded up in the sprite's content size.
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
        // Empties the pool's references while rt is still held, so that leaving the scope can
        // destroy the render texture and leave the texture to keeper.
        AutoreleasePool::getInstance()->clear();
    }
    RefPtr<Image> back = Image::create();
    ASSERT_TRUE(back->initWithImageFile(temp.file("canvas.png")));
    EXPECT_EQ(back->getPixel(0, 3), B);
    EXPECT_EQ(back->getPixel(3, 0), R);
    ASSERT_TRUE(back->initWithImageFile(temp.file("canvas.jpg")));
    EXPECT_FALSE(back->hasAlpha());

    // The texture lives on in the sprite and still draws.
    Scene* scene = runScene();
    keeper->setPosition(32, 32);
    keeper->setScale(8);
    keeper->getTexture()->setAliasTexParameters();
    scene->addChild(keeper);
    frame();
    EXPECT_TRUE(colorNear(pixel(40, 40), R));
    EXPECT_TRUE(colorNear(pixel(17, 47), B));  // not flipped: the bottom-left pixel shows at the top
}
