// Plays the stage studio and the concert in the desktop program headless with the Java stand-in
// host, as a player would with the mouse: in from the title through the map's stage studio, a pick
// in each of the six categories (each a priced cell tapped twice to buy it), done, next, the
// settlement and back on the map; then the show centre: the count-down, the show on the stage the
// player designed, a note, a light change, NEXT once it shows, the statistics panel and OK back to
// the map. Reads its screenshots and the saved store.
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
const P kPlay{320, 760}, kSkip{540, 610};
const P kStageStudio{530, 400}, kShowCentre{330, 590};
const P kFirstCell{68, 710};  // the strip's first cell
const P kHudRight{556, 905};  // NEXT, then DONE on the last category; NEXT in the preview and the show
const P kNextGreen{525, 870};  // NEXT's green face beside its arrow
const P kCollect{160, 630};   // the settlement popup's COLLECT
const P kMusic{320, 730}, kLights{80, 730};
const P kOk{320, 868};  // the statistics panel's OK
// The counter's digits, top right.
const P kFansFrom{480, 25}, kFansTo{600, 70};
// The city wallpaper picked (not the brick wall of index 1): a lit window and two buildings left
// and right of the band, where the stage design shows them too.
const P kWindow{60, 300}, kLeftBuilding{30, 380}, kRightBuilding{600, 300};
// The keyboard's body right of the performer: the purple keyboard picked (index 1 is a grey one).
const P kKeyboard[] = {{450, 385}, {500, 385}, {600, 385}};
const engine::Color4B kPurpleKeys{176, 107, 255, 255};
// The panel's stars (from the top): the first won, the second an empty place.
const P kStar1{172, 270}, kStar2{246, 256};

bool near(const engine::Color4B& a, const engine::Color4B& b, int slack = 12) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}
bool litWindow(const engine::Color4B& c) { return c.r > 230 && c.g > 190 && c.b < 170; }
bool nightBlue(const engine::Color4B& c) { return c.b > 100 && c.b > c.r + 50 && c.b > c.g + 50; }
std::string text(const engine::Color4B& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}
bool popupCream(const engine::Color4B& c) { return near(c, {255, 246, 224, 255}, 8); }
bool green(const engine::Color4B& c) { return c.g > 180 && c.r < 120 && c.b < 140; }
bool gold(const engine::Color4B& c) { return c.r > 220 && c.g > 170 && c.b < 120; }
bool countDownBlue(const engine::Color4B& c) { return near(c, {58, 160, 255, 255}, 16); }
// The blue light mood's beams and sparkles.
bool coolLight(const engine::Color4B& c) { return c.b > 220 && c.g > 190 && c.r < 200; }

class ConcertRun : public ProgramRunTest {
protected:
    static std::string tap(P p, double wait) { return tapThenWait(p.x, p.y, wait); }
    static std::string touch(const char* what, P p, double wait) { return touchThenWait(what, p.x, p.y, wait); }
    // A map guide ended by a press in its hole that moves (no module entered).
    static std::string endGuide(P hole) {
        return touch("down", hole, 0) + touch("move", {hole.x + 30, hole.y}, 0) + touch("up", {hole.x + 30, hole.y}, 1);
    }
    static int count(engine::Image* image, P p, int r, const Pixel& match) { return countAround(image, p.x, p.y, r, match); }
    static engine::Color4B at(engine::Image* image, P p) { return image->getPixel(p.x, p.y); }
    // The map undimmed: the grass in the lower-left corner green, the sky at the top blue.
    static bool showsMap(engine::Image* shot) {
        const engine::Color4B grass = shot->getPixel(4, 950), sky = shot->getPixel(320, 10);
        return grass.g > grass.r + 50 && grass.g > grass.b + 50 && sky.b > sky.g && sky.g > sky.r && sky.b > 200;
    }
};

}  // namespace

