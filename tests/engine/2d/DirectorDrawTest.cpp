/*
 * Steps the director through whole frames and checks what reaches the screen, a requested
 * screenshot and the renderer's draw call counter. Both tests put a small red dot into a running
 * scene, on a blue layer or inside a transparent one, and read pixels on and beside it.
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
const Color4B R(255, 0, 0, 255), B(0, 0, 255, 255), K(0, 0, 0, 255);

}  // namespace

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
    // The callback runs during the next frame. The reference keeps the image alive for the checks
    // after it returns.
    director->requestScreenshot([&](Image* img) {
        shot = img;
        kept = img;
    });
    frame();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getWidth(), 64);
    EXPECT_EQ(shot->getPixel(9, 63 - 9), R);  // points (4..8) are pixels (8..16)
    EXPECT_EQ(shot->getPixel(40, 20), B);
    // One pixel left of the dot's edge at 8, so a wrong scale or offset shows up as red.
    EXPECT_EQ(shot->getPixel(7, 63 - 9), B);
    // Each frame starts from a cleared screen.
    s->removeFromParent();
    frame();
    EXPECT_TRUE(colorNear(pixel(9, 9), B));
}

TEST_F(DirectorFrameTest, AFullyTransparentColourLayerDrawsNothingButItsChildren) {
    Scene* scene = runScene();
    LayerColor* clear = LayerColor::create(Color4B(255, 255, 0, 0), 64, 64);
    clear->addChild(dot(Color3B(255, 0, 0), 4, 4, 4));
    scene->addChild(clear);
    frame();
    // Reset after the first frame, so that only the second one is counted.
    r()->resetStatistics();
    director->redrawNextFrame();  // an unchanged frame would not be drawn at all
    frame();
    EXPECT_EQ(r()->getDrawCallCount(), 1u);  // the child only
    EXPECT_TRUE(colorNear(pixel(5, 5), R));
    EXPECT_TRUE(colorNear(pixel(40, 40), K));
    // Opacity 1 of 255 leaves green at about 1, hence the check for more than 0.
    clear->setOpacity(1);  // a trace of colour is drawn again
    r()->resetStatistics();
    frame();
    EXPECT_GE(r()->getDrawCallCount(), 1u);
    EXPECT_GT(pixel(40, 40).g, 0);
}
