// Plays the make-up scene in the desktop program headless with the Java stand-in host, as a player
// would: in from the title through the map, a grid opened and a hair chosen, one hair unlocked by a video and
// one bought with fans, the pages walked with the lips painted on the way, the preview, the
// settlement and back on the map. Reads its screenshots and the saved store.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "ProgramRun.h"
#include "engine/platform/UserDefault.h"

namespace {

using Pixel = std::function<bool(const engine::Color4B&)>;

// Frame pixels (from the top-left) on the 640 x 960 frame.
struct P {
    int x, y;
};
const P kPageButton{556, 868};  // the HUD's right button: next page, done, then finish
const P kComb{210, 760};        // page 1's first tool: opens the hair grid
// The grid's cells, top to bottom; hair 3 is unlocked by a video, hair 4 costs 20 fans.
const P kCell[] = {{570, 190}, {570, 295}, {570, 400}, {570, 505}, {570, 610}, {570, 715}};
const P kVideoBadge{580, 425}, kFansBadge{590, 530};  // on cells 3 and 4
const P kLipstick{240, 770};                           // page 8's second tool
const P kCollect{160, 630};                            // the settlement popup's COLLECT
const P kLeftButton{84, 885};                          // MAP, BACK in the preview
const P kDesk{200, 760};                               // the tool table, dropped in the preview

// The face at rest: skin, the iris of the left eye, the hair.
const P kSkin{320, 470}, kIris{279, 425}, kHair{150, 560};
// The lips' canvas on the face.
const P kLipsFrom{275, 498}, kLipsTo{365, 542};
// The hair grid's tile colours, cell by cell, left of the icons.
const engine::Color4B kTiles[] = {{255, 95, 162, 255}, {255, 178, 26, 255}, {61, 220, 151, 255},
                                  {74, 163, 255, 255}, {181, 123, 255, 255}, {255, 122, 77, 255}};
const int kTileX = 527;  // the tile's coloured ring, left of the icon's card

bool near(const engine::Color4B& a, const engine::Color4B& b, int slack = 8) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}
bool skin(const engine::Color4B& c) { return near(c, {255, 217, 191, 255}, 12); }
bool iris(const engine::Color4B& c) { return near(c, {58, 160, 255, 255}, 20); }
bool purpleHair(const engine::Color4B& c) { return near(c, {138, 77, 255, 255}, 12); }
bool videoOrange(const engine::Color4B& c) { return near(c, {255, 122, 26, 255}, 12); }
bool starGold(const engine::Color4B& c) { return near(c, {245, 203, 58, 255}, 14); }
bool popupCream(const engine::Color4B& c) { return near(c, {255, 246, 224, 255}, 8); }
bool collectGreen(const engine::Color4B& c) { return c.g > 180 && c.r < 120 && c.b < 140; }
bool mapPurple(const engine::Color4B& c) { return near(c, {182, 134, 255, 255}, 14); }
bool backBlue(const engine::Color4B& c) { return near(c, {107, 180, 255, 255}, 14); }

class MakeUpRun : public ProgramRunTest {
protected:
    // The way in to the make-up scene from a fresh start: the title's PLAY once its logo is in,
    // then on the map past the first guide's tips (SKIP) to the beauty salon in the guide's hole.
    static std::string intoMakeUp() { return "wait 5\n" + tap({320, 760}, 5) + tap({540, 610}, 0.5) + tap({100, 620}, 5); }

    // The program with the stand-in host, the store seeded with a fans balance first.
    int run(const std::string& script, int fans) { return runGameWithFans(script, fans); }
    static std::string tap(P p, double wait) { return tapThenWait(p.x, p.y, wait); }
    static std::string touch(const char* what, P p, double wait) { return touchThenWait(what, p.x, p.y, wait); }
    // A tool taken from the bar, pulled up out of it and rubbed to and fro over a box of the face
    // (its tip follows the finger, a little off it), then let go.
    static std::string rub(P tool, P from, P to) {
        std::string s = touch("down", tool, 0.1) + touch("move", {tool.x, tool.y - 40}, 0.1);
        for (int y = from.y; y <= to.y; y += 8)
            for (int x = from.x; x <= to.x; x += 15) s += touch("move", {x, y}, 0.02);
        return s + touch("up", to, 1);
    }
    static int count(engine::Image* image, P p, int r, const Pixel& match) { return countAround(image, p.x, p.y, r, match); }
    // Pixels of the box that differ clearly between two pictures.
    static int changed(engine::Image* a, engine::Image* b, P from, P to) {
        return changedPixels(a, b, from.x, from.y, to.x, to.y, 60);
    }
};

}  // namespace

