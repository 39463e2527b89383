// Plays the hair salon in the desktop program headless with the Java stand-in host, as a player
// would with the mouse: in from the title through the map's hair salon, the twelve tools one by
// one, a colour and a highlight chosen in the grid and painted, next, done, the settlement and
// back on the map. Reads its screenshots and the saved store.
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
const P kHairSalon{180, 430};  // the map's hair salon: its awning and door, right of the HUD's buttons
// The tools at rest: on the right of the model (the shower higher up), the brushes on the left.
const P kRightTool{530, 685}, kShower{530, 340}, kBrush{100, 700};
const P kNeck{330, 660};                        // where the neckerchief is dropped
const P kNext{556, 868}, kCollect{160, 630};   // the HUD's right button; the settlement's COLLECT
// The grid's cells, top to bottom: their icons' colours (red is colour 2, orange highlight 3).
const P kCell[] = {{568, 190}, {568, 295}, {568, 400}, {568, 505}, {568, 610}, {568, 715}};
const engine::Color4B kIcons[] = {{255, 95, 168, 255}, {255, 75, 75, 255}, {255, 154, 46, 255},
                                  {255, 212, 59, 255}, {79, 211, 107, 255}, {63, 182, 255, 255}};
// The hair: all of it, the split ends left of the neck, the fringe over the eyes.
const P kHairFrom{120, 200}, kHairTo{520, 660};
const P kEndsFrom{130, 600}, kEndsTo{220, 690};
const P kFringeFrom{200, 318}, kFringeTo{440, 380};
const P kFace{320, 470}, kLeftLock{170, 600};

bool near(const engine::Color4B& a, const engine::Color4B& b, int slack = 10) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}
bool skin(const engine::Color4B& c) { return near(c, {255, 217, 191, 255}); }
bool foam(const engine::Color4B& c) { return c.r > 225 && c.g > 225 && c.b > 235; }
bool red(const engine::Color4B& c) { return near(c, kIcons[1]); }
bool popupCream(const engine::Color4B& c) { return near(c, {255, 246, 224, 255}, 8); }
bool collectGreen(const engine::Color4B& c) { return c.g > 180 && c.r < 120 && c.b < 140; }

constexpr double kFrame = 0.016;  // a script wait of one frame

class HairRun : public ProgramRunTest {
protected:
    // From a fresh start: the title's PLAY once its logo is in; on the map the first guide's tips
    // skipped and the guide ended by a press in its hole that moves (no module entered), then the
    // hair salon.
    static std::string intoSalon() {
        return "wait 5\n" + tap(kPlay, 5) + tap(kSkip, 0.5) + "down 100 620\nmove 130 620\nup 130 620\nwait 1\n" +
               tap(kHairSalon, 6);
    }
    int run(const std::string& script, int fans) { return runGameWithFans(script, fans); }
    static std::string tap(P p, double wait) { return tapThenWait(p.x, p.y, wait); }
    static std::string touch(const char* what, P p, double wait) { return touchThenWait(what, p.x, p.y, wait); }
    // A tool taken from its rest, lifted a little, then rubbed in rows to and fro over a box
    // (its working end is off the finger: the table's response point), then let go.
    static std::string rub(P tool, P from, P to, int dx, int dy, double wait = kFrame) {
        std::string s = touch("down", tool, 0.1) + touch("move", {tool.x, tool.y - 30}, 0.1);
        bool back = false;
        P last = tool;
        for (int y = from.y; y <= to.y; y += dy, back = !back)
            for (int i = 0; i <= (to.x - from.x) / dx; ++i) {
                last = {back ? to.x - i * dx : from.x + i * dx, y};
                s += touch("move", last, wait);
            }
        return s + touch("up", last, 1.5);
    }
    static int count(engine::Image* image, P p, int r, const Pixel& match) { return countAround(image, p.x, p.y, r, match); }
    static int changed(engine::Image* a, engine::Image* b, P from, P to) {
        return changedPixels(a, b, from.x, from.y, to.x, to.y, 60);
    }
};

}  // namespace

