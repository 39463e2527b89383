/*
 * Checks the HUD's photo from capture to reward: the pixels taken, the frame that shows them, and
 * what a save or share leads to. showPhotoFrame() takes the capture and opens the frame, and a tap
 * outside its buttons, a save or a share reward closes it. A share result only posts a step, so
 * nothing is paid until EngineThread::drain() runs it. The reward then waits in a popup until it
 * is collected or its screen goes. GameData's shareEnabled flag decides whether a share pays at
 * all.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "HudFixture.h"
#include "IRCManager.h"
#include "engine/2d/RenderTexture.h"
#include "engine/effects/NodeGrid.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/Text.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;
using Phase = engine::ui::Widget::TouchEventType;

namespace {

// Each channel, alpha included, may differ by up to 11: 100 matches 111 but not 112. This leaves
// room for rounding and blending in the rendered picture.
bool near(const Color4B& a, const Color4B& b) {
    return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12 && std::abs(a.a - b.a) < 12;
}

class HudPhotoTest : public HudFixture {
protected:
    // The held photo's pixels, rows from the top.
    engine::RefPtr<engine::Image> photoPixels(HudPhoto* photo) {
        // Null once a save has released the capture, so the pixels have to be read before that.
        engine::RenderTexture* capture = photo->getCaptureTexture();
        if (capture == nullptr) return nullptr;
        // newImage() returns a reference the caller owns. adoptRef takes it over without adding
        // another, which would otherwise leak the image.
        return engine::RefPtr<engine::Image>(capture->newImage(), engine::adoptRef);
    }
    // The watermark's middle in a photo of w x h (rows from the top): its bottom-right corner sits
    // 16 in from the right edge and a tenth of the height up.
    Vec2 markPoint(int w, int h) { return Vec2(w - 16 - 20, h - 1 - int(h * 0.1f + 10)); }
    engine::Node* findNamed(engine::Node* root, const std::string& name) { return root->seekByName(name); }
};

TEST_F(HudPhotoTest, ThePhotoHasTheMountsProportionsTheWatermarkInItsCornerAndNoHud) {
    struct Case {
        int mountW, mountH;
        int photoW, photoH;
    };
    // The photo is always 640 wide here and its height follows the mount, rounded down: 640 * 580
    // / 440 = 843.6 gives 843.
    for (const Case& c : {Case{300, 300, 640, 640}, Case{440, 580, 640, 843}, Case{600, 300, 640, 320}}) {
        SCOPED_TRACE(std::to_string(c.mountW) + "x" + std::to_string(c.mountH));
        setMount(c.mountW, c.mountH);
        // The mount changes size from round to round, so cached textures are dropped to keep an
        // earlier round's picture from being used again.
        engine::TextureCache::getInstance()->removeAllTextures();
        UIButtonLayer* hud = makeHud(true);
        hud->showPhotoFrame();
        HudPhoto* photo = hud->getPhoto();
        ASSERT_NE(photo->getCaptureTexture(), nullptr);
        EXPECT_EQ(photo->getCaptureTexture()->getPixelsWide(), c.photoW);
        EXPECT_EQ(photo->getCaptureTexture()->getPixelsHigh(), c.photoH);
        auto image = photoPixels(photo);
        ASSERT_TRUE(image);
        EXPECT_TRUE(near(image->getPixel(c.photoW / 2, c.photoH / 2), kContent)) << "the content, not the HUD's mark";
        EXPECT_TRUE(near(image->getPixel(10, 10), kBackground));
        // For the 640 x 843 photo this is x = 640 - 36 = 604 and y = 842 - int(84.3 + 10) = 748.
        const Vec2 mark = markPoint(c.photoW, c.photoH);
        EXPECT_TRUE(near(image->getPixel(int(mark.x), int(mark.y)), kMark)) << "the watermark in the corner";
        EXPECT_EQ(findNamed(module, "photo_watermark"), nullptr) << "never left in the scene";
        frame();
        EXPECT_TRUE(hud->isVisible());
        // The photo fills the mount: flipped, scaled by mount / photo.
        auto* photoSprite = dynamic_cast<engine::Sprite*>(findNamed(frameLayer(hud), "photo"));
        ASSERT_NE(photoSprite, nullptr);
        // The rows of a render texture run from the bottom up, so without the flip the photo would
        // stand on its head.
        EXPECT_TRUE(photoSprite->isFlippedY());
        // For the 440 wide mount the scale is 440 / 640 = 0.6875.
        EXPECT_NEAR(photoSprite->getScaleX() * c.photoW, c.mountW, 1.5f);
        hud->removeFromParent();
    }
}

TEST_F(HudPhotoTest, WithoutCaptureLayersTheHudsParentIsPhotographedWithoutTheHud) {
    CommonUILayer* hud = makeTwin("res/btn_ui.csb", /*captureLayers=*/false);
    auto* behind = engine::Sprite::create("content.png");  // something on the HUD's parent
    // Set well away from the middle, where the HUD's own mark lies. One pixel can then prove the
    // HUD absent and another prove its neighbours present.
    behind->setPosition(Vec2(100, 480));
    module->addToUILayer(behind, 0);
    hud->showPhotoFrame();
    HudPhoto* photo = hud->getPhoto();
    auto image = photoPixels(photo);
    ASSERT_TRUE(image);
    const int w = image->getWidth(), h = image->getHeight();
    // Alpha 0 means nothing at all was drawn here: with the HUD hidden, the parent has no
    // background of its own at this point.
    EXPECT_EQ(image->getPixel(w / 2, h / 2).a, 0) << "the HUD's mark is left out";
    EXPECT_TRUE(near(image->getPixel(100, h / 2), kContent)) << "what lies beside it is in";
    const Vec2 mark = markPoint(w, h);
    EXPECT_TRUE(near(image->getPixel(int(mark.x), int(mark.y)), kMark));
    EXPECT_TRUE(hud->isVisible()) << "shown again after the photo";
    EXPECT_EQ(findNamed(module, "photo_watermark"), nullptr);
}

