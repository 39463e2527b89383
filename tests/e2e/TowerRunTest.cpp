// The achievement tower played in the desktop program headless with the Java stand-in host: in
// from the title through the map's tower with fans for level 2, the reached storeys in colour and
// the others grey, a tap on each reached building moving the one halo, a drag scrolling the town,
// and the map button back to the map. Checked on screenshots and the host's log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ProgramRun.h"

namespace {

// Frame pixels (from the top-left) on the 640 x 960 frame.
struct P {
    int x, y;
};
const P kPlay{320, 760}, kSkip{540, 610};
const P kTowerArea{335, 250};  // the map's "glory_tower" building
const P kMapButton{84, 868};
// The buildings of storeys 1 and 2 and the concert hall of storey 5 (the town's points as frame
// pixels), and boxes the halo covers beside the garage and the school, clear of both and their boards.
const P kGarage{366, 330}, kSchool{583, 600}, kHall{600, 300};
struct Box {
    int x0, y0, x1, y1;
};
const Box kAboveGarage{266, 150, 440, 225}, kLeftOfSchool{420, 520, 475, 650};

bool grey(const engine::Color4B& c) { return std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 20; }
bool colourful(const engine::Color4B& c) {
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi - lo > 80;
}
bool sky(const engine::Color4B& c) { return c.b > 200 && c.b > c.g && c.g > c.r; }
bool mapGrass(const engine::Color4B& c) { return c.g > c.r && c.g > c.b; }

class TowerRun : public ProgramRunTest {
protected:
    static std::string tap(P p, double wait) { return tapThenWait(p.x, p.y, wait); }
    static std::string touch(const char* what, P p, double wait) { return touchThenWait(what, p.x, p.y, wait); }
    static int count(engine::Image* image, P p, int r, bool (*match)(const engine::Color4B&)) {
        return countAround(image, p.x, p.y, r, match);
    }
};

}  // namespace

TEST_F(TowerRun, FromTheMapTheReachedStoreysTakeTheHaloAndTheMapButtonLeads) {
    // Fans for level 2 of the shipped table (100 of 300 for level 3). The first guide on the map
    // is ended by a press in its hole that moves, then the tower.
    std::string s = "wait 5\n" + tap(kPlay, 5) + tap(kSkip, 0.5) + "down 100 620\nmove 130 620\nup 130 620\nwait 1\n";
    s += tap(kTowerArea, 6) + "shot tower.png\n";
    s += tap(kGarage, 0.5) + "shot garage.png\n" + tap(kSchool, 0.5) + "shot school.png\n";
    // A drag to the left scrolls the town (the storeys further right come in); no halo moves.
    s += touch("down", {560, 700}, 0.05);
    for (int x = 520; x >= 160; x -= 40) s += touch("move", {x, 700}, 0.02);
    s += touch("up", {160, 700}, 1) + "shot scrolled.png\n";
    s += tap(kMapButton, 6) + "shot map.png\n";
    ASSERT_EQ(runGameWithFans(s, 150), 0) << output;

    auto tower = shot("tower.png"), garage = shot("garage.png"), school = shot("school.png");
    auto scrolled = shot("scrolled.png"), map = shot("map.png");
    ASSERT_TRUE(tower && garage && school && scrolled && map);

    // The town: sky above, the reached garage and school in colour, the locked concert hall grey.
    EXPECT_GT(count(tower.get(), {200, 200}, 10, sky), 400);
    EXPECT_GT(count(tower.get(), kGarage, 60, colourful), 4000) << "the garage in colour";
    EXPECT_GT(count(tower.get(), kSchool, 50, colourful), 6000) << "the school in colour";
    EXPECT_GT(count(tower.get(), kHall, 35, grey), 3000) << "the concert hall (level 5) grey";
    EXPECT_LT(count(tower.get(), kHall, 35, colourful), 1000);
    // The halo: behind the garage after its tap, then behind the school and gone from the garage.
    auto halo = [](engine::Image* a, engine::Image* b, const Box& box) {
        return changedPixels(a, b, box.x0, box.y0, box.x1, box.y1, 30);
    };
    EXPECT_GT(halo(tower.get(), garage.get(), kAboveGarage), 3000);
    EXPECT_GT(halo(garage.get(), school.get(), kLeftOfSchool), 1500);
    EXPECT_LT(halo(tower.get(), school.get(), kAboveGarage), 800);
    // Scrolled: the garage has gone off the left edge.
    EXPECT_GT(changedPixels(school.get(), scrolled.get(), 200, 250, 500, 400, 60), 10000);
    // Back on the map: its sky and grass (dimmed or not by a guide).
    const engine::Color4B mapSky = map->getPixel(320, 10);
    EXPECT_TRUE(mapSky.b > mapSky.g && mapSky.g > mapSky.r);
    EXPECT_TRUE(mapGrass(map->getPixel(4, 950)));

    const std::string host = read("data/host.log");
    EXPECT_NE(host.find("full-screen video back"), std::string::npos) << host;
    const std::string log = read("log.txt");
    EXPECT_EQ(log.find("/AchievementScene:"), std::string::npos) << "the tower built without a complaint\n" << log;
    EXPECT_EQ(log.find("achievement_light"), std::string::npos) << "its lights loaded\n" << log;
}
