/*
 * Checks what widgets show: which texture is current, how far it is scaled, how text wraps, and
 * which pixels a panel paints or clips. The fixture writes small white pictures of different
 * sizes, so a content size tells which picture is in use, while texture pointers are compared
 * through the texture cache. Widgets either adapt their size to their content or keep a set size
 * and fit the content to it, and several tests switch between the two. The pixel tests need a
 * frame() after a change before they read the screen.
 */
#include <cmath>
#include <limits>

#include "UITestSupport.h"
#include "engine/text/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

using namespace engine;
using enginetest::colorNear;
using engine::ui::Button;
using engine::ui::ImageView;
using engine::ui::Layout;
using engine::ui::LoadingBar;
using engine::ui::Text;

class WidgetLookTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The base set-up leaves scene null when there is no view, and then there is nothing to
        // prepare.
        if (!scene) return;
        picture("normal.png", 20, 10);
        picture("pressed.png", 22, 12);
        picture("disabled.png", 24, 14);
        picture("other.png", 30, 16);
        picture("bar.png", 40, 10);
    }
    void picture(const std::string& name, int w, int h) {
        writePng(name, w, h, std::vector<Color4B>(size_t(w) * h, Color4B(255, 255, 255, 255)));
    }
    // Comparing pointers works because the cache hands back the same texture for a name already
    // loaded.
    static Texture2D* texture(const std::string& name) { return TextureCache::getInstance()->addImage(name); }
};

