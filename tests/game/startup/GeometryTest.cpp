/*
 * Checks how a launch delegate turns the view's frame size into the shared geometry globals, and
 * how design points and sizes are converted with them. A geometry case gives the director a view
 * that knows only its frame size, runs _initialRigResolution() on a delegate and compares the
 * globals with the expected numbers. The globals, the director and the log capture outlive a test,
 * so SetUp and TearDown both put them back.
 */
#include <gtest/gtest.h>

#include "GameApplication.h"
#include "StartupFixture.h"
#include "engine/2d/Director.h"
#include "engine/platform/GLView.h"

using namespace rigFramework;

namespace {

// The game's design size, with the HD switch and the platform a test asks for.
class TestDelegate : public LaunchDelegate {
public:
    TestDelegate(bool hd, Platform platform) : _hd(hd), _platform(platform) {}
    bool applicationDidFinishLaunching() override { return true; }
    engine::Size initDesignSize() override { return engine::Size(640, 960); }
    bool isEnableHDDisplay() override { return _hd; }
    Platform getTargetPlatform() override { return _platform; }

private:
    bool _hd;
    Platform _platform;
};

// Only a frame size: the geometry needs no GL.
class FrameOnlyView : public engine::GLView {
public:
    // The new view belongs to the autorelease pool, so whoever needs it longer must hold a
    // reference of their own, as the fixture's RefPtr does.
    static FrameOnlyView* create(float width, float height) {
        auto* v = new FrameOnlyView();
        v->initView("rigGL", width, height);
        v->autorelease();
        return v;
    }
    bool isOpenGLReady() const override { return false; }
    bool makeCurrent() override { return false; }
    void swapBuffers() override {}
    void end() override {}
};

class GeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = engine::Director::getInstance();
        director->reset();
        engine::log::setEcho(false);
        // Capture must be on before a case runs, because the cases with a zero frame look for
        // their message in the captured log.
        engine::log::startCapture();
        resetRigGeometry();
    }
    void TearDown() override {
        // The references of the director and the test are dropped first, so that clearing the pool
        // afterwards can free the view within this test.
        director->setOpenGLView(nullptr);
        view = nullptr;
        director->reset();
        engine::AutoreleasePool::getInstance()->clear();
        engine::log::stopCapture();
        engine::log::clearCaptured();
        engine::log::setEcho(true);
        resetRigGeometry();
    }
    void useFrame(float w, float h) {
        view = FrameOnlyView::create(w, h);
        director->setOpenGLView(view.get());
    }
    engine::Director* director = nullptr;
    engine::RefPtr<FrameOnlyView> view;
};

// For type 0, scale is the smaller of the two frame-to-design ratios and bacScale the larger. A
// 1080 x 1920 frame gives 1080 / 640 = 1.6875 and 1920 / 960 = 2. The visible height is then 1920
// / 1.6875 = 1137.78, and the offset is half of what exceeds 960, 88.89.
struct GeometryCase {
    const char* what;
    float frameW, frameH;
    bool hd;                 // an HD tablet delegate instead of the game's
    int typeBefore;
    int type;
    float scale, bacScale;
    float screenW, screenH;  // after the HD halving
    float offsetX, offsetY;
    // Equal to screenW x screenH for type 0 and twice that for type 1: 1440 x 1920 against 720 x
    // 960 in the HD tablet row.
    float designResW, designResH;  // what the view is given
};

}  // namespace