TEST_F(MakeUpRun, FromHomeThroughToolsGridUnlocksPreviewAndSettlementToTheMap) {
    std::string s = intoMakeUp() + "shot face.png\n";
    // The comb opens the hair grid; a free hair is worn.
    s += tap(kComb, 1.5) + "shot grid.png\n" + tap(kCell[1], 1) + "shot hair2.png\n";
    // Hair 3 by a video (the stand-in plays it for a second and rewards), hair 4 by two taps
    // paying 20 of the 50 fans seeded.
    s += tap(kCell[2], 4) + "shot video.png\n";
    s += tap(kCell[3], 1) + "shot priced.png\n" + tap(kCell[3], 1.5) + "shot bought.png\n";
    // Through the pages to the lipsticks (page 8), the lips painted: the tip is up and to the
    // left of the finger.
    for (int page = 2; page <= 8; ++page) s += tap(kPageButton, 1.2);
    s += "shot lips-before.png\n" + rub(kLipstick, {295, 585}, {395, 645}) + "shot lips.png\n";
    // On to the last page, where the button is the done button: the preview, then finishing;
    // the popup's COLLECT comes in after a moment.
    for (int page = 9; page <= 11; ++page) s += tap(kPageButton, 1.2);
    s += "shot last.png\n" + tap(kPageButton, 2) + "shot preview.png\n";
    s += tap(kPageButton, 4) + "shot settlement.png\n" + tap(kCollect, 6) + "shot map.png\n";
    ASSERT_EQ(run(s, 50), 0) << output;

    auto face = shot("face.png"), grid = shot("grid.png"), hair2 = shot("hair2.png"), video = shot("video.png");
    auto priced = shot("priced.png"), bought = shot("bought.png"), lipsBefore = shot("lips-before.png");
    auto lips = shot("lips.png"), last = shot("last.png"), preview = shot("preview.png");
    auto settlement = shot("settlement.png"), map = shot("map.png");
    ASSERT_TRUE(face && grid && hair2 && video && priced && bought && lipsBefore && lips && last && preview &&
                settlement && map);

    EXPECT_GT(count(face.get(), kSkin, 4, skin), 70) << "the face";
    EXPECT_GT(count(face.get(), kIris, 2, iris), 15) << "its eye";
    EXPECT_GT(count(face.get(), kHair, 4, purpleHair), 70) << "its hair";

    for (int i = 0; i < 6; ++i) {
        const engine::Color4B& tile = kTiles[i];
        EXPECT_GT(count(grid.get(), {kTileX, kCell[i].y}, 2, [&](const engine::Color4B& c) { return near(c, tile); }), 20)
            << "grid cell " << i + 1;
        // Each cell holds its icon: the cream card, and the item drawn on it.
        const engine::Color4B card{255, 250, 240, 255};
        EXPECT_GT(count(grid.get(), {kCell[i].x - 30, kCell[i].y}, 4, [&](const engine::Color4B& c) { return near(c, card); }),
                  40)
            << "icon card " << i + 1;
        EXPECT_GT(count(grid.get(), {kCell[i].x, kCell[i].y}, 8, [&](const engine::Color4B& c) {
                      return !near(c, card) && !near(c, tile);
                  }),
                  100)
            << "icon drawing " << i + 1;
    }
    EXPECT_GT(count(grid.get(), kVideoBadge, 6, videoOrange), 40) << "hair 3's video badge";
    EXPECT_GT(count(grid.get(), kFansBadge, 4, starGold), 20) << "hair 4's price";
    EXPECT_EQ(count(hair2.get(), kHair, 4, purpleHair), 0) << "hair 2 worn";
    EXPECT_EQ(count(video.get(), kVideoBadge, 6, videoOrange), 0) << "the video unlocked hair 3";
    EXPECT_GT(changed(hair2.get(), video.get(), {100, 250}, {180, 650}), 1000) << "and it is worn";
    EXPECT_GT(count(priced.get(), kFansBadge, 4, starGold), 20) << "one tap on a priced cell buys nothing";
    EXPECT_EQ(changed(video.get(), priced.get(), {100, 250}, {180, 650}), 0) << "nor wears it";
    EXPECT_EQ(count(bought.get(), kFansBadge, 4, starGold), 0) << "the second tap bought hair 4";
    EXPECT_GT(changed(priced.get(), bought.get(), {100, 250}, {180, 650}), 1000) << "and it is worn";

    EXPECT_GT(changed(lipsBefore.get(), lips.get(), kLipsFrom, kLipsTo), 300) << "the lipstick painted the lips";

    EXPECT_GT(count(last.get(), kLeftButton, 4, mapPurple), 40) << "the map button on the last page";
    EXPECT_GT(count(preview.get(), kLeftButton, 4, backBlue), 40) << "the preview's back button";
    EXPECT_GT(changed(last.get(), preview.get(), {kDesk.x - 10, kDesk.y - 10}, {kDesk.x + 10, kDesk.y + 10}), 300)
        << "the tool table dropped out of the preview";
    EXPECT_GT(count(settlement.get(), {200, 400}, 6, popupCream), 150) << "the settlement popup";
    EXPECT_GT(count(settlement.get(), kCollect, 6, collectGreen), 100) << "its COLLECT";
    EXPECT_TRUE(showsMapUnderAGuide(map.get())) << "back on the map, under its next guide";

    readStore([](engine::UserDefault* u) {
        EXPECT_TRUE(u->getBoolForKey("isFinishMakeup", false));
        EXPECT_TRUE(u->getBoolForKey("10203", false)) << "hair 3, unlocked by the video";
        EXPECT_TRUE(u->getBoolForKey("10204", false)) << "hair 4, bought";
        EXPECT_FALSE(u->getBoolForKey("10206", false)) << "hair 6, never paid for";
    });
    // 20 paid of 50; the first choices and uses paid a few back (2 to 5 each).
    const int fans = storedFans();
    EXPECT_GE(fans, 30 + 2);
    EXPECT_LE(fans, 30 + 5 * 4);
    const std::string log = read("data/host.log");
    EXPECT_NE(log.find("rewarded outcome"), std::string::npos) << log;
}
