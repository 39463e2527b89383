// Plays the stage studio in the desktop program headless with the Java stand-in host, as a
// player would: in from the title through the map's stage studio, one pick in each of the six
// categories with NEXT between them, DONE, NEXT, the settlement's COLLECT and the map's tick
// flying from the studio to the to-do notepad. Reads its screenshots and the saved store.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "engine/platform/UserDefault.h"

namespace {

using Pixel = std::function<bool(const engine::Color4B&)>;

// Frame pixels (from the top-left) on the 640 x 960 frame.
struct P {
    int x, y;
};
struct Box {
    int x0, y0, x1, y1;
};
const P kPlay{320, 760}, kSkip{540, 610}, kStageStudio{530, 370};  // the map's "stage_design" area
// The strip's cells from its right end (item 1 beside the category picture), and that picture.
const P kCell1{411, 722}, kCell2{305, 722}, kPanelPicture{566, 712};
const P kRightButton{556, 868};  // NEXT, then DONE, then NEXT in the preview
const P kCollect{160, 630};      // the settlement popup's COLLECT
// Where each item bone's picture lies: the bone at the screen centre plus its place (y up).
Box around(int bx, int by, int w, int h) { return {320 + bx - w / 2, 480 - by - h / 2, 320 + bx + w / 2, 480 - by + h / 2}; }
const Box kBass = around(-200, 100, 130, 300), kDrum = around(0, 200, 280, 210), kMicrophone = around(-20, -50, 100, 330),
          kPiano = around(250, 100, 190, 200);
// The wall above the riser and the floor above the panel: what no instrument covers.
const Box kWall{30, 140, 160, 230}, kFloor{180, 540, 460, 600};
const engine::Color4B kTick{47, 191, 91, 255};

bool near(const engine::Color4B& a, const engine::Color4B& b, int slack) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}
// Item 1 is pink and item 2 blue in every category: pink as drawn, blue also shaded or under a
// light beam (never the purple of a wall).
bool itemPink(const engine::Color4B& c) { return near(c, {255, 95, 168, 255}, 30); }
bool itemBlue(const engine::Color4B& c) { return c.b > 150 && c.g > 90 && c.r < 140 && c.b > c.r + 60; }
bool popupCream(const engine::Color4B& c) { return near(c, {255, 246, 224, 255}, 8); }
bool buttonGreen(const engine::Color4B& c) { return c.g > 180 && c.r < 120 && c.b < 140; }
bool buttonOrange(const engine::Color4B& c) { return c.r > 220 && c.g > 100 && c.g < 190 && c.b < 80; }

int countIn(engine::Image* image, const Box& b, const Pixel& match) {
    int n = 0;
    for (int y = std::max(0, b.y0); y <= std::min(image->getHeight() - 1, b.y1); ++y)
        for (int x = std::max(0, b.x0); x <= std::min(image->getWidth() - 1, b.x1); ++x) n += match(image->getPixel(x, y));
    return n;
}
int area(const Box& b) { return (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1); }

class StageRun : public ProgramRunTest {
protected:
    // From a fresh start: the title's PLAY once its logo is in; on the map the first guide's tips
    // skipped and the guide ended by a press in its hole that moves, then the stage studio,
    // whose opening brings the panel in with the bass items.
    static std::string intoStudio() {
        return "wait 5\n" + tap(kPlay, 5) + tap(kSkip, 0.5) + "down 100 620\nmove 130 620\nup 130 620\nwait 1\n" +
               tap(kStageStudio, 8);
    }
    static std::string tap(P p, double wait) { return tapThenWait(p.x, p.y, wait); }
    static int count(engine::Image* image, P p, int r, const Pixel& match) { return countAround(image, p.x, p.y, r, match); }
};

}  // namespace

