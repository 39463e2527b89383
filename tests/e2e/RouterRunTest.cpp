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
const engine::Color4B kHome(255, 214, 102, 255);
// The loading page's backdrop: the stage floor along the bottom, the curtain's pelmet at the top.
const engine::Color4B kFloor(122, 62, 29, 255), kPelmet(138, 21, 56, 255);

class RouterRun : public ProgramRunTest {};

}  // namespace

TEST_F(RouterRun, HomeToMapThroughTheLoadingPage) {
    // The logo takes about 2.5 s; the home scene's first button leads to the map.
    write("script.txt",
          "wait 3.5\nshot home.png\n"
          "tap 320 236\n"
          "wait 0.25\nshot leaving.png\n"
          "wait 1.25\nshot loading.png\n"
          "wait 0.8\nshot still-loading.png\n"
          "wait 2.7\nshot map.png\n"
          "quit\n");
    ASSERT_EQ(runProgram("--headless --no-java --log log.txt --script script.txt"), 0) << output;

    auto home = screenshot("home.png"), leaving = screenshot("leaving.png"), loading = screenshot("loading.png"),
         still = screenshot("still-loading.png"), map = screenshot("map.png");
    ASSERT_TRUE(home && leaving && loading && still && map);
    const int x = 4, y = 950;  // a corner of the background, clear of buttons and grid
    EXPECT_TRUE(near(home->getPixel(x, y), kHome));
    // A quarter into the fade towards the loading page: darker than home, not yet black.
    const engine::Color4B mid = leaving->getPixel(x, y);
    EXPECT_LT(mid.r, kHome.r - 40);
    EXPECT_GT(mid.r, 40);
    // The page's layout itself; at 2.3 s the map is not there yet (the page may be fading out by
    // then: its time is counted in whole seconds of a clock that starts at any fraction).
    EXPECT_TRUE(near(loading->getPixel(x, y), kFloor));
    EXPECT_TRUE(near(loading->getPixel(x, 10), kPelmet));
    EXPECT_FALSE(showsMapWithMakeupGuide(still.get()));
    // After the page and the target's own fade: the town under its first guide.
    EXPECT_TRUE(showsMapWithMakeupGuide(map.get()));
}

TEST_F(RouterRun, BackHomeTheItemGridShowsItsTiles) {
    // Home, the map, home again by the back key. The home scene comes back through a 1 s fade whose first half
    // draws the loading page only, while the grid's frames (and its scroll requests) already run.
    write("script.txt",
          "wait 3.5\nshot home.png\n"
          "tap 320 236\nwait 4.5\nshot map.png\n"
          "key back\nwait 5\nshot home-again.png\n"
          "quit\n");
    ASSERT_EQ(runProgram("--headless --no-java --log log.txt --script script.txt"), 0) << output;
    auto home = screenshot("home.png"), map = screenshot("map.png"), again = screenshot("home-again.png");
    ASSERT_TRUE(home && map && again);
    EXPECT_TRUE(showsMapWithMakeupGuide(map.get()));
    // The grid's window: x 509 ... 629, y 240 ... 880 of the frame; tiles of 120 with 10 between,
    // tile i in the shade (255 - 18 i, 240, 250), the first one under the selection marker's tint.
    // Each is sampled left of its number and badge.
    for (auto* shot : {home.get(), again.get()}) {
        SCOPED_TRACE(shot == home.get() ? "first time" : "back again");
        EXPECT_TRUE(near(shot->getPixel(4, 950), kHome));
        for (int i = 1; i <= 5; ++i) {
            SCOPED_TRACE("tile " + std::to_string(i));
            const engine::Color4B tile(static_cast<uint8_t>(255 - 18 * i), 240, 250, 255);
            const engine::Color4B seen = shot->getPixel(522, 250 + 130 * (i - 1) + 60);
            if (i == 1) {
                EXPECT_FALSE(near(seen, kHome, 30)) << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
            } else {
                EXPECT_TRUE(near(seen, tile)) << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
            }
        }
        // Below the window the scene's background shows again.
        EXPECT_TRUE(near(shot->getPixel(522, 900), kHome));
    }
}
