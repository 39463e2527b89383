/*
 * Checks how a view maps a design area in points onto a frame in pixels, and what rests on that
 * map: scissor boxes, screenshots and touches. The geometry tests need only a headless view and
 * its numbers; the rest share a fixture whose renderer draws tinted quads that are read back as
 * pixels. Scissor changes are queued as commands between the draws, so they take effect in order
 * inside render(). World y grows upwards, while touches and image rows count from the top.
 */
#include <gtest/gtest.h>

#include "../renderer/GLTestSupport.h"
#include "engine/renderer/ScreenCapture.h"
#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/GLView.h"

using namespace engine;
using enginetest::colorNear;

// No border takes the larger of the two frame/design ratios: for 640x1136 over 640x960 that is
// 1136/960 = 1.18333, so the viewport is 640*1.18333 = 757.333 wide and starts at (640-757.333)/2
// = -58.6667; 640/1.18333 = 540.845 points stay visible, from (640-540.845)/2 = 49.5775. Show all
// takes the smaller, 1, and splits the 176 spare pixels into two bars of 88. The fixed policies
// scale by the named axis and let the other side of the design area follow the frame.
TEST(GLViewGeometry, PoliciesGiveScaleViewportAndVisibleArea) {
    struct Case {
        const char* name;
        Size frame, design;
        ResolutionPolicy policy;
        float scaleX, scaleY;
        Rect viewport;
        Size visible;
        Vec2 visibleOrigin;
    } cases[] = {
        // The game's own set-up: a design area with the frame's aspect, no border: exact fit.
        {"no border, same aspect", {1080, 1920}, {640, 1920 / 1.6875f}, ResolutionPolicy::NO_BORDER, 1.6875f, 1.6875f,
         {0, 0, 1080, 1920}, {640, 1920 / 1.6875f}, {0, 0}},
        {"no border crops", {640, 1136}, {640, 960}, ResolutionPolicy::NO_BORDER, 1.18333f, 1.18333f,
         {-58.6667f, 0, 757.333f, 1136}, {540.845f, 960}, {49.5775f, 0}},
        {"show all leaves bars", {640, 1136}, {640, 960}, ResolutionPolicy::SHOW_ALL, 1, 1, {0, 88, 640, 960},
         {640, 960}, {0, 0}},
        {"exact fit stretches", {320, 960}, {640, 960}, ResolutionPolicy::EXACT_FIT, 0.5f, 1, {0, 0, 320, 960},
         {640, 960}, {0, 0}},
        {"fixed height widens", {1000, 960}, {640, 960}, ResolutionPolicy::FIXED_HEIGHT, 1, 1, {0, 0, 1000, 960},
         {1000, 960}, {0, 0}},
        {"fixed width", {640, 1280}, {320, 480}, ResolutionPolicy::FIXED_WIDTH, 2, 2, {0, 0, 640, 1280}, {320, 640},
         {0, 0}},
    };
    for (const Case& c : cases) {
        RefPtr<GLViewHeadless> view = GLViewHeadless::create("g", int(c.frame.width), int(c.frame.height));
        ASSERT_NE(view.get(), nullptr);
        view->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        EXPECT_NEAR(view->getScaleX(), c.scaleX, 1e-3) << c.name;
        EXPECT_NEAR(view->getScaleY(), c.scaleY, 1e-3) << c.name;
        const Rect& vp = view->getViewPortRect();
        EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 1e-2) << c.name;
        EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 1e-2) << c.name;
        EXPECT_NEAR(vp.size.width, c.viewport.size.width, 1e-2) << c.name;
        EXPECT_NEAR(vp.size.height, c.viewport.size.height, 1e-2) << c.name;
        EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, 1e-2) << c.name;
        EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, 1e-2) << c.name;
        EXPECT_NEAR(view->getVisibleOrigin().x, c.visibleOrigin.x, 1e-2) << c.name;
        EXPECT_NEAR(view->getVisibleOrigin().y, c.visibleOrigin.y, 1e-2) << c.name;
        AutoreleasePool::getInstance()->clear();
    }
}