TEST_F(StageRun, SixPicksThroughTheChainThenTheSettlementAndTheMapsTick) {
    // Picks (free items): bass 2, drum 1, floor 2, microphone 1, piano 2, wallpaper 2; a shot
    // before and after each.
    const std::vector<std::pair<std::string, P>> picks = {{"bass", kCell2},       {"drum", kCell1},  {"floor", kCell2},
                                                          {"microphone", kCell1}, {"piano", kCell2}, {"wallpaper", kCell2}};
    std::string s = intoStudio();
    for (size_t i = 0; i < picks.size(); ++i) {
        if (i > 0) s += tap(kRightButton, 2.5);  // NEXT: the panel out and in with the next category
        s += "shot " + picks[i].first + "-before.png\n" + tap(picks[i].second, 2) + "shot " + picks[i].first + ".png\n";
    }
    s += tap(kRightButton, 2) + "shot preview.png\n" + tap(kRightButton, 4) + "shot settlement.png\n";
    // Back on the map the tick flies once the HUD is in: shots through the arrival.
    s += tap(kCollect, 1.5);
    const int kTickShots = 24;
    for (int i = 0; i < kTickShots; ++i) s += "wait 0.2\nshot tick" + std::to_string(i) + ".png\n";
    s += "wait 2\nshot map.png\n";
    std::filesystem::create_directories(path("data"));
    write("s.txt", s + "quit\n");
    ASSERT_EQ(runProgram("--headless --seed 7 --script s.txt --log log.txt",
                         "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"),
              0)
        << output;

    std::map<std::string, engine::RefPtr<engine::Image>> before, after;
    for (const auto& [key, cell] : picks) {
        before[key] = shot(key + "-before.png");
        after[key] = shot(key + ".png");
        ASSERT_TRUE(before[key] && after[key]) << key;
    }
    auto preview = shot("preview.png"), settlement = shot("settlement.png"), map = shot("map.png");
    ASSERT_TRUE(preview && settlement && map);

    // The studio, not a placeholder: the wall and the floor are on before any pick, NEXT is not.
    engine::Image* studio = before["bass"].get();
    auto brick = [](const engine::Color4B& c) { return c.r > 150 && c.g < 120 && c.b < 110; };
    EXPECT_GT(countIn(studio, kWall, brick), area(kWall) / 3) << "the brick wall";
    auto boards = [](const engine::Color4B& c) { return c.r > 180 && c.g > 120 && c.b < 140 && c.r > c.b + 60; };
    EXPECT_GT(countIn(studio, kFloor, boards), area(kFloor) / 3) << "the wooden floor";
    EXPECT_LT(count(studio, kRightButton, 12, buttonGreen), 20) << "no NEXT before a pick";
    EXPECT_GT(count(studio, kCell1, 30, itemPink), 40) << "the pink bass, item 1, at the strip's right end";

    // Each instrument in its colour at its place, not there before its pick.
    const struct {
        const char* key;
        Box place;
        bool (*colour)(const engine::Color4B&);
    } instruments[] = {{"bass", kBass, itemBlue}, {"drum", kDrum, itemPink}, {"microphone", kMicrophone, itemPink}, {"piano", kPiano, itemBlue}};
    for (const auto& in : instruments) {
        SCOPED_TRACE(in.key);
        const int was = countIn(before[in.key].get(), in.place, in.colour), is = countIn(after[in.key].get(), in.place, in.colour);
        EXPECT_GT(is, was + 400) << was << " -> " << is;
        EXPECT_GT(count(after[in.key].get(), kRightButton, 12, buttonGreen), 100) << "NEXT after the pick";
    }
    // Floor and wall change under their pick.
    EXPECT_GT(changedPixels(before["floor"].get(), after["floor"].get(), kFloor.x0, kFloor.y0, kFloor.x1, kFloor.y1, 90),
              area(kFloor) / 2);
    EXPECT_GT(changedPixels(before["wallpaper"].get(), after["wallpaper"].get(), kWall.x0, kWall.y0, kWall.x1, kWall.y1, 90),
              area(kWall) / 2);
    // The panel shows each category's picture as it comes in.
    for (size_t i = 1; i < picks.size(); ++i)
        EXPECT_GT(changedPixels(before[picks[i - 1].first].get(), before[picks[i].first].get(), kPanelPicture.x - 30,
                                kPanelPicture.y - 30, kPanelPicture.x + 30, kPanelPicture.y + 30, 60),
                  300)
            << picks[i].first << "'s picture";
    // After the wallpaper the button is DONE, which puts the panel away for the preview's NEXT.
    EXPECT_GT(count(after["wallpaper"].get(), kRightButton, 12, buttonOrange), 100) << "DONE";
    EXPECT_GT(changedPixels(after["wallpaper"].get(), preview.get(), 40, 670, 480, 770, 90), 20000) << "the panel away";
    EXPECT_GT(count(preview.get(), kRightButton, 12, buttonGreen), 100) << "the preview's NEXT";
    // The stage keeps every pick in the preview.
    for (const auto& in : instruments)
        EXPECT_GT(countIn(preview.get(), in.place, in.colour), 400)
            << in.key;
    EXPECT_GT(count(settlement.get(), {200, 400}, 6, popupCream), 150) << "the settlement popup";
    EXPECT_GT(count(settlement.get(), kCollect, 6, buttonGreen), 100) << "its COLLECT";

    // The tick: a green disc on its way from the studio (upper right) to the notepad (lower left).
    bool flew = false;
    for (int i = 0; i < kTickShots && !flew; ++i) {
        auto frame = shot("tick" + std::to_string(i) + ".png");
        if (!frame) break;
        const Box path{60, 400, 500, 820};
        flew = countIn(frame.get(), path, [](const engine::Color4B& c) { return near(c, kTick, 12); }) > 1500;
    }
    EXPECT_TRUE(flew) << "the tick on its way to the notepad";
    EXPECT_TRUE(showsMapUnderAGuide(map.get())) << "back on the map, under its next guide";

    readStore([](engine::UserDefault* u) { EXPECT_TRUE(u->getBoolForKey("isFinishStage", false)); });
    EXPECT_GT(storedFans(), 11) << "six first picks paid at least 2 each";
}