TEST_F(ConcertRun, StageDesignThenTheShowOnItTheStatisticsAndBackToTheMap) {
    // From a fresh start: the title's PLAY; the map's first guide and the boutique guide ended.
    std::string s = "wait 5\n" + tap(kPlay, 5) + tap(kSkip, 0.5) + endGuide({100, 620}) + endGuide({210, 850});
    s += tap(kStageStudio, 8) + "shot stage.png\n";
    // Six categories: bass, drum, floor, microphone, piano, wallpaper; NEXT after each, DONE last.
    for (int category = 1; category <= 6; ++category)
        s += tap(kFirstCell, 0.3) + tap(kFirstCell, 1.5) + "shot pick" + std::to_string(category) + ".png\n" +
             tap(kHudRight, 2);
    s += "shot preview.png\n" + tap(kHudRight, 3) + "shot settlement.png\n" + tap(kCollect, 6);
    // Back on the map its boutique guide comes again.
    s += tap(kSkip, 0.5) + endGuide({210, 850}) + "wait 3\nshot map.png\n";
    // The concert: the count-down over the band, the show (NEXT not yet, then shown), a note, a
    // light change, NEXT, the panel, OK.
    s += tap(kShowCentre, 5) + "shot countdown.png\n" + "wait 5.5\nshot early.png\nwait 7\nshot show.png\n";
    s += tap(kMusic, 0.5) + "shot note.png\n" + tap(kLights, 1) + "shot light.png\nwait 3\nshot paid.png\n";
    s += tap(kHudRight, 3) + "shot panel.png\n" + tap(kOk, 6) + "shot back.png\n";
    ASSERT_EQ(runGameWithFans(s, 500), 0) << output;

    auto stage = shot("stage.png"), pick1 = shot("pick1.png"), pick6 = shot("pick6.png"), preview = shot("preview.png");
    auto settlement = shot("settlement.png"), map = shot("map.png"), countdown = shot("countdown.png");
    auto early = shot("early.png"), show = shot("show.png"), note = shot("note.png"), light = shot("light.png");
    auto paid = shot("paid.png"), panel = shot("panel.png"), back = shot("back.png");
    ASSERT_TRUE(stage && pick1 && pick6 && preview && settlement && map && countdown && early && show && note && light &&
                paid && panel && back);

    // The studio: the strip's first category shows NEXT only once something is picked.
    EXPECT_LT(count(stage.get(), kNextGreen, 6, green), 20) << "no NEXT before a pick";
    EXPECT_GT(count(pick1.get(), kNextGreen, 6, green), 100) << "NEXT after the first pick";
    // The wallpaper picked is on the studio's stage, and stays in the preview.
    EXPECT_FALSE(litWindow(at(pick1.get(), kWindow))) << "the game's wall before its pick";
    for (engine::Image* image : {pick6.get(), preview.get()}) {
        EXPECT_TRUE(litWindow(at(image, kWindow))) << text(at(image, kWindow));
        EXPECT_TRUE(nightBlue(at(image, kLeftBuilding))) << text(at(image, kLeftBuilding));
    }
    EXPECT_GT(count(settlement.get(), {200, 400}, 6, popupCream), 150) << "the settlement popup";
    EXPECT_TRUE(showsMap(map.get())) << "back on the map after the studio";

    // The count-down's "3" over the stage, then the show without NEXT for its first seconds.
    EXPECT_GT(count(countdown.get(), {320, 440}, 20, countDownBlue), 300) << "the count-down";
    EXPECT_LT(count(early.get(), kNextGreen, 6, green), 20) << "NEXT hidden early in the show";
    EXPECT_GT(count(show.get(), kNextGreen, 6, green), 100) << "NEXT shown 5 s into the show";
    // The stage the player designed: the city wallpaper and the purple keyboard.
    EXPECT_TRUE(litWindow(at(show.get(), kWindow))) << "the wallpaper's window: " << text(at(show.get(), kWindow));
    for (P p : {kLeftBuilding, kRightBuilding})
        EXPECT_TRUE(nightBlue(at(show.get(), p))) << "the wallpaper's building at " << p.x << ": " << text(at(show.get(), p));
    for (P p : kKeyboard)
        EXPECT_TRUE(near(at(show.get(), p), kPurpleKeys, 16)) << "the keyboard at " << p.x << ": " << text(at(show.get(), p));
    // The note pays its fan when it has flown: the counter changes; the lights turn blue.
    EXPECT_EQ(changedPixels(show.get(), note.get(), kFansFrom.x, kFansFrom.y, kFansTo.x, kFansTo.y, 60), 0);
    EXPECT_GT(changedPixels(note.get(), paid.get(), kFansFrom.x, kFansFrom.y, kFansTo.x, kFansTo.y, 60), 30)
        << "the note's fan";
    EXPECT_GT(countAround(light.get(), 320, 400, 300, coolLight), countAround(note.get(), 320, 400, 300, coolLight) + 300)
        << "the light change";

    // The statistics panel: one star (the studio's task), the second place empty; OK to the map.
    EXPECT_GT(count(panel.get(), kStar1, 6, gold), 100) << "the first star";
    EXPECT_LT(count(panel.get(), kStar2, 6, gold), 10) << "no second star";
    EXPECT_TRUE(showsMapUnderAGuide(back.get())) << "back on the map after OK";

    int shows = -1;
    bool finishedLive = false;
    readStore([&](engine::UserDefault* u) {
        shows = u->getIntegerForKey("kUserLiveNumber", -1);
        finishedLive = u->getBoolForKey("isFinishLive", false);
    });
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(finishedLive) << "the show was ended with NEXT";
}
