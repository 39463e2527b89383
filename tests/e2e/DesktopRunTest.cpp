// Runs the desktop program itself, headless, as a user would.
#include <gtest/gtest.h>

#include <cstdlib>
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
    write("never.txt", "shot never.png\n");
    write("a-file", "not a folder\n");
    ASSERT_TRUE(fs::create_directory(path("empty")));
    ASSERT_TRUE(fs::create_directory(path("partial")));
    write("partial/manifest.txt", "# listed, then lost\nConfigs/LVConfig.csv\n");
    ASSERT_TRUE(fs::create_directory(path("unlisted")));
    write("unlisted/manifest.txt", "# nothing\n");
    write("badhost.txt", "host ads.outcome reward\nhost ads.outcome never\nshot never.png\n");
    struct Case {
        std::string args;
        int exitCode;
        std::string message;
    } cases[] = {
        {"--headless --script bad.txt", 2, "bad.txt:3: unknown command \"tapp\""},
        {"--headless --script unwritable.txt", 1, "unwritable.txt:1: screenshot missing-folder/x.png failed"},
        {"--headless --script absent.txt", 2, "absent.txt: cannot be read"},
        {"--headless --script badhost.txt", 2, "badhost.txt:2: ads.outcome takes reward|skip|silent, not \"never\""},
        {"--headless --frames 0", 2, "--frames wants"},
        // The asset tree and the data folder are checked before anything starts.
        {"--headless --script never.txt --assets missing", 1, "the asset tree missing does not exist"},
        {"--headless --script never.txt --assets empty", 1, "the asset tree empty has no manifest.txt"},
        {"--headless --script never.txt --assets a-file", 1, "the asset tree a-file is not a folder"},
        {"--headless --script never.txt --assets partial", 1,
         "the asset tree partial lacks Configs/LVConfig.csv (listed in its manifest.txt)"},
        {"--headless --script never.txt --assets unlisted", 1, "the asset tree unlisted has an empty manifest.txt"},
        {"--headless --script never.txt --data a-file", 1, "the data directory a-file cannot be made"},
        // A folder nobody may make files in, root included.
        {"--headless --script never.txt --data /proc", 1, "the data directory /proc cannot be written ("},
        // Frames the GL cannot render, or too large to keep, or empty.
        {"--headless --script never.txt --size 16384x16384", 2, "--size 16384x16384 is too large: at most 67108864 pixels"},
        {"--headless --script never.txt --size 20000x2", 2, "--size 20000x2 is larger than this GL renders (at most "},
        {"--headless --script never.txt --size 0x1", 2, "--size wants WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), c.exitCode) << c.args << "\n" << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.args << "\n" << output;
        EXPECT_FALSE(fs::exists(path("never.png"))) << c.args;
    }
}

// The stand-in host takes the same settings from its file and from the script; a refused file
// line is named in the host log and the rest still apply.
TEST_F(DesktopRun, HostSettingsComeFromTheFileAndTheScript) {
    ASSERT_TRUE(fs::create_directory(path("data")));
    write("data/host-settings.properties", "# test\nads.outcome=loud\nMutualPush=true\nrating.entrance=true\n");
    write("s.txt", "wait 0.1\nhost album refuse\nhost ads.ready.free_fans false\nwait 0.1\n");
    // The JVM uses SIGSEGV itself, and its own allocations are not ours to check for leaks.
    ASSERT_EQ(runProgram("--headless --frames 30 --script s.txt",
                         "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"),
              0)
        << output;
    EXPECT_NE(output.find("host album refuse"), std::string::npos) << output;
    EXPECT_NE(output.find("host ads.ready.free_fans false"), std::string::npos) << output;
    EXPECT_EQ(output.find("no Java host runs"), std::string::npos) << output;
    const std::string log = read("data/host.log");
    EXPECT_NE(log.find("host-settings.properties:2: ads.outcome takes reward|skip|silent, not \"loud\""),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find(":3:"), std::string::npos) << log;
}

// The record names what the start-up read (the catalogue, the title's layout) with the readers'
// verdicts; a record that cannot be written fails the run. The log ends with the memory figures.
TEST_F(DesktopRun, TheAssetRecordListsEveryLoadWithItsVerdict) {
    ASSERT_EQ(run("--headless --seconds 4 --asset-record record.txt --log log.txt"), 0) << output;
    // The run's memory figures close its log: the title's textures are in the cache by then.
    const std::string log = read("log.txt");
    const size_t at = log.find("; largest texture cache ");
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_GT(std::atol(log.c_str() + at + 24), 1000) << log.substr(at);
    const std::string record = read("record.txt");
    EXPECT_NE(record.find("ok\tlayout\tres/home.csb\n"), std::string::npos) << record;
    EXPECT_NE(record.find("ok\ttable\tConfigs/Kelvra_006_IRC.csv\n"), std::string::npos) << record;
    EXPECT_NE(record.find("ok\timage\t"), std::string::npos) << record;
    EXPECT_EQ(record.find("missing\t"), std::string::npos) << record;
    EXPECT_EQ(record.find("unreadable\t"), std::string::npos) << record;
    EXPECT_EQ(run("--headless --frames 1 --asset-record no/such/folder/record.txt"), 1) << output;
    EXPECT_NE(output.find("the asset record no/such/folder/record.txt cannot be written"), std::string::npos) << output;
}