TEST_F(HudPhotoTest, TheFrameTreeAndATapOutsideItsButtonsTurnsThePageAndCloses) {
    UIButtonLayer* hud = makeHud(true);
    // Shown first, so that the test can see the frame hide it and the closing bring it back.
    hud->getPhotosButton()->setVisible(true);
    hud->showPhotoFrame();
    EXPECT_FALSE(hud->getPhotosButton()->isVisible());
    engine::Node* frameNode = frameLayer(hud);
    ASSERT_NE(frameNode, nullptr);
    EXPECT_EQ(frameNode->getLocalZOrder(), 110);
    HudPhoto* photo = hud->getPhoto();
    engine::NodeGrid* grid = photo->getGridNode();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getParent(), frameNode);
    EXPECT_EQ(grid->getLocalZOrder(), 110);
    engine::Node* bg = grid->getChildByName(HudPhoto::kFrameBgName);
    ASSERT_NE(bg, nullptr);
    // The grid's effect works on its target, so the page turn takes the background along with the
    // mount, photo and buttons that are its children.
    EXPECT_EQ(grid->getTarget(), bg);
    EXPECT_EQ(bg->getPosition(), Vec2(320, 530));
    engine::Node* saveButton = bg->getChildByName(HudPhoto::kSaveButton);
    engine::Node* shareButton = bg->getChildByName(HudPhoto::kShareButton);
    ASSERT_TRUE(saveButton && shareButton);
    EXPECT_EQ(saveButton->getLocalZOrder(), 110);
    // Both buttons sit 80 to either side of x 280, the mount's centre line: save at 360, share at
    // 200.
    EXPECT_EQ(saveButton->getPosition(), Vec2(280 + 80, 85));
    EXPECT_EQ(shareButton->getPosition(), Vec2(280 - 80, 85));
    EXPECT_NE(shareButton->getChildByName("share_hint"), nullptr) << "the share still pays";
    engine::Node* photoSprite = findNamed(bg, "photo");
    ASSERT_NE(photoSprite, nullptr);
    EXPECT_EQ(photoSprite->getParent()->getLocalZOrder(), 100) << "the mount";
    EXPECT_EQ(photoSprite->getParent()->getPosition(), Vec2(280, 460));

    // A tap on the share button is the button's: the frame stays.
    tap(shareButton->convertToWorldSpaceAR(Vec2::ZERO));
    frame();
    EXPECT_NE(frameLayer(hud), nullptr);
    // Drops the sounds of the share tap, so the next check hears only the closing tap.
    played();
    tap(Vec2(20, 20));
    EXPECT_EQ(played(), std::vector<std::string>{"sounds/ui/bt_common.mp3"});
    EXPECT_TRUE(locked());
    // The turn is still running after 0.3 s and over by 0.7 s. Input stays locked in between, so a
    // second tap can't reach a frame that is already closing.
    seconds(0.3);
    EXPECT_NE(frameLayer(hud), nullptr) << "turning";
    seconds(0.4);
    EXPECT_EQ(frameLayer(hud), nullptr);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(hud->getPhotosButton()->isVisible());
}

