// The canvas helpers of the canvas logics: whether a held canvas is still shown, and the fade
// that empties a painted canvas.
#include "CanvasFixture.h"
#include "LogicCanvas.h"
#include "engine/actions/ActionInterval.h"

using namespace canvastest;

class LogicCanvasTest : public CanvasFixture {
protected:
    SmearBone* paintedCanvas() {
        SmearBone* canvas = SmearBone::createWithBone(bone("a"), "x.png", "brush.png");
        EXPECT_NE(canvas, nullptr);
        if (canvas) canvas->drawSelf();
        return canvas;
    }
};

TEST_F(LogicCanvasTest, AHeldCanvasIsShownUntilItsBoneReplacesItOrGoes) {
    engine::RefPtr<SmearBone> canvas = paintedCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(LogicCanvas::displayOf(bone("a")), canvas.get());
    EXPECT_EQ(LogicCanvas::displayOf(bone("b")), nullptr) << "a picture, not a canvas";
    EXPECT_EQ(LogicCanvas::displayOf(nullptr), nullptr);
    EXPECT_TRUE(LogicCanvas::isShown(canvas));

    // Another canvas in its place: the held one is kept alive by the count, but not shown.
    engine::RefPtr<SmearBone> next = SmearBone::createWithBone(bone("a"), "y.png", "brush.png");
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(LogicCanvas::isShown(canvas));
    EXPECT_TRUE(LogicCanvas::isShown(next));

    // The armature goes with its bones: the canvas held beyond it reads nothing of them.
    doll->removeFromParent();
    doll = nullptr;
    frame();
    EXPECT_FALSE(LogicCanvas::isShown(next));
    EXPECT_FALSE(LogicCanvas::isShown(nullptr));
}

TEST_F(LogicCanvasTest, TheFadeEndsEmptyOpaqueWhiteAndOutOfTheRunningState) {
    struct Case {
        const char* name;
        std::vector<float> clearsAt;  // seconds after the first clear
    };
    const Case cases[] = {
        {"one clear", {0.f}},
        {"two clears 0.1 s apart", {0.f, 0.1f}},
        {"three clears, the last as the first ends", {0.f, 0.15f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmearBone* canvas = paintedCanvas();
        ASSERT_NE(canvas, nullptr);
        ASSERT_EQ(at(canvas, 32, 32), kRed);
        ASSERT_FALSE(canvas->isRunning()) << "a bone's display";
        float now = 0.f;
        for (float when : c.clearsAt) {
            wait(when - now);
            now = when;
            LogicCanvas::fadeOut(canvas);
            EXPECT_TRUE(LogicCanvas::isFading(canvas));
            EXPECT_TRUE(canvas->isRunning());
        }
        wait(0.15f);
        EXPECT_LT(canvas->getSprite()->getOpacity(), 255) << "fading";
        EXPECT_LT(canvas->getSprite()->getColor().r, 255) << "tinting";
        EXPECT_EQ(at(canvas, 32, 32), kRed) << "the painting stays until the fade ends";
        wait(0.3f);
        EXPECT_FALSE(LogicCanvas::isFading(canvas));
        EXPECT_EQ(canvas->getSprite()->getOpacity(), 255);
        EXPECT_EQ(canvas->getSprite()->getColor(), engine::Color3B::WHITE);
        EXPECT_EQ(at(canvas, 32, 32), kClear);
        EXPECT_FALSE(canvas->isRunning()) << "left as it was found";
        EXPECT_EQ(bone("a")->getDisplayRenderNode(), canvas) << "still the bone's display";
        // Painted again, it shows at once: opaque, white, its image not paused half-way.
        canvas->drawSelf();
        EXPECT_EQ(at(canvas, 32, 32), kRed);
    }
}

TEST_F(LogicCanvasTest, ACanvasRunningAlreadyStaysRunningAndAGoneCanvasIsNoFault) {
    SmearNode* running = SmearNode::create("x.png", "brush.png");
    ASSERT_NE(running, nullptr);
    scene->addChild(running);
    running->drawSelf();
    LogicCanvas::fadeOut(running);
    wait(0.1f);
    LogicCanvas::fadeOut(running);
    wait(0.5f);
    EXPECT_TRUE(running->isRunning());
    EXPECT_EQ(at(running, 32, 32), kClear);
    EXPECT_EQ(running->getSprite()->getOpacity(), 255);

    // The canvas leaves the scene mid-fade and is freed: the fade's end finds nothing to do.
    LogicCanvas::fadeOut(running);
    running->removeFromParent();
    wait(0.5f);
    LogicCanvas::fadeOut(nullptr);
}
