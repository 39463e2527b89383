// The HUD photo saved and shared through the stand-in host in a real VM: the album answer and the
// share results come from Java threads; the files land in the storage folder the host names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../game/ui/HudFixture.h"
#include "Jvm.h"
#include "TempDir.h"
#include "engine/2d/RenderTexture.h"
#include "engine/renderer/Image.h"

namespace fs = std::filesystem;
using engine::Vec2;
using Phase = engine::ui::Widget::TouchEventType;

namespace {

// Saves and shares HUD photos and checks the files written, the Java calls recorded, the nodes on
// screen and the balance. A save or share first leaves a request waiting for the album permission;
// grant() fires Java's answer and runs frames so that the engine thread can write the file and go
// on. reportShare() does the same for the share result, which may bring up the gift popup. Saves
// land in "default" and shares in "share", both below a temporary folder that SetUp names as the
// host's storage before any photo is taken.
class HudShareTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        system = jvm::makeBound(jvm::kSystem);
        social = jvm::makeBound(jvm::kSocial);
        jvm::makeBound(jvm::kAds);
        jvm::setStatic(jvm::kSystem, "sdCardPath", sd.path().c_str());
        // A fixed wall clock makes the file name of a saved photo predictable.
        clock.setWall(1767225600.0);
        jvm::takeCalls();
    }
    void grant(bool granted) {
        jvm::call(system, "fireAlbumResult", "(ZI)V", granted ? JNI_TRUE : JNI_FALSE, 1);
        frames(2);
    }
    // The host reports a share result, from a thread of its own, the given number of times.
    void reportShare(int code, int times) {
        jvm::call(social, "fireNetworkResult", "(II)V", code, times);
        frames(3);  // the bridge's post, then the layer's own step
    }
    // The error code overload does not throw on a missing folder, so "no folder yet" and "empty
    // folder" both give an empty list. Directory order is unspecified, hence the sort.
    std::vector<std::string> files(const std::string& folder) {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(sd.path() + "/" + folder, ec)) out.push_back(e.path().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    static bool contains(const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    void share(HudPhoto* photo) { photo->share(); }
    // Null while no gift popup is up, which the tests use as the sign that nothing was paid.
    engine::Node* gift() { return module->getUILayer()->getChildByName("share_gift"); }
    // The button's own anchor point is turned into world coordinates, so the tap lands wherever
    // the layout puts it. A failed ASSERT leaves this helper but not the calling test, whose
    // balance check then fails as well.
    void collectGift() {
        engine::Node* popup = gift();
        ASSERT_NE(popup, nullptr);
        tap(popup->seekByName("btn_get")->convertToWorldSpaceAR(Vec2::ZERO));
        seconds(0.5);
    }

    TempDir sd;
    jobject system = nullptr;
    jobject social = nullptr;
};

TEST_F(HudShareTest, ASaveWritesTheWatermarkedPhotoUnderDefaultThenTheLabelAndTheSaveAd) {
    UIButtonLayer* hud = makeHud(true);
    hud->showPhotoFrame();
    // The size is read now because the photo frame is gone by the end of the save.
    const int w = hud->getPhoto()->getCaptureTexture()->getPixelsWide();
    const int h = hud->getPhoto()->getCaptureTexture()->getPixelsHigh();
    hud->onButtonClick(hud->getPhoto()->getSaveButton(), Phase::ENDED);
    EXPECT_TRUE(files("default").empty()) << "waiting for the album permission";
    grant(true);
    const auto saved = files("default");
    ASSERT_EQ(saved.size(), 1u);
    // The name is the wall time in milliseconds: 1767225600.0 s times 1000.
    EXPECT_EQ(fs::path(saved[0]).filename().string(), "1767225600000.jpg");
    engine::RefPtr<engine::Image> image = engine::Image::create();
    ASSERT_TRUE(image->initWithImageFile(saved[0]));
    EXPECT_EQ(image->getFileType(), engine::Image::Format::JPG);
    EXPECT_EQ(image->getWidth(), w);
    EXPECT_EQ(image->getHeight(), h);
    // A point inside the watermark, 36 pixels from the right edge. Subtracting from h - 1 turns a
    // distance from one edge into a row counted from the other: with h = 960 the distance is
    // int(96 + 10) = 106 and the row 853.
    const engine::Color4B mark = image->getPixel(w - 36, h - 1 - int(h * 0.1f + 10));
    // Ranges instead of exact values, since JPEG is lossy: strong red and blue with little green.
    EXPECT_GT(mark.r, 200);
    EXPECT_LT(mark.g, 60);
    EXPECT_GT(mark.b, 200);
    auto calls = jvm::takeCalls();
    EXPECT_TRUE(contains(calls, "QVSystemFunction.refreshDCIM(" + saved[0] + ")"));
    ASSERT_NE(scene->getChildByName("photo_saved"), nullptr) << "the label rises";
    EXPECT_FALSE(contains(calls, "KLAdsManager.showFullScreenVideoAd(save)")) << "the ad after the label";
    // Long enough for the label to go. The earlier calls were already taken, so the ad found below
    // was asked for during this wait.
    seconds(2.2);
    EXPECT_EQ(scene->getChildByName("photo_saved"), nullptr);
    EXPECT_TRUE(contains(jvm::takeCalls(), "KLAdsManager.showFullScreenVideoAd(save)"));
    EXPECT_EQ(frameLayer(hud), nullptr);
}

TEST_F(HudShareTest, TheTwinsSaveShowsTheAlertAndNoAdAndARefusalWritesNothing) {
    CommonUILayer* hud = makeTwin();
    hud->showPhotoFrame();
    hud->onButtonClick(hud->getPhoto()->getSaveButton(), Phase::ENDED);
    grant(true);
    // Longer than the 2.2 s after which the other HUD has asked for its ad, so a wrongly requested
    // one would be in the list.
    seconds(2.5);
    auto calls = jvm::takeCalls();
    EXPECT_TRUE(contains(calls, "QVSystemFunction.popAlertDialog(保存成功!,)"));
    EXPECT_FALSE(contains(calls, "KLAdsManager.showFullScreenVideoAd(save)"));
    EXPECT_EQ(files("default").size(), 1u);

    hud->showPhotoFrame();
    hud->onButtonClick(hud->getPhoto()->getSaveButton(), Phase::ENDED);
    // The file of the first save is still there, so a refusal must leave the count at 1, not 0.
    grant(false);
    seconds(0.7);
    EXPECT_EQ(files("default").size(), 1u) << "nothing more written";
    EXPECT_FALSE(contains(jvm::takeCalls(), "QVSystemFunction.popAlertDialog(保存成功!,)"));
    EXPECT_EQ(frameLayer(hud), nullptr) << "closed all the same";
}

TEST_F(HudShareTest, AShareThenAQuickSaveGiveBothFilesOfOnePhoto) {
    UIButtonLayer* hud = makeHud(true);
    hud->showPhotoFrame();
    // Both requests are made before any answer arrives, so the single grant() has to serve the
    // share and the save.
    share(hud->getPhoto());
    hud->onButtonClick(hud->getPhoto()->getSaveButton(), Phase::ENDED);
    grant(true);  // one answer for both requests
    const auto shared = files("share");
    const auto saved = files("default");
    ASSERT_EQ(shared.size(), 1u);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(contains(jvm::takeCalls(), "SocialNetworkCenter.shareWithImage(" + shared[0] + ")"));
    engine::RefPtr<engine::Image> a = engine::Image::create(), b = engine::Image::create();
    ASSERT_TRUE(a->initWithImageFile(shared[0]));
    ASSERT_TRUE(b->initWithImageFile(saved[0]));
    ASSERT_EQ(a->getWidth(), b->getWidth());
    ASSERT_EQ(a->getHeight(), b->getHeight());
    // A coarse grid is enough: a 640 by 960 photo gives 8 columns and 10 rows, so 80 points. The
    // equal sizes asserted above keep the coordinates within both images. The files are encoded
    // separately, so the three channel differences may add up to 6.
    for (int y = 0; y < a->getHeight(); y += 97)
        for (int x = 0; x < a->getWidth(); x += 89) {
            const engine::Color4B p = a->getPixel(x, y), q = b->getPixel(x, y);
            EXPECT_LE(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b), 6) << x << "," << y;
        }
}