TEST_F(WidgetLookTest, ButtonShowsThePictureOfItsState) {
    Button* b = Button::create("normal.png", "pressed.png", "disabled.png");
    ASSERT_NE(b, nullptr);
    b->setPosition(100, 100);
    scene->addChild(b);
    EXPECT_EQ(b->getContentSize(), Size(20, 10));  // the normal picture's size
    EXPECT_EQ(b->getCurrentRenderer()->getTexture(), texture("normal.png"));

    down(Vec2(100, 100));
    EXPECT_EQ(b->getCurrentRenderer()->getTexture(), texture("pressed.png"));
    up(Vec2(100, 100));
    EXPECT_EQ(b->getCurrentRenderer()->getTexture(), texture("normal.png"));

    // Disabling and setBright(false) lead to the same picture by separate switches, so each is
    // turned back on before the next step.
    b->setEnabled(false);
    EXPECT_EQ(b->getCurrentRenderer()->getTexture(), texture("disabled.png"));
    b->setEnabled(true);
    b->setBright(false);
    EXPECT_EQ(b->getCurrentRenderer()->getTexture(), texture("disabled.png"));
    b->setBright(true);

    // Empty names: the normal picture stands in; a zoom while pressed.
    b->loadTexturePressed("");
    b->loadTextureDisabled("");
    b->setPressedActionEnabled(true);
    // The zoom is added to the normal scale: 1 + 0.25 = 1.25 while pressed. It applies to the
    // picture's renderer, not to the widget.
    b->setZoomScale(0.25f);
    down(Vec2(100, 100));
    EXPECT_EQ(b->getCurrentRenderer()->getTexture(), texture("normal.png"));
    EXPECT_FLOAT_EQ(b->getCurrentRenderer()->getScaleX(), 1.25f);
    EXPECT_EQ(b->getContentSize(), Size(20, 10));  // the touch box does not grow
    up(Vec2(100, 100));
    EXPECT_FLOAT_EQ(b->getCurrentRenderer()->getScaleX(), 1.f);
    b->setEnabled(false);
    EXPECT_EQ(b->getCurrentRenderer()->getTexture(), texture("normal.png"));
    b->setEnabled(true);

    // Replaced at run time: the size follows while the content adapts, else the picture fits.
    b->loadTextureNormal("other.png");
    EXPECT_EQ(b->getContentSize(), Size(30, 16));
    EXPECT_EQ(b->getNormalFile(), "other.png");
    // Has to come before setContentSize, or the size would go on following the picture. The 30 x
    // 16 picture is then stretched to 60 x 8: 60 / 30 = 2 across and 8 / 16 = 0.5 up.
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize(Size(60, 8));
    EXPECT_EQ(b->getContentSize(), Size(60, 8));
    EXPECT_FLOAT_EQ(b->getCurrentRenderer()->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(b->getCurrentRenderer()->getScaleY(), 0.5f);

    // A missing picture leaves the state without one (and says so).
    log::startCapture();
    b->loadTextureNormal("missing.png");
    log::stopCapture();
    EXPECT_TRUE(log::capturedContains("missing.png"));
    // The current renderer can be null, so code that uses it must check first.
    EXPECT_EQ(b->getCurrentRenderer(), nullptr);

    // The title does not depend on the state pictures: it is created here while the normal state
    // has none.
    b->setTitleText("Go");
    ASSERT_NE(b->getTitleRenderer(), nullptr);
    EXPECT_EQ(b->getTitleRenderer()->getString(), "Go");
    b->setTitleText("Stop");
    // The new text has to reach both the stored title and the renderer that already exists.
    EXPECT_EQ(b->getTitleText(), "Stop");
    EXPECT_EQ(b->getTitleRenderer()->getString(), "Stop");
}

TEST_F(WidgetLookTest, ImageViewAdaptsToItsPictureUnlessSized) {
    ImageView* v = ImageView::create("other.png");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->getContentSize(), Size(30, 16));
    EXPECT_FALSE(v->isTouchEnabled());
    v->ignoreContentAdaptWithSize(false);
    // The 30 x 16 picture fits the box on each axis by itself, without keeping its proportions: 15
    // / 30 = 0.5 and 32 / 16 = 2.
    v->setContentSize(Size(15, 32));
    EXPECT_FLOAT_EQ(v->getRenderer()->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(v->getRenderer()->getScaleY(), 2.f);
    v->loadTexture("normal.png");
    // With a fixed size a new picture changes the renderer but not the widget's size.
    EXPECT_EQ(v->getContentSize(), Size(15, 32));
    EXPECT_EQ(v->getRenderer()->getTexture(), texture("normal.png"));
}

TEST_F(WidgetLookTest, LoadingBarPercentIsClampedAndShowsThatPart) {
    struct Case {
        // What is passed to setPercent and what getPercent must return. NaN compares false with
        // every number, so an ordinary range check would not catch it; it has to end up as 0.
        float asked, kept;
    } cases[] = {{42.5f, 42.5f}, {-5.f, 0.f}, {150.f, 100.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f},
                 {std::numeric_limits<float>::infinity(), 100.f}, {25.f, 25.f}};
    LoadingBar* bar = LoadingBar::create("bar.png");
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        bar->setPercent(c.asked);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.kept) << c.asked;
    }
    // Relies on the last case leaving the bar at 25 percent: 0.25 * 40 = 10 pixels of the picture.
    // A case added after it would change this rectangle.
    EXPECT_EQ(bar->getRenderer()->getTextureRect(), Rect(0, 0, 10, 10));
    bar->setDirection(LoadingBar::Direction::RIGHT);
    // From the right the same 10 pixels are the picture's far end, starting at 40 - 10 = 30.
    EXPECT_EQ(bar->getRenderer()->getTextureRect(), Rect(30, 0, 10, 10));
    bar->setPercent(0);
    // At zero the renderer is hidden instead of being given an empty rectangle.
    EXPECT_FALSE(bar->getRenderer()->isVisible());
}