TEST_F(HudPhotoTest, WithPreviewOffTheFrameOpensAndClosesWithoutAPhotosButton) {
    UIButtonLayer* hud = makeHud(false);
    EXPECT_EQ(hud->getPhotosButton(), nullptr);
    // Set before the frame opens, because the hint is expected to be missing from the moment the
    // share button appears.
    GameData::getInstance()->shareEnabled = false;
    hud->showPhotoFrame();
    ASSERT_NE(frameLayer(hud), nullptr);
    EXPECT_EQ(hud->getPhoto()->getShareButton()->getChildByName("share_hint"), nullptr) << "no hint while a share pays nothing";
    tap(Vec2(20, 20));
    seconds(0.7);
    EXPECT_EQ(frameLayer(hud), nullptr);
    EXPECT_FALSE(locked());
    EXPECT_EQ(hud->getPhotosButton(), nullptr);
    hud->showPhotoFrame();  // and again: a new photo each time
    EXPECT_NE(frameLayer(hud), nullptr);
}

// A failed save closes the frame like any other; the only difference checked is that no
// "photo_saved" node appears in the scene.
TEST_F(HudPhotoTest, ARefusedSaveWritesNothingAndStillClosesTheFrame) {
    UIButtonLayer* hud = makeHud(true);
    hud->showPhotoFrame();
    played();
    hud->onButtonClick(hud->getPhoto()->getSaveButton(), Phase::ENDED);
    EXPECT_EQ(played(), std::vector<std::string>{"sounds/ui/bt_common.mp3"});
    EXPECT_EQ(hud->getPhoto()->getCaptureTexture(), nullptr) << "released by the save";
    seconds(0.7);  // no Java side: the album answers no
    EXPECT_EQ(frameLayer(hud), nullptr);
    EXPECT_EQ(scene->getChildByName("photo_saved"), nullptr);
    EXPECT_FALSE(locked());
}

