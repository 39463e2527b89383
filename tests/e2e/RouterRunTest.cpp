// A scene change in the desktop program goes through the loading page: headless, scripted,
// checked on screenshots of the frames around it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ProgramRun.h"

namespace {

bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
// The title: the health notice's red strip along the bottom, the stage curtain at the left edge
// and, once the logo is in, the green PLAY (its middle at (320, 760) of the frame).
const engine::Color4B kStrip(100, 0, 0, 255), kCurtain(232, 51, 107, 255), kPlay(47, 191, 91, 255);
bool isTitle(engine::Image* shot) {
    return near(shot->getPixel(4, 950), kStrip) && near(shot->getPixel(20, 300), kCurtain, 12) &&
           near(shot->getPixel(200, 790), kPlay, 12);
}
// The loading page's backdrop: the stage floor along the bottom, the curtain's pelmet at the top.
const engine::Color4B kFloor(122, 62, 29, 255), kPelmet(138, 21, 56, 255);

class RouterRun : public ProgramRunTest {};

}  // namespace

TEST_F(RouterRun, HomeToMapThroughTheLoadingPage) {
    // The logo takes about 2.5 s, the title's own logo 1 s more; then PLAY leads to the map.
    write("script.txt",
          "wait 4.5\nshot home.png\n"
          "tap 320 760\n"
          "wait 0.25\nshot leaving.png\n"
          "wait 1.25\nshot loading.png\n"
          "wait 0.8\nshot still-loading.png\n"
          "wait 2.7\nshot map.png\n"
          "quit\n");
    ASSERT_EQ(runProgram("--headless --no-java --log log.txt --script script.txt"), 0) << output;

    auto home = screenshot("home.png"), leaving = screenshot("leaving.png"), loading = screenshot("loading.png"),
         still = screenshot("still-loading.png"), map = screenshot("map.png");
    ASSERT_TRUE(home && leaving && loading && still && map);
    const int x = 4, y = 950;  // a corner of the frame, clear of buttons
    EXPECT_TRUE(isTitle(home.get()));
    // A quarter into the fade towards the loading page: the curtain darker than on the title,
    // not yet black.
    const engine::Color4B mid = leaving->getPixel(20, 300);
    EXPECT_LT(mid.r, kCurtain.r - 40);
    EXPECT_GT(mid.r, 40);
    // The page's layout itself; at 2.3 s the map is not there yet (the page may be fading out by
    // then: its time is counted in whole seconds of a clock that starts at any fraction).
    EXPECT_TRUE(near(loading->getPixel(x, y), kFloor));
    EXPECT_TRUE(near(loading->getPixel(x, 10), kPelmet));
    EXPECT_FALSE(showsMapWithMakeupGuide(still.get()));
    // After the page and the target's own fade: the town under its first guide.
    EXPECT_TRUE(showsMapWithMakeupGuide(map.get()));
}

TEST_F(RouterRun, BackHomeTheTitleComesBackAndPlaysAgain) {
    // Title, the map, the title again by the back key (through the loading page and a 1 s fade
    // whose first half draws the page only), and PLAY once more: with the Java stand-in, whose log shows the
    // "home" interstitial of each entry and the "start" video of each PLAY.
    write("script.txt",
          "wait 4.5\nshot home.png\n"
          "tap 320 760\nwait 4.5\nshot map.png\n"
          "key back\nwait 6\nshot home-again.png\n"
          "key back\n"
          "tap 320 760\nwait 4.5\nshot map-again.png\n"
          "quit\n");
    // The JVM uses SIGSEGV itself, and its own allocations are not ours to check for leaks.
    ASSERT_EQ(runProgram("--headless --log log.txt --script script.txt",
                         "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"),
              0)
        << output;
    auto home = screenshot("home.png"), map = screenshot("map.png"), again = screenshot("home-again.png"),
         mapAgain = screenshot("map-again.png");
    ASSERT_TRUE(home && map && again && mapAgain);
    EXPECT_TRUE(isTitle(home.get()));
    EXPECT_TRUE(showsMapWithMakeupGuide(map.get()));
    EXPECT_TRUE(isTitle(again.get()));
    EXPECT_TRUE(showsMapUnderAGuide(mapAgain.get())) << "PLAY works on the title's second entry";
    const std::string host = read("data/host.log");
    auto count = [&](const std::string& line) {
        size_t n = 0;
        for (size_t at = host.find(line); at != std::string::npos; at = host.find(line, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("full-screen ad home"), 2u) << host;
    EXPECT_EQ(count("full-screen video start"), 2u) << host;
    EXPECT_EQ(count("alert 确认退出游戏吗？: 取消"), 1u) << "the back key on the title asks the host";
}