TEST_F(HairRun, FromTheMapThroughTheTwelveToolsColourHighlightsSettlementAndBack) {
    std::string s = intoSalon() + "shot salon.png\n";
    // The neckerchief dragged onto the neck; shampoo rubbed onto the hand at the left (the
    // bottle's nozzle is below the finger); the hair lathered all over; the shower (its water
    // runs below it) swept over all the foam.
    s += touch("down", {540, 690}, 0.1);
    for (P p : {P{520, 690}, P{450, 680}, P{380, 670}, kNeck}) s += touch("move", p, 0.1);
    s += touch("up", kNeck, 2);
    s += rub(kRightTool, {60, 620}, {270, 720}, 20, 15) + rub(kRightTool, {110, 230}, {530, 640}, 30, 40);
    s += "shot lathered.png\n" + rub(kShower, {100, 120}, {540, 460}, 30, 40) + "shot washed.png\n";
    // Dried, combed, the split ends cut, combed, the fringe cut, combed into the final style.
    s += rub(kRightTool, {150, 250}, {500, 450}, 50, 50, 0.05);
    s += rub(kRightTool, {110, 230}, {530, 640}, 60, 25) + "shot combed.png\n";
    s += rub(kRightTool, {100, 610}, {540, 700}, 25, 25) + "shot cut.png\n";
    s += rub(kRightTool, {110, 230}, {530, 640}, 60, 25) + "shot fringe.png\n";
    s += rub(kRightTool, {180, 380}, {460, 480}, 25, 25) + "shot fringe-cut.png\n";
    s += rub(kRightTool, {110, 230}, {530, 640}, 60, 25) + "shot grid.png\n";
    // Red chosen and painted; next; the third highlight chosen and painted; next; done.
    s += tap(kCell[1], 0.5) + rub(kBrush, {130, 170}, {500, 470}, 35, 30) + "shot coloured.png\n";
    s += tap(kNext, 2.5) + "shot highlights.png\n" + tap(kCell[2], 0.5) + rub(kBrush, {130, 170}, {500, 470}, 35, 30);
    s += "shot highlighted.png\n" + tap(kNext, 2.5) + "shot preview.png\n";
    s += tap(kNext, 4) + "shot settlement.png\n" + tap(kCollect, 6) + "shot map.png\n";
    ASSERT_EQ(run(s, 10), 0) << output;

    auto salon = shot("salon.png"), lathered = shot("lathered.png"), washed = shot("washed.png");
    auto combed = shot("combed.png"), cut = shot("cut.png"), fringe = shot("fringe.png"), fringeCut = shot("fringe-cut.png");
    auto grid = shot("grid.png"), coloured = shot("coloured.png"), highlights = shot("highlights.png");
    auto highlighted = shot("highlighted.png"), preview = shot("preview.png"), settlement = shot("settlement.png");
    auto map = shot("map.png");
    ASSERT_TRUE(salon && lathered && washed && combed && cut && fringe && fringeCut && grid && coloured && highlights &&
                highlighted && preview && settlement && map);

    EXPECT_GT(count(salon.get(), kFace, 4, skin), 70) << "the singer in the salon";
    // Washing: foam all over the hair, then rinsed away, the hair wet and changed.
    const int white = countAround(salon.get(), 320, 300, 150, foam);  // the mirror's shine, the eyes
    EXPECT_GT(countAround(lathered.get(), 320, 300, 150, foam), white + 20000) << "the lather";
    EXPECT_LT(countAround(washed.get(), 320, 300, 150, foam), white + 2000) << "rinsed";
    EXPECT_GT(changed(salon.get(), washed.get(), kHairFrom, kHairTo), 5000) << "the hair after the washing";
    // The cuts: the split ends, then the fringe, gone.
    EXPECT_GT(changed(combed.get(), cut.get(), kEndsFrom, kEndsTo), 1500) << "the split ends cut";
    EXPECT_GT(changed(fringe.get(), fringeCut.get(), kFringeFrom, kFringeTo), 3000) << "the fringe cut";
    // The grid: each cell shows its icon.
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(count(grid.get(), kCell[i], 4, [&](const engine::Color4B& c) { return near(c, kIcons[i]); }), 60)
            << "icon " << i + 1;
    // The colour: the hair red where it was not; the highlights over it.
    EXPECT_EQ(count(grid.get(), kLeftLock, 4, red), 0);
    EXPECT_GT(count(coloured.get(), kLeftLock, 4, red), 60) << "painted red";
    EXPECT_GT(changed(grid.get(), coloured.get(), kHairFrom, kHairTo), 20000) << "the hair after the colour";
    EXPECT_GT(changed(highlights.get(), highlighted.get(), kHairFrom, kHairTo), 3000) << "highlights painted";
    EXPECT_GT(changed(coloured.get(), highlights.get(), {500, 150}, {620, 800}), 3000) << "the grid's highlights";
    // The preview keeps the style (the lock left of the face; the eyes may blink).
    EXPECT_EQ(changed(highlighted.get(), preview.get(), {150, 200}, {205, 600}), 0) << "the preview keeps the style";
    EXPECT_GT(count(settlement.get(), {200, 400}, 6, popupCream), 150) << "the settlement popup";
    EXPECT_GT(count(settlement.get(), kCollect, 6, collectGreen), 100) << "its COLLECT";
    EXPECT_TRUE(showsMapUnderAGuide(map.get())) << "back on the map, under its next guide";

    // Ten steps paid 2 to 5 fans each, the settlement more; 10 were seeded.
    EXPECT_GE(storedFans(), 10 + 20);
}