// The scale is 1 on both axes, so world y = 1136 - view y - 88: view y 568 gives 480, and 1136
// gives -88. A point in a bar is not clamped to the design area.
TEST(GLViewGeometry, ViewAndWorldCoordinatesConvertBothWays) {
    RefPtr<GLViewHeadless> view = GLViewHeadless::create("g", 640, 1136);
    ASSERT_NE(view.get(), nullptr);
    view->setDesignResolutionSize(640, 960, ResolutionPolicy::SHOW_ALL);  // 88-pixel bars
    struct Case {
        Vec2 viewPoint, world;
    } cases[] = {
        {{0, 1136}, {0, -88}},      // bottom-left pixel corner, under the design area
        {{0, 1048}, {0, 0}},        // the design origin
        {{320, 568}, {320, 480}},   // centre
        {{640, 88}, {640, 960}},    // top-right of the design area
    };
    for (const Case& c : cases) {
        Vec2 w = view->convertViewToWorld(c.viewPoint);
        EXPECT_NEAR(w.x, c.world.x, 1e-3);
        EXPECT_NEAR(w.y, c.world.y, 1e-3);
        // Goes back from the computed w, not the table's value, so the two conversions are checked
        // as inverses.
        Vec2 back = view->convertWorldToView(w);
        EXPECT_NEAR(back.x, c.viewPoint.x, 1e-3);
        EXPECT_NEAR(back.y, c.viewPoint.y, 1e-3);
    }
    AutoreleasePool::getInstance()->clear();
}

TEST(GLViewGeometry, CreateUsesTheFactoryTheHostInstalled) {
    log::startCapture();
    EXPECT_EQ(GLView::create("rigGL"), nullptr) << "the host chooses the view";
    EXPECT_TRUE(log::capturedContains("no view factory"));
    log::stopCapture();
    std::string asked;
    // The factory is set for the whole class, and this one refers to the local asked, so it is
    // taken out again at the end.
    GLView::setFactory([&](const std::string& name) -> GLView* {
        asked = name;
        return GLViewHeadless::create(name, 32, 48);
    });
    GLView* made = GLView::create("rigGL");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(asked, "rigGL");
    EXPECT_EQ(made->getFrameSize(), Size(32, 48));
    GLView::setFactory(nullptr);
    AutoreleasePool::getInstance()->clear();
}

// Adds a white texture to the shared GL fixture: a quad drawn with it shows just the colour it is
// given, so pixels can be compared with that colour. The frame is 64 x 64 pixels.
class GLViewTest : public enginetest::GLTest {
protected:
    // Calls render() itself, so commands queued before it, such as a scissor push, run here too.
    void fillScreen(const Color4B& c) {
        drawQuad(white, Rect(0, 0, 64, 64), c);
        renderer->render();
    }
    void SetUp() override {
        // The base goes first: a texture can be made only once there is a GL context.
        GLTest::SetUp();
        white = solidTexture(2, 2, Color4B::WHITE);
    }
    RefPtr<Texture2D> white;
};

