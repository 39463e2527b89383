// Plays the desktop's HUD pages headless with the Java stand-in host, as a player would: done,
// preview, a photo, its save and share, the share reward, next, the settlement and the way to the
// map; reads the screenshots, the saved photos, the host log and the saved store.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

using Pixel = std::function<bool(const engine::Color4B&)>;

// Frame pixels (from the top-left) of the page on its 640 x 960 frame.
struct P {
    int x, y;
};
const P kDone{556, 868};    // "btn_done", then "btn_next" in the preview
const P kPhotos{320, 800};  // the photos button, up in the preview
const P kShare{240, 755}, kSave{400, 755};  // the frame's buttons
const P kOutside{20, 480};  // on the frame's dimming, off its picture
const P kCollectGift{320, 640};  // the share reward's COLLECT
const P kCollect{320, 630};      // the settlement's collect (no double offer)

// The photo in the frame: the mount (440 x 580) centred at (320, 380); the photo is the centre cut
// of the screen at the mount's proportions (640 x 843, 58 rows off the top and bottom), shrunk to
// 0.6875.
P inPhoto(P scene) { return P{int(100 + scene.x * 0.6875f), int(90 + (scene.y - 58.5f) * 0.6875f)}; }

const char* const kJvm = "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";

class HudRun : public ProgramRunTest {
protected:
    int run(const std::string& page, const std::string& script, const std::string& settings = "") {
        fs::create_directories(path("data"));
        // No double offer: the settlement's plain collect is in one place.
        write("data/host-settings.properties", "incentive_ad_2=true\nads.ready.freeDouble=false\n" + settings);
        write("s.txt", script + "quit\n");
        return runProgram("--headless --demo " + page + " --script s.txt --log log.txt", kJvm);
    }
    engine::RefPtr<engine::Image> shot(const std::string& name) {
        auto image = screenshot(name);
        EXPECT_NE(image, nullptr) << name << "\n" << output;
        return image;
    }
    static std::string tap(P p, double wait) {
        return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait " + std::to_string(wait) + "\n";
    }
    // Done (confetti, the preview), then the photo with its flash.
    static std::string toTheFrame() { return "wait 2.5\n" + tap(kDone, 1.2) + "shot preview.png\n" + tap(kPhotos, 1.0); }
    std::vector<std::string> files(const std::string& folder) {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(path("data/" + folder), ec)) out.push_back(e.path().string());
        return out;
    }
    static int count(engine::Image* image, int x0, int y0, int x1, int y1, const Pixel& match) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (match(image->getPixel(x, y))) ++n;
        return n;
    }
    static int occurrences(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    static bool close(const engine::Color4B& a, const engine::Color4B& b, int slack) {
        return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
    }
};

bool washedOut(const engine::Color4B& c) { return c.r > 170 && c.g > 170 && c.b > 170; }
bool watermarkPink(const engine::Color4B& c) { return c.r > 200 && c.g < 110 && c.b > 70 && c.b < 150; }
bool giftPink(const engine::Color4B& c) { return c.r > 240 && c.g < 80 && c.b > 110 && c.b < 160; }
bool collectGreen(const engine::Color4B& c) { return c.r < 80 && c.g > 170 && c.b < 120; }

}  // namespace