TEST_F(HudShareTest, ResultsFromAJavaThreadPayOnceNothingWithinThirtySecondsAndAgainAfter) {
    UIButtonLayer* hud = makeHud(true);
    const int start = balance();
    hud->showPhotoFrame();
    share(hud->getPhoto());
    grant(true);
    // The same result comes twice, yet the gift may pay 1000 just once.
    reportShare(0, 2);
    ASSERT_NE(gift(), nullptr);
    collectGift();
    EXPECT_EQ(balance(), start + 1000);

    hud->showPhotoFrame();
    share(hud->getPhoto());
    grant(true);
    reportShare(3, 1);
    EXPECT_EQ(gift(), nullptr) << "within 30 s";
    EXPECT_NE(frameLayer(hud), nullptr) << "the frame stays for a save";
    // A share without a reward still writes its own file; under the first one's name the count
    // would stay 1.
    EXPECT_EQ(files("share").size(), 2u) << "the share still went out";

    // One step of 31 s passes the 30 s limit. The frame is still open from the unpaid share, so it
    // need not be shown again.
    director->step(31.f);
    share(hud->getPhoto());
    grant(true);
    reportShare(7, 1);
    ASSERT_NE(gift(), nullptr) << "again after 30 s";
    collectGift();
    // Two paid shares of 1000 each; the one in between added nothing.
    EXPECT_EQ(balance(), start + 2000);
}

TEST_F(HudShareTest, ALayerGoneBeforeThePostedStepIsLeftAlone) {
    UIButtonLayer* hud = makeHud(true);
    hud->showPhotoFrame();
    share(hud->getPhoto());
    grant(true);
    // Fired directly because reportShare() would also run the frames in which the layer's step is
    // carried out, and the layer has to go before that.
    jvm::call(social, "fireNetworkResult", "(II)V", 0, 1);
    engine::EngineThread::drain();  // the bridge's post: the layer's step is posted now
    hud->removeFromParent();
    // Clearing the pool drops autoreleased references that could keep the removed layer alive, so
    // the posted step finds it gone.
    engine::AutoreleasePool::getInstance()->clear();
    frames(2);
    EXPECT_TRUE(GameData::getInstance()->shareEnabled);
    EXPECT_EQ(gift(), nullptr);
}

}  // namespace