TEST_F(GLViewTest, ScissorLimitsDrawingToTheBoxInPoints) {
    // Design 32 x 32 on a 64 x 64 frame: one point is two pixels.
    view->setDesignResolutionSize(32, 32, ResolutionPolicy::SHOW_ALL);
    clearScreen();
    // Queued, not called at once: called directly, both scissor changes would be over before
    // render() draws the quad.
    renderer->addCustomCommand([&] {
        view->setScissorInPoints(4, 8, 10, 6);
        view->setScissorEnabled(true);
    });
    drawQuad(white, Rect(0, 0, 32, 32), Color4B(255, 0, 0, 255));
    renderer->addCustomCommand([&] { view->setScissorEnabled(false); });
    renderer->render();
    EXPECT_FALSE(view->isScissorEnabled());
    // Turning the scissor off keeps its box, still in points.
    EXPECT_EQ(view->getScissorRect(), Rect(4, 8, 10, 6));
    EXPECT_TRUE(colorNear(screenPixel(8, 16), Color4B(255, 0, 0, 255)));   // box corner (4, 8) in pixels
    EXPECT_TRUE(colorNear(screenPixel(27, 27), Color4B(255, 0, 0, 255)));  // last pixel inside
    // In pixels the box covers x 8 to 27 and y 16 to 27, so these three lie one pixel beyond its
    // left, right and top edges.
    EXPECT_TRUE(colorNear(screenPixel(7, 16), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(screenPixel(28, 27), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(screenPixel(8, 28), Color4B(0, 0, 0, 255)));
}

// The outer box spans 10 to 40, so an inner box from 20 to 50 is cut to 20 to 40, a side of 20.
// Boxes that do not meet give a zero box that still limits drawing, so nothing is drawn, rather
// than everything.
TEST_F(GLViewTest, PushedScissorIsCutToTheOuterBoxAndEmptyWhenTheyDoNotMeet) {
    struct Case {
        const char* name;
        Rect inner;
        Rect expectedBox;
        Vec2 inside;  // a pixel that must be drawn (negative: none)
    } cases[] = {
        {"overlap", {20, 20, 30, 30}, {20, 20, 20, 20}, {25, 25}},
        {"inside", {12, 12, 4, 4}, {12, 12, 4, 4}, {13, 13}},
        {"apart", {50, 50, 10, 10}, {0, 0, 0, 0}, {-1, -1}},
    };
    for (const Case& c : cases) {
        clearScreen();
        Rect box;
        // box and c are captured by reference and used when the command runs, inside the render()
        // of fillScreen().
        renderer->addCustomCommand([&] {
            view->pushScissor(Rect(10, 10, 30, 30));  // the outer box
            view->pushScissor(c.inner);
            box = view->getScissorRect();
        });
        fillScreen(Color4B(0, 255, 0, 255));
        // These pops run in the second render(), so the pushed boxes stay in force from one
        // render() to the next. The first pop must bring back the outer box whole; the second
        // leaves the scissor off.
        renderer->addCustomCommand([&] {
            view->popScissor();
            EXPECT_EQ(view->getScissorRect(), Rect(10, 10, 30, 30)) << c.name;
            view->popScissor();
        });
        renderer->render();
        EXPECT_EQ(box, c.expectedBox) << c.name;
        EXPECT_FALSE(view->isScissorEnabled());
        if (c.inside.x >= 0) {
            EXPECT_TRUE(colorNear(screenPixel(int(c.inside.x), int(c.inside.y)), Color4B(0, 255, 0, 255))) << c.name;
        }
        // Inside the outer box but outside the inner one: never drawn.
        EXPECT_TRUE(colorNear(screenPixel(11, 38), Color4B(0, 0, 0, 255))) << c.name;
        EXPECT_TRUE(colorNear(screenPixel(5, 5), Color4B(0, 0, 0, 255))) << c.name;
    }
}

// The same size of box covers different pixels in each place: 4 points are 8 pixels on the screen
// but 4 in the target, whose projection puts 16 points on 16 pixels. Each push is popped while its
// own target is current.
TEST_F(GLViewTest, ScissorInsideARenderTargetMapsToItsPixelsAndTheOuterOneComesBack) {
    view->setDesignResolutionSize(32, 32, ResolutionPolicy::SHOW_ALL);  // screen: 2 pixels a point
    RefPtr<Texture2D> targetTex = Texture2D::create();
    // No data is given, so the pixels are undefined until the clear below, which GL would limit to
    // a scissor box left on.
    ASSERT_TRUE(targetTex->initWithData(nullptr, 0, Texture2D::PixelFormat::RGBA8888, 16, 16, Size(16, 16), true));
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetTex->getName(), 0);
    RenderTarget target;
    target.framebuffer = fbo;
    target.viewportWidth = target.viewportHeight = 16;
    target.projection = Mat4::orthographic(0, 16, 0, 16, -1, 1);

    clearScreen();
    renderer->addCustomCommand([&] { view->pushScissor(Rect(0, 0, 4, 4)); });  // screen pixels 0..7
    renderer->pushRenderTarget(target);
    renderer->addClear(GL_COLOR_BUFFER_BIT, Color4F(0, 0, 0, 0));  // whole target: the screen's box is off here
    renderer->addCustomCommand([&] { view->pushScissor(Rect(2, 2, 4, 4)); });  // target pixels 2..5
    drawQuad(white, Rect(0, 0, 16, 16), Color4B(0, 0, 255, 255));
    renderer->addCustomCommand([&] { view->popScissor(); });
    renderer->popRenderTarget();
    drawQuad(white, Rect(0, 0, 32, 32), Color4B(255, 0, 0, 255));  // clipped by the screen's box again
    renderer->addCustomCommand([&] { view->popScissor(); });
    renderer->render();

    // The target is bound again to be read after rendering. This bypasses the renderer, hence
    // invalidateStateCache() below, so that it does not rely on a stale binding.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    uint8_t px[16 * 16 * 4];
    glReadPixels(0, 0, 16, 16, GL_RGBA, GL_UNSIGNED_BYTE, px);
    renderer->invalidateStateCache();
    // Four bytes a pixel, bottom row first: (2, 2) begins at byte (2*16+2)*4 = 136.
    auto at = [&](int x, int y) { return Color4B(px[(y * 16 + x) * 4], px[(y * 16 + x) * 4 + 1], px[(y * 16 + x) * 4 + 2], px[(y * 16 + x) * 4 + 3]); };
    EXPECT_TRUE(colorNear(at(2, 2), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorNear(at(5, 5), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorNear(at(6, 6), Color4B(0, 0, 0, 0)));
    EXPECT_TRUE(colorNear(at(1, 1), Color4B(0, 0, 0, 0)));
    EXPECT_TRUE(colorNear(screenPixel(7, 7), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(screenPixel(8, 8), Color4B(0, 0, 0, 255)));
    glDeleteFramebuffers(1, &fbo);
}

// The quad spans world y 48 to 64, the top of the frame. GL reads rows from the bottom, so they
// must be turned over for row 0 to be red and row 63 blue.
TEST_F(GLViewTest, ScreenshotHasTheFrameSizeWithRowsTopFirst) {
    clearScreen(Color4F(0, 0, 1, 1));
    drawQuad(white, Rect(0, 48, 64, 16), Color4B(255, 0, 0, 255));  // the top quarter is red
    renderer->render();
    RefPtr<Image> shot = captureScreen(view);
    ASSERT_NE(shot.get(), nullptr);
    EXPECT_EQ(shot->getWidth(), 64);
    EXPECT_EQ(shot->getHeight(), 64);
    EXPECT_EQ(shot->getPixel(10, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(shot->getPixel(10, 63), Color4B(0, 0, 255, 255));
    EXPECT_TRUE(shot->saveToFile("shot.png", false));
    RefPtr<Image> back = Image::create();
    ASSERT_TRUE(back->initWithImageFile(temp.file("shot.png")));
    EXPECT_EQ(back->getPixel(10, 0), Color4B(255, 0, 0, 255));
}

TEST_F(GLViewTest, TouchesReachTheDispatcherInWorldCoordinatesOneAtATimeWithoutMultiTouch) {
    // Touches go to the view's sink: the director, once it draws on the view.
    Director::getInstance()->setOpenGLView(view.get());
    view->setDesignResolutionSize(32, 32, ResolutionPolicy::SHOW_ALL);  // 2 pixels a point
    std::vector<std::string> got;
    auto* listener = EventListenerTouchOneByOne::create();
    auto note = [&](const char* what, Touch* t) {
        got.push_back(std::string(what) + " " + std::to_string(t->getId()) + " " +
                      std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y)));
    };
    listener->onTouchBegan = [&](Touch* t, Event*) { note("began", t); return true; };
    listener->onTouchMoved = [&](Touch* t, Event*) { note("moved", t); };
    listener->onTouchEnded = [&](Touch* t, Event*) { note("ended", t); };
    listener->onTouchCancelled = [&](Touch* t, Event*) { note("cancelled", t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);

    // View pixels count from the top and two make a point: (0, 64) is world (0, (64-64)/2) = (0,
    // 0), and (32, 32) is (16, 16).
    intptr_t ids[2] = {7, 8};
    float xs[2] = {0, 32}, ys[2] = {64, 32};
    view->setMultipleTouchEnabled(false);
    EXPECT_FALSE(view->isMultipleTouchEnabled());
    view->handleTouchesBegin(2, ids, xs, ys);  // only 7 is taken
    view->handleTouchesMove(2, ids, xs, ys);
    view->handleTouchesEnd(1, &ids[1], &xs[1], &ys[1]);  // 8 never began: nothing
    view->handleTouchesEnd(1, ids, xs, ys);
    EXPECT_EQ(got, (std::vector<std::string>{"began 7 0,0", "moved 7 0,0", "ended 7 0,0"}));

    got.clear();
    view->setMultipleTouchEnabled(true);
    view->handleTouchesBegin(2, ids, xs, ys);
    view->handleTouchesCancel(2, ids, xs, ys);
    EXPECT_EQ(got, (std::vector<std::string>{"began 7 0,0", "began 8 16,16", "cancelled 7 0,0", "cancelled 8 16,16"}));
    Director::getInstance()->getEventDispatcher()->removeAllEventListeners();

    // A view the director lets go of keeps its touches to itself.
    Director::getInstance()->setOpenGLView(nullptr);
    EXPECT_EQ(view->getSink(), nullptr);
    got.clear();
    view->handleTouchesBegin(1, ids, xs, ys);
    EXPECT_TRUE(got.empty());
}