TEST_F(HudRun, DonePreviewPhotoSaveShareRewardNextSettlementAndTheMap) {
    std::string s = "wait 2.5\nshot start.png\n" + tap(kDone, 1.2) + "shot preview.png\n";
    s += "tap 320 800\nwait 0.12\nshot flash.png\nwait 0.9\nshot frame.png\n";
    s += tap(kShare, 1.0) + "shot gift.png\n" + tap(kCollectGift, 1.6) + "shot paid.png\n";
    s += tap(kPhotos, 1.0) + tap(kSave, 1.0) + "shot saved.png\nwait 2\n";
    // A second share within 30 s: it goes out, but nothing is paid.
    s += tap(kPhotos, 1.0) + tap(kShare, 1.0) + "shot again.png\n" + tap(kOutside, 1.0);
    s += tap(kDone, 1.0) + "shot settlement.png\n" + tap(kCollect, 6.0) + "shot map.png\n";
    ASSERT_EQ(run("hud", s), 0) << output;

    // The flash washes the scene out in white.
    auto flash = shot("flash.png");
    ASSERT_TRUE(flash);
    EXPECT_GT(count(flash.get(), 0, 300, 639, 600, washedOut), 150000);

    // The frame's photo is the scene the preview showed, without the HUD.
    auto preview = shot("preview.png"), frame = shot("frame.png");
    ASSERT_TRUE(preview && frame);
    for (P p : {P{60, 400}, P{460, 227}, P{200, 820}, P{580, 600}}) {
        const P q = inPhoto(p);
        EXPECT_TRUE(close(frame->getPixel(q.x, q.y), preview->getPixel(p.x, p.y), 40))
            << "scene " << p.x << "," << p.y << " photo " << q.x << "," << q.y;
    }
    EXPECT_LT(count(frame.get(), inPhoto(P{500, 820}).x, inPhoto(P{500, 820}).y, inPhoto(P{610, 910}).x,
                    inPhoto(P{610, 910}).y, collectGreen),
              10)
        << "the NEXT button is not in the photo";

    // The share: its file in the share folder, its log line, the reward popup, 1000 fans.
    const std::string log = read("data/host.log");
    EXPECT_EQ(occurrences(log, "share " + path("data/share/")), 2) << log;
    EXPECT_EQ(files("share").size(), 2u);
    auto gift = shot("gift.png");
    ASSERT_TRUE(gift);
    EXPECT_GT(count(gift.get(), 240, 320, 400, 460, giftPink), 3000) << "the present of the +1000 popup";
    EXPECT_GT(count(gift.get(), 240, 615, 400, 665, collectGreen), 3000) << "and its COLLECT";
    auto again = shot("again.png");
    ASSERT_TRUE(again);
    EXPECT_LT(count(again.get(), 240, 615, 400, 665, collectGreen), 100) << "no second reward within 30 s";

    // The save: a JPEG of the mount's proportions in the data folder, the watermark in its corner.
    const auto saved = files("default");
    ASSERT_EQ(saved.size(), 1u);
    engine::RefPtr<engine::Image> photo = engine::Image::create();
    ASSERT_TRUE(photo->initWithImageFile(saved[0]));
    EXPECT_EQ(photo->getFileType(), engine::Image::Format::JPG);
    EXPECT_NEAR(double(photo->getWidth()) / photo->getHeight(), 440.0 / 580.0, 0.002);
    const int w = photo->getWidth(), h = photo->getHeight();
    EXPECT_GT(count(photo.get(), w - 200, h - 145, w - 16, h - 80, watermarkPink), 150) << "BAND STYLE";
    EXPECT_LT(count(photo.get(), 16, h - 145, 200, h - 80, watermarkPink), 20) << "only in its corner";
    EXPECT_NE(log.find("full-screen video save"), std::string::npos) << "the save's ad, after its label";

    // Next: the settlement, collected; the router leaves for the map.
    auto settlement = shot("settlement.png");
    ASSERT_TRUE(settlement);
    EXPECT_GT(count(settlement.get(), 260, 610, 380, 650, collectGreen), 2000) << "its COLLECT";
    const std::string programLog = read("log.txt");
    EXPECT_NE(programLog.find("settlement collected: off to the map"), std::string::npos);
    auto map = shot("map.png");
    ASSERT_TRUE(map);
    EXPECT_TRUE(showsMapWithMakeupGuide(map.get())) << "the map hub";
    const int fans = storedFans();
    EXPECT_GE(fans, 1005);
    EXPECT_LE(fans, 1010);
}

TEST_F(HudRun, ARefusedAlbumWritesNothingAndTheTwinsSaveShowsTheAlert) {
    ASSERT_EQ(run("hud", toTheFrame() + tap(kSave, 1.5) + "shot closed.png\n", "album=refuse\n"), 0) << output;
    EXPECT_TRUE(files("default").empty());
    auto closed = shot("closed.png");
    ASSERT_TRUE(closed);
    auto preview = shot("preview.png");
    EXPECT_TRUE(close(closed->getPixel(60, 400), preview->getPixel(60, 400), 20)) << "the frame closed all the same";
    EXPECT_EQ(read("data/host.log").find("full-screen video save"), std::string::npos);

    fs::remove_all(path("data"));
    // The twin: its photos button is up from the start; a save shows the system alert, no ad.
    ASSERT_EQ(run("hud-twin", "wait 2.5\n" + tap(kPhotos, 1.0) + tap(kSave, 2.5)), 0) << output;
    EXPECT_EQ(files("default").size(), 1u);
    const std::string log = read("data/host.log");
    EXPECT_NE(log.find("alert 保存成功!: "), std::string::npos) << log;
    EXPECT_EQ(log.find("full-screen video save"), std::string::npos);
}
