// Runs the desktop program itself, headless, as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

class DesktopRun : public ProgramRunTest {
protected:
    // Runs without the Java host.
    int run(const std::string& args) { return runProgram("--no-java " + args); }
};

}  // namespace

TEST_F(DesktopRun, HeadlessScriptTakesAScreenshotOfTheFrame) {
    ASSERT_TRUE(fs::create_directory(path("out")));
    write("s.txt", "# start-up, then a picture\nwait 0.25\nshot out/frame.png\n");
    ASSERT_EQ(run("--headless --demo --seconds 2 --script s.txt"), 0) << output;

    auto shot = screenshot("out/frame.png");
    ASSERT_NE(shot, nullptr) << output;
    EXPECT_EQ(shot->getWidth(), 640);
    EXPECT_EQ(shot->getHeight(), 960);
    std::set<uint32_t> colours;
    for (int y = 0; y < shot->getHeight() && colours.size() < 16; y += 7)
        for (int x = 0; x < shot->getWidth(); x += 7) {
            engine::Color4B c = shot->getPixel(x, y);
            colours.insert(uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a);
        }
    EXPECT_GE(colours.size(), 16u) << "the frame is (nearly) one colour";
}

TEST_F(DesktopRun, AnUnknownDemoPageExitsNamingThePages) {
    EXPECT_EQ(run("--headless --demo nosuch --frames 1"), 2) << output;
    EXPECT_NE(output.find("unknown demo page \"nosuch\"; the pages are: engine tools paint"), std::string::npos) << output;
}

TEST_F(DesktopRun, ScriptedTouchesReachTheSceneAtFramePixels) {
    // The demo's canvas shows its background at frame pixel (540, 840) until a tap paints there.
    write("before.txt", "shot before.png\n");
    write("after.txt", "tap 540 840\nwait 0.1\nshot after.png\nquit\n");
    ASSERT_EQ(run("--headless --demo --script before.txt"), 0) << output;
    ASSERT_EQ(run("--headless --demo --script after.txt --log log.txt"), 0) << output;
    auto before = screenshot("before.png");
    auto after = screenshot("after.png");
    ASSERT_TRUE(before && after);
    engine::Color4B b = before->getPixel(540, 840), a = after->getPixel(540, 840);
    EXPECT_LT(b.r + b.g + b.b, 120) << "canvas background";
    EXPECT_GT(a.r + a.g + a.b, 300) << "paint";
    // Away from the paint and the pulsing picture the two runs agree.
    for (auto [x, y] : {std::pair{20, 20}, {320, 380}, {100, 900}}) {
        engine::Color4B p = before->getPixel(x, y), q = after->getPixel(x, y);
        EXPECT_TRUE(p == q) << x << "," << y;
    }
    EXPECT_NE(read("log.txt").find("running the demo scene"), std::string::npos);
}

TEST_F(DesktopRun, DemoPlaysAnAnimatedGifSprite) {
    // The demo's GIF sits around frame pixel (530, 100); its star bounces, so two moments differ there.
    write("s.txt", "wait 0.2\nshot a.png\nwait 0.35\nshot b.png\nquit\n");
    ASSERT_EQ(run("--headless --demo --script s.txt"), 0) << output;
    auto a = screenshot("a.png");
    auto b = screenshot("b.png");
    ASSERT_TRUE(a && b);
    int changed = 0, yellow = 0;
    for (int y = 40; y < 160; y += 2)
        for (int x = 470; x < 590; x += 2) {
            engine::Color4B p = a->getPixel(x, y), q = b->getPixel(x, y);
            if (!(p == q)) ++changed;
            if (p.r > 200 && p.g > 170 && p.b < 120) ++yellow;  // the star
        }
    EXPECT_GT(yellow, 50) << "the GIF's star is drawn";
    EXPECT_GT(changed, 50) << "the GIF moves between frames";
}

TEST_F(DesktopRun, DemoPlaysASkeletonAnimation) {
    // The demo's guitarist skeleton stands in frame pixels (40..160, 15..160): its green guitar is
    // drawn, and strumming moves its arm, head and note between two moments.
    write("s.txt", "wait 0.2\nshot a.png\nwait 0.35\nshot b.png\nquit\n");
    ASSERT_EQ(run("--headless --demo --script s.txt"), 0) << output;
    auto a = screenshot("a.png");
    auto b = screenshot("b.png");
    ASSERT_TRUE(a && b);
    int changed = 0, green = 0;
    for (int y = 15; y < 160; ++y)
        for (int x = 40; x < 160; ++x) {
            engine::Color4B p = a->getPixel(x, y), q = b->getPixel(x, y);
            if (!(p == q)) ++changed;
            if (p.g > 170 && p.r < 110 && p.b > 70 && p.b < 160) ++green;  // the guitar's body
        }
    EXPECT_GT(green, 300) << "the guitar is drawn";
    EXPECT_GT(changed, 500) << "the skeleton moves between frames";
}

TEST_F(DesktopRun, FailuresStopTheRunWithAMessageAndAnExitCode) {
    write("bad.txt", "wait 0.1\n\ntapp 10 20\nshot never.png\n");
    write("unwritable.txt", "shot missing-folder/x.png\nshot never.png\n");
    struct Case {
        std::string args;
        int exitCode;
        const char* message;
    } cases[] = {
        {"--headless --script bad.txt", 2, "bad.txt:3: unknown command \"tapp\""},
        {"--headless --script unwritable.txt", 1, "unwritable.txt:1: screenshot missing-folder/x.png failed"},
        {"--headless --script absent.txt", 2, "absent.txt: cannot be read"},
        {"--headless --frames 0", 2, "--frames wants"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), c.exitCode) << c.args << "\n" << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.args << "\n" << output;
    }
    EXPECT_FALSE(fs::exists(path("never.png")));
}