TEST_F(WidgetLookTest, TextFollowsItsStringOrWrapsInAFixedSize) {
    Text* t = Text::create("one two three four five six", "", 20);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->getVirtualRenderer(), nullptr);
    const Size natural = t->getContentSize();
    // Makes sure that the width of 70 set below is too narrow for one line, so the wrapping check
    // means something.
    EXPECT_GT(natural.width, 100.f);
    EXPECT_EQ(t->getVirtualRenderer()->getStringNumLines(), 1);

    t->ignoreContentAdaptWithSize(false);
    t->setContentSize(Size(70, 200));
    EXPECT_EQ(t->getContentSize(), Size(70, 200));
    EXPECT_GT(t->getVirtualRenderer()->getStringNumLines(), 1);

    t->ignoreContentAdaptWithSize(true);
    // Going back to adapting must drop the wrap width too, which gives exactly the first size and
    // a single line again.
    EXPECT_EQ(t->getContentSize(), natural);
    EXPECT_EQ(t->getVirtualRenderer()->getStringNumLines(), 1);

    t->setString("");
    EXPECT_LT(t->getContentSize().width, 1.f);
    t->setString("\xE4\xB9\x90\xE9\x98\x9F");  // two CJK characters
    // The length counts characters: these 6 bytes are 2.
    EXPECT_EQ(t->getStringLength(), 2u);
    t->setTextColor(Color4B(10, 20, 30, 255));
    EXPECT_EQ(t->getVirtualRenderer()->getTextColor(), Color4B(10, 20, 30, 255));
}

// Global z never takes a clipping panel's children out of its box, nor the panel's content away
// from its clipping.
TEST_F(WidgetLookTest, AClippingPanelKeepsGlobalZInsideItsBox) {
    const Color4B green(0, 255, 0, 255), blue(0, 0, 255, 255), black(0, 0, 0, 255);
    Layout* panel = Layout::create();
    panel->setPosition(10, 10);
    panel->setContentSize(Size(20, 20));
    panel->setClippingEnabled(true);
    panel->addChild(LayerColor::create(green, 60, 60));
    // The panel covers 10 to 30 on both axes. The green child would reach to 70 if it were not
    // clipped, and its z of 3 must count only against other content of the panel.
    panel->getChildren().back()->setGlobalZOrder(3);
    scene->addChild(panel);
    scene->addChild(LayerColor::create(blue, 64, 14));  // over the panel's bottom, later in the tree
    frame();
    EXPECT_TRUE(colorNear(pixel(15, 25), green));
    EXPECT_TRUE(colorNear(pixel(45, 45), black));  // clipped although raised
    EXPECT_TRUE(colorNear(pixel(15, 5), blue));
    // Height 12 lies where the panel (from 10) and the blue layer (up to 14) overlap. Blue comes
    // later in the tree and the panel itself is still at global z 0, so blue wins.
    EXPECT_TRUE(colorNear(pixel(15, 12), blue));   // raised only inside the panel
    panel->setGlobalZOrder(1);                      // the whole panel over the blue
    frame();
    // The same overlap turns green because the panel's own z now lifts its content as a unit. The
    // pixel at (15, 5) lies below the panel and stays blue.
    EXPECT_TRUE(colorNear(pixel(15, 12), green));
    EXPECT_TRUE(colorNear(pixel(45, 45), black));
    EXPECT_TRUE(colorNear(pixel(15, 5), blue));
}

TEST_F(WidgetLookTest, PanelDrawsItsColourAndClipsItsChildren) {
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), black(0, 0, 0, 255);
    for (bool clipping : {false, true}) {
        Layout* panel = Layout::create();
        panel->setPosition(10, 10);
        panel->setContentSize(Size(20, 20));
        panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        panel->setBackGroundColor(Color3B(255, 0, 0));
        panel->setClippingEnabled(clipping);
        // A child over the panel's upper half and far beyond it.
        panel->addChild(LayerColor::create(green, 60, 60), 0);
        // In screen terms the child spans 10 to 70 across and 20 to 80 up, so the panel's lower
        // half stays red.
        panel->getChildren().back()->setPosition(0, 10);
        scene->addChild(panel);
        frame();
        EXPECT_TRUE(colorNear(pixel(15, 15), red)) << clipping;
        EXPECT_TRUE(colorNear(pixel(15, 25), green)) << clipping;
        // This point is inside the child but outside the panel, so it is the one that tells
        // clipping from no clipping.
        EXPECT_TRUE(colorNear(pixel(45, 45), clipping ? black : green)) << clipping;
        EXPECT_TRUE(colorNear(pixel(5, 5), black)) << clipping;
        // Otherwise the unclipped child of the first round would still be drawn in the second and
        // keep (45, 45) green.
        panel->removeFromParent();
    }
}
