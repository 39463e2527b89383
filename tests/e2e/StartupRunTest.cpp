// The game as the desktop program starts it: the logo on white, then the home scene, from which
// every scene can be reached. Headless, scripted, checked on screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

class StartupRun : public ProgramRunTest {
protected:
    // Runs the program headless on the script; the exit code, with what it printed in `output`.
    int run(const std::string& script, const std::string& extra, const std::string& environment = "") {
        write("script.txt", script);
        return runProgram("--headless --log log.txt --script script.txt " + extra, environment);
    }
    std::string log() const { return read("log.txt"); }
};

int distanceFromWhite(const engine::Color4B& c) { return (255 - c.r) + (255 - c.g) + (255 - c.b); }
bool near(const engine::Color4B& a, const engine::Color4B& b, int slack = 2) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}

// The make-up scene's desk along the bottom of the screen; the hair salon's chequered floor.
const engine::Color4B kMakeUpDesk(201, 138, 85, 255), kSalonFloor(255, 240, 247, 255);
// At the bottom-left corner, by scene type 1 .. 9: the title's health strip, then the
// placeholders' backgrounds (the map's, the make-up scene's, the guitar's and the salon's are not used: they are built).
const engine::Color4B kBackground[] = {
    {100, 0, 0, 255},     {140, 200, 120, 255}, {240, 160, 190, 255}, {180, 150, 230, 255}, {120, 170, 230, 255},
    {230, 140, 100, 255}, {110, 110, 160, 255}, {120, 210, 210, 255}, {210, 190, 120, 255},
};

}  // namespace

