// The grid's clipping on a headless GL view: only the window shows, a window outside the
// enclosing one shows nothing, and a grid drawn into a render texture is cut where it is drawn.
#include <gtest/gtest.h>

#include "../../engine/renderer/GLTestSupport.h"
#include "GridView.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;
using enginetest::colorNear;

namespace {
const Color4B kRed(255, 0, 0, 255), kBlack(0, 0, 0, 255), kClear(0, 0, 0, 0);

engine::Sprite* redSquare(float side) {
    engine::Sprite* s = engine::Sprite::create();
    s->setTextureRect(engine::Rect(0, 0, side, side));
    s->setColor(engine::Color3B(255, 0, 0));
    return s;
}
}  // namespace

class GridClipTest : public enginetest::SceneTest {};

TEST_F(GridClipTest, OnlyTheWindowShowsItsItems) {
    engine::Scene* scene = runScene();
    // Window (10, 10) - (30, 30); the one item reaches far right of and below it.
    GridView* grid = GridView::create(Size(20, 20));
    grid->setPosition(20, 20);
    grid->addGridChild(redSquare(64));
    scene->addChild(grid);
    frame();
    EXPECT_TRUE(colorNear(pixel(15, 15), kRed));
    EXPECT_TRUE(colorNear(pixel(29, 29), kRed));
    EXPECT_TRUE(colorNear(pixel(35, 15), kBlack));
    EXPECT_TRUE(colorNear(pixel(15, 5), kBlack));
    EXPECT_FALSE(view->isScissorEnabled());  // restored after the grid
}

TEST_F(GridClipTest, AWindowOutsideTheEnclosingOneShowsNothing) {
    engine::Scene* scene = runScene();
    GridView* outer = GridView::create(Size(20, 20));  // window (10, 10) - (30, 30)
    outer->setPosition(20, 20);
    scene->addChild(outer);
    GridView* inner = GridView::create(Size(20, 20));  // window (40, 40) - (60, 60)
    inner->setPosition(40, 40);
    outer->addChild(inner);
    inner->addChild(redSquare(200));  // covers the whole screen, cut by both windows
    frame();
    for (const Vec2& p : {Vec2(20, 20), Vec2(50, 50), Vec2(5, 5), Vec2(35, 35)})
        EXPECT_TRUE(colorNear(pixel(int(p.x), int(p.y)), kBlack)) << p.x << "," << p.y;
}

TEST_F(GridClipTest, CapturedGridIsCutWhereItIsDrawn) {
    engine::Scene* scene = runScene();
    engine::Node* holder = engine::Node::create();
    holder->setPosition(20, 0);  // the grid's window is (30, 10) - (50, 30) on screen
    scene->addChild(holder);
    GridView* grid = GridView::create(Size(20, 20));
    grid->setPosition(20, 20);
    grid->addChild(redSquare(200));
    holder->addChild(grid);
    frame();
    EXPECT_TRUE(colorNear(pixel(40, 20), kRed));
    EXPECT_TRUE(colorNear(pixel(20, 20), kBlack));

    // Drawn by its own transform into a texture, its window is (10, 10) - (30, 30) there.
    engine::RefPtr<engine::RenderTexture> rt = engine::RenderTexture::create(64, 64);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0, 0, 0, 0);
    grid->visit();
    rt->end();
    engine::Image* image = rt->newImage(false);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(colorNear(image->getPixel(20, 20), kRed));
    EXPECT_TRUE(colorNear(image->getPixel(40, 20), kClear));
    EXPECT_TRUE(colorNear(image->getPixel(20, 40), kClear));
    image->release();
    // The screen's scissor state is untouched by the pass.
    frame();
    EXPECT_TRUE(colorNear(pixel(40, 20), kRed));
    EXPECT_TRUE(colorNear(pixel(20, 20), kBlack));
}