TEST_F(GeometryTest, FramesGiveScalesVisibleAreaAndOffset) {
    // With type 1 the design counts double, as 1280 x 1920. The 1536 x 2048 HD tablet therefore
    // has scale 2048 / 1920 = 1.06667 and offset (1440 - 1280) / 2 = 80, where the same frame
    // without HD has 40.
    const GeometryCase cases[] = {
        {"tall phone", 1080, 1920, false, 0, 0, 1.6875f, 2.f, 640, 1920 / 1.6875f, 0, 88.8889f, 640, 1920 / 1.6875f},
        {"tablet", 1536, 2048, false, 0, 0, 2.13333f, 2.4f, 720, 960, 40, 0, 720, 960},
        {"design frame", 640, 960, false, 0, 0, 1, 1, 640, 960, 0, 0, 640, 960},
        {"HD off on a big tablet", 2048, 2732, false, 0, 0, 2.84583f, 3.2f, 719.649f, 960, 39.8243f, 0, 719.649f, 960},
        {"HD tablet", 1536, 2048, true, 0, 1, 1.06667f, 1.2f, 720, 960, 80, 0, 1440, 1920},
        {"HD on, small tablet keeps the type", 768, 1024, true, 0, 0, 1.06667f, 1.2f, 720, 960, 40, 0, 720, 960},
        // A frame without size (headless runs, first launches) is computed as the design size.
        {"zero frame", 0, 0, false, 0, 0, 1, 1, 640, 960, 0, 0, 640, 960},
        {"zero width", 0, 960, false, 0, 0, 1, 1, 640, 960, 0, 0, 640, 960},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetRigGeometry();
        RESOLUTION_TYPE = c.typeBefore;
        useFrame(c.frameW, c.frameH);
        // Drops what earlier cases logged; otherwise the message of one zero frame would still be
        // found in the case after it.
        engine::log::clearCaptured();

        TestDelegate(c.hd, engine::Application::Platform::OS_IPAD)._initialRigResolution();
        EXPECT_EQ(RESOLUTION_TYPE, c.type);
        EXPECT_EQ(DESIGN_SIZE, engine::Size(640, 960));
        EXPECT_NEAR(DESIGN_SCALE, c.scale, 1e-4);
        EXPECT_NEAR(BAC_SCALE, c.bacScale, 1e-4);
        EXPECT_NEAR(SCREEN_SIZE.width, c.screenW, 1e-2);
        EXPECT_NEAR(SCREEN_SIZE.height, c.screenH, 1e-2);
        EXPECT_NEAR(DESIGN_OFFSET.width, c.offsetX, 1e-2);
        EXPECT_NEAR(DESIGN_OFFSET.height, c.offsetY, 1e-2);
        // One missing side is enough to count as a frame without size, so 0 x 960 must log the
        // message just as 0 x 0 does.
        const bool zero = c.frameW <= 0 || c.frameH <= 0;
        EXPECT_EQ(engine::log::capturedContains("frame size"), zero);
        if (!zero) {
            EXPECT_NEAR(view->getDesignResolutionSize().width, c.designResW, 1e-2);
            EXPECT_NEAR(view->getDesignResolutionSize().height, c.designResH, 1e-2);
            EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::NO_BORDER);
            // The whole frame shows the whole design resolution with one scale.
            EXPECT_NEAR(director->getVisibleSize().width, c.designResW, 1e-2);
            EXPECT_NEAR(director->getVisibleSize().height, c.designResH, 1e-2);
        }
    }
}

// The type starts at 1, so a 0 afterwards shows that the launch wrote it. The frame is larger than
// the one that gets type 1 on OS_IPAD, which leaves the platform as the deciding difference.
TEST_F(GeometryTest, AnHDFlagOffTheTabletFamilyResetsTheType) {
    RESOLUTION_TYPE = 1;
    useFrame(2048, 2732);
    TestDelegate(true, engine::Application::Platform::OS_ANDROID)._initialRigResolution();
    EXPECT_EQ(RESOLUTION_TYPE, 0);
}

TEST_F(GeometryTest, TheGameDesignsFor640By960WithoutHD) {
    GameApplication game;
    EXPECT_EQ(game.initDesignSize(), engine::Size(640, 960));
    EXPECT_FALSE(game.isEnableHDDisplay());
}

// Type 1 doubles the point but not the offset; the second flag adds the offset once and the first
// adds it twice. For the point (10, 20) and the offset (40, 88), type 1 with the first flag gives
// 20 + 80 = 100 and 40 + 176 = 216.
TEST_F(GeometryTest, DesignPointsAndSizesFollowTheTypeAndFlags) {
    DESIGN_OFFSET = engine::Size(40, 88);
    struct Case {
        int type;
        bool first, second;
        engine::Vec2 expected;
    } cases[] = {
        {0, false, false, {10, 20}}, {0, false, true, {50, 108}}, {0, true, false, {90, 196}},
        {0, true, true, {90, 196}},  // the second flag is ignored when the first is set
        {1, false, false, {20, 40}}, {1, false, true, {60, 128}}, {1, true, true, {100, 216}},
    };
    for (const Case& c : cases) {
        RESOLUTION_TYPE = c.type;
        EXPECT_EQ(CFVec2(10, 20, c.first, c.second), c.expected) << c.type << c.first << c.second;
        EXPECT_EQ(CFVec2(engine::Vec2(10, 20), c.first, c.second), c.expected);
    }
    RESOLUTION_TYPE = 0;
    EXPECT_EQ(CFSize(engine::Size(640, 960)), engine::Size(640, 960));
    RESOLUTION_TYPE = 1;
    EXPECT_EQ(CFSize(engine::Size(640, 960)), engine::Size(1280, 1920));
}