TEST_F(StartupRun, TheLogoFadesInOnWhiteThenEveryScenePlays) {
    // 640 x 960 frame: design units are frame pixels. The title's PLAY (at 320, 760, once its logo
    // is in) leads to the map; a placeholder's buttons lead to the scenes in type order, 80 pixels
    // apart from y 180 (its own button hidden). The walk passes the guitar scene by.
    std::string script =
        "shot logo-start.png\n"
        "wait 0.58\nshot logo-half.png\n"
        "wait 0.9\nshot logo-full.png\n"
        "wait 1.0\nshot scene1.png\n";
    // Each change goes through the loading page: up to 3.25 s there (5.25 s for the change that
    // carries the interstitial, the fourth counted entry), then the 1 s fade; back on the title,
    // its logo comes in for 1 s more. The map is no placeholder: past the first guide's tips
    // (SKIP), its make-up salon, in the guide's hole, leads on; the make-up scene's map button
    // leads back, where the dress guide's hole holds the boutique. The walk passes the stage
    // studio by (it has no placeholder's buttons). The concert is no placeholder
    // (4 s more for its count-down's dimming to pass): its map button leads to the map, where the
    // to-do guide's hole opens the list, whose hair row leads to the salon. The salon is no
    // placeholder either: its map button leads to the map, whose back key leads home.
    struct Step {
        int next;
        std::string tap;
        bool again;
        const char* suffix = "-again";
    };
    auto button = [](int next) { return "tap 320 " + std::to_string(180 + 80 * (next - 1)); };
    const std::vector<Step> walk = {
        {2, "wait 1.5\ntap 320 760", false}, {3, "tap 540 610\nwait 0.5\ntap 100 620", false},
        {2, "tap 84 868", true},             {4, "tap 540 610\nwait 0.5\ntap 210 850", false},
        {9, button(9), false},
        {7, button(7) + "\nwait 4", false},   {2, "tap 84 868", true, "-third"},
        {8, "tap 540 610\nwait 0.5\ndown 50 850\nmove 80 850\nup 80 850\nwait 1\ntap 485 376", false},
        {1, "tap 84 868\nwait 6.5\nkey back", true},
    };
    for (const Step& step : walk) {
        script += step.tap + "\nwait 6.5\nshot scene" + std::to_string(step.next) + (step.again ? step.suffix : "") +
                  ".png\n";
    }
    script += "quit\n";
    ASSERT_EQ(run(script, "--no-java"), 0) << output;

    auto start = screenshot("logo-start.png"), half = screenshot("logo-half.png"), full = screenshot("logo-full.png");
    ASSERT_TRUE(start && half && full) << output;
    // The logo (420 x 300) sits in the middle; the corners stay white throughout.
    int peak = 0, px = 0, py = 0;
    for (int y = 330; y < 630; y += 3)
        for (int x = 110; x < 530; x += 3)
            if (int d = distanceFromWhite(full->getPixel(x, y)); d > peak) {
                peak = d;
                px = x;
                py = y;
            }
    EXPECT_GT(peak, 300) << "the logo shows at 1.5 s";
    int startPeak = 0;
    for (int y = 330; y < 630; y += 3)
        for (int x = 110; x < 530; x += 3) startPeak = std::max(startPeak, distanceFromWhite(start->getPixel(x, y)));
    EXPECT_LT(startPeak, peak / 20) << "the logo starts invisible";
    const int mid = distanceFromWhite(half->getPixel(px, py));
    EXPECT_GT(mid, peak * 3 / 10) << "half faded in at 0.6 s";
    EXPECT_LT(mid, peak * 7 / 10) << "half faded in at 0.6 s";
    for (auto* image : {start.get(), half.get(), full.get()})
        for (auto [x, y] : {std::pair{2, 2}, {637, 957}, {320, 100}})
            EXPECT_TRUE(near(image->getPixel(x, y), {255, 255, 255, 255})) << x << "," << y;

    for (int type = 1; type <= 9; ++type) {
        if (type == 5 || type == 6) continue;  // built: the stage's and the guitar's own runs play them from the map
        auto scene = screenshot("scene" + std::to_string(type) + ".png");
        ASSERT_TRUE(scene) << type;
        if (type == 2) {
            EXPECT_TRUE(showsMapWithMakeupGuide(scene.get())) << "the map hub";
        } else if (type == 7) {
            // The concert's LIGHTS and MUSIC buttons at the foot of the stage.
            EXPECT_TRUE(near(scene->getPixel(100, 700), {255, 212, 59, 255}, 12)) << "the concert";
            EXPECT_TRUE(near(scene->getPixel(345, 740), {255, 95, 168, 255}, 12)) << "the concert";
        } else {
            EXPECT_TRUE(near(scene->getPixel(4, 950),
                             type == 3 ? kMakeUpDesk : type == 8 ? kSalonFloor : kBackground[type - 1]))
                << "scene type " << type;
        }
    }
    auto mapAgain = screenshot("scene2-again.png");
    ASSERT_TRUE(mapAgain);
    EXPECT_TRUE(showsMapUnderAGuide(mapAgain.get())) << "back from the make-up scene: the dress guide";
    // The title, as the logo hands over and as the router brings it back: the stage curtain at
    // the left edge, and (once its logo is in) the green PLAY.
    auto title = screenshot("scene1.png"), again = screenshot("scene1-again.png");
    ASSERT_TRUE(title && again);
    EXPECT_TRUE(near(again->getPixel(4, 950), kBackground[0]));
    for (auto* shot : {title.get(), again.get()}) {
        const engine::Color4B curtain = shot->getPixel(20, 300);
        EXPECT_TRUE(std::abs(curtain.r - 232) <= 12 && std::abs(curtain.g - 51) <= 12 &&
                    std::abs(curtain.b - 107) <= 12);
    }
    const engine::Color4B play = again->getPixel(200, 790);
    EXPECT_TRUE(std::abs(play.r - 47) <= 12 && std::abs(play.g - 191) <= 12 && std::abs(play.b - 91) <= 12);
    EXPECT_NE(log().find("rig_android_app_init"), std::string::npos);
    EXPECT_EQ(log().find("Java host running"), std::string::npos);
    // The preloads the asset tree lacks (art of scenes not built yet): one warning each for the
    // run, none asked of the texture cache. The hair salon names its sheet twice.
    const std::string text = log();
    for (const char* path : {"RigResources/map/map0.png", "RigResources/map/map1.png", "RigResources/makeup/makeup0.png",
                             "RigResources/makeup/makeup1.png", "RigResources/makeup/makeup2.png",
                             "RigResources/dress/skeleton2.png",
                             "ui/bg/dress_bg.png",
                             "RigResources/liverig/live1.png", "RigResources/liverig/live2.png",
                             "RigResources/liverig/live3.png", "RigResources/hairdesign/hairdesign0.png"}) {
        SCOPED_TRACE(path);
        const std::string warning = std::string("W/engine: SceneEnter: preload \"") + path + "\" is not in the asset tree";
        size_t count = 0;
        for (size_t at = text.find(path); at != std::string::npos; at = text.find(path, at + 1)) ++count;
        EXPECT_EQ(count, 1u);
        EXPECT_NE(text.find(warning), std::string::npos);
        // (The make-up scene itself looks for the pictures of items a visit starts without.)
        EXPECT_EQ(text.find(std::string("TextureCache: \"") + path), std::string::npos);
    }
    // Art that is built is preloaded without a word.
    for (const char* built : {"ui/bg/make_bg.png", "ui/bg/hair_bg.png", "RigResources/livespine/skeleton.png"})
        EXPECT_EQ(text.find(std::string("preload \"") + built + "\""), std::string::npos) << built;
}

TEST_F(StartupRun, WithoutNoJavaTheJavaHostServesTheGame) {
    // The JVM uses SIGSEGV itself, and its own allocations are not ours to check for leaks.
    ASSERT_EQ(run("wait 0.1\nquit\n", "", "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"), 0)
        << output;
    EXPECT_NE(log().find("Java host running"), std::string::npos) << log();
}