// Follows one paying share to its end, then the 30 s in which further shares earn nothing.
TEST_F(HudPhotoTest, TwoShareResultsPayOnceAndNothingWithinThirtySeconds) {
    UIButtonLayer* hud = makeHud(true);
    const int before = balance();
    hud->showPhotoFrame();
    hud->onButtonClick(hud->getPhoto()->getShareButton(), Phase::ENDED);
    ASSERT_TRUE(QVSocialNetwork::getInstance()->shareResultCallback) << "the share pays";
    // Both results arrive before any step has run, so the layer must drop the second by itself
    // when the steps are drained.
    shareResult(0);
    shareResult(5);  // any code pays, but only one of two results
    engine::EngineThread::drain();
    EXPECT_FALSE(GameData::getInstance()->shareEnabled);
    EXPECT_FALSE(QVSocialNetwork::getInstance()->shareResultCallback);
    EXPECT_EQ(frameLayer(hud), nullptr) << "the reward closes the frame";
    int popups = 0;
    // Adds the comparison's true as 1, which makes this a count of the popups. Looking up the name
    // alone would not reveal a second one.
    for (engine::Node* child : module->getUILayer()->getChildren()) popups += child->getName() == "share_gift";
    ASSERT_EQ(popups, 1);
    engine::Node* popup = module->getUILayer()->getChildByName("share_gift");
    // The largest int, so no sibling in the UI layer can be given a higher order than the popup.
    EXPECT_EQ(popup->getLocalZOrder(), 2147483647);
    auto* quantity = dynamic_cast<engine::ui::Text*>(findNamed(popup, "quantity"));
    ASSERT_NE(quantity, nullptr);
    EXPECT_EQ(quantity->getString(), "+1000");
    auto* get = findNamed(popup, "btn_get");
    tap(get->convertToWorldSpaceAR(Vec2::ZERO));
    // The second tap lands while the popup is still playing its closing animation, and must not
    // pay again.
    tap(get->convertToWorldSpaceAR(Vec2::ZERO));
    seconds(0.5);
    EXPECT_EQ(module->getUILayer()->getChildByName("share_gift"), nullptr) << "gone after gift_click";
    EXPECT_EQ(balance(), before + 1000) << "no counter here: paid to the balance, once";

    // Within 30 s a share still goes out but earns nothing.
    hud->showPhotoFrame();
    EXPECT_EQ(hud->getPhoto()->getShareButton()->getChildByName("share_hint"), nullptr);
    hud->onButtonClick(hud->getPhoto()->getShareButton(), Phase::ENDED);
    // An empty callback is how a share that earns nothing shows itself: no result is waited for.
    EXPECT_FALSE(QVSocialNetwork::getInstance()->shareResultCallback);
    // Half a second was stepped after the reward, so this reaches about 29.5 s and the 1.5 s below
    // carries it past 30.
    director->step(29.f);
    EXPECT_FALSE(GameData::getInstance()->shareEnabled);
    director->step(1.5f);
    EXPECT_TRUE(GameData::getInstance()->shareEnabled);
    hud->onButtonClick(hud->getPhoto()->getShareButton(), Phase::ENDED);
    EXPECT_TRUE(QVSocialNetwork::getInstance()->shareResultCallback) << "and after 30 s it pays again";
}

// The posted step can outlive the layer that asked for it. Both ways of leaving are tried:
// destroyed, and alive but no longer on stage.
TEST_F(HudPhotoTest, AResultWhoseLayerHasGoneBeforeItsStepIsIgnored) {
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "off stage");
        UIButtonLayer* hud = makeHud(true);
        hud->showPhotoFrame();
        hud->onButtonClick(hud->getPhoto()->getShareButton(), Phase::ENDED);
        // A copy, so the result can be delivered by hand, as the network would.
        auto callback = QVSocialNetwork::getInstance()->shareResultCallback;
        ASSERT_TRUE(callback);
        callback(0);  // the step is posted
        // In the "off stage" round this reference keeps the layer alive after its removal; in the
        // other it is null and the layer may go.
        engine::RefPtr<UIButtonLayer> keep(destroyed ? nullptr : hud);
        hud->removeFromParent();
        // Releases what the pool still holds, so that the "destroyed" layer is really gone before
        // its step runs.
        engine::AutoreleasePool::getInstance()->clear();
        EXPECT_FALSE(QVSocialNetwork::getInstance()->shareResultCallback) << "emptied as the layer left";
        engine::EngineThread::drain();
        EXPECT_TRUE(GameData::getInstance()->shareEnabled) << "nothing paid, the flag kept";
        EXPECT_EQ(module->getUILayer()->getChildByName("share_gift"), nullptr);
    }
}

// The popup owes the reward from the moment it is shown, so leaving the stage has to pay it just
// as the button would.
TEST_F(HudPhotoTest, AShareRewardLeftUncollectedIsPaidWhenItsScreenGoes) {
    UIButtonLayer* hud = makeHud(true);
    const int before = balance();
    hud->showPhotoFrame();
    hud->onButtonClick(hud->getPhoto()->getShareButton(), Phase::ENDED);
    shareResult(0);
    engine::EngineThread::drain();
    ASSERT_NE(module->getUILayer()->getChildByName("share_gift"), nullptr);
    module->removeFromParent();  // the scene changes before COLLECT
    EXPECT_EQ(balance(), before + 1000) << "the fans shown are not lost";
    // One more frame, to catch a second payment that would only come with a later update or
    // clean-up.
    frame();
    EXPECT_EQ(balance(), before + 1000) << "and paid once";
}

}  // namespace
