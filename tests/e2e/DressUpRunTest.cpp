// Plays the boutique in the desktop program headless with the Java stand-in host, as a player
// would: in from the title through the map's boutique (or its to-do list), a dress, a top (the
// dress gone), an item bought with fans, one unlocked by a video, the guitar painted in the
// workshop (a known picture in the data folder) on the model, next, the settlement and the map's
// tick. And the band-name page: the box tapped, a name typed, START, the name shown. Reads
// screenshots and the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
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
const P kPlay{320, 760}, kSkip{540, 610}, kBoutique{210, 850};
const P kToDo{55, 850}, kDressUpGo{486, 607};  // the map's to-do button; its list's fourth GO
// The category column on the right: scrolled up to its end it shows "dress" and "guitar"; back
// down, "top" is in its first place.
const P kColumnLow{585, 800}, kColumnHigh{585, 300};
const P kTopBox{585, 530}, kDressBox{585, 710}, kGuitarBox{590, 795};
// The item grid's cells, top to bottom: in every category 1 and 2 are free, 3 and 5 open with a
// video, 4 costs 20 fans and 6 costs 30. Their badges (a video's orange, a price's gold sun).
const P kCell[] = {{470, 195}, {470, 300}, {470, 410}, {470, 515}, {470, 620}, {470, 725}};
const P kVideoBadge{495, 432}, kPriceBadge{495, 545};
const P kRightButton{556, 868};  // DONE, then NEXT in the preview
const P kCollect{160, 630};      // the settlement popup's COLLECT
// On the model: the chest, the skirt's hem (left of the legs), the jeans.
const P kChest{250, 560}, kShoulder{200, 470}, kSkirt{150, 760}, kJeans{300, 700};
const P kModelFrom{74, 380}, kModelTo{400, 740};  // where the guitar hangs across her
// The tick's flight from the boutique to the to-do button.
const P kFlightFrom{0, 690}, kFlightTo{330, 900};
const int kFlightShots = 60;

const engine::Color4B kTopOne{255, 95, 168, 255}, kTopTwo{58, 160, 255, 255}, kTopThree{255, 212, 59, 255};
const engine::Color4B kTopFour{138, 77, 255, 255};
const engine::Color4B kDressTwo{58, 160, 255, 255}, kJeansBlue{74, 125, 255, 255};
// The painted guitar left by the workshop: a flat sky-blue picture of its box's size.
const engine::Color4B kPainted{0, 200, 255, 255};
const int kGuitarW = 200, kGuitarH = 460;

// The band-name page: the name box, START, the plate the received name is shown on.
const P kNameBox{320, 445}, kStart{320, 560};
const P kTypedFrom{130, 420}, kTypedTo{330, 468};
const P kPlateFrom{200, 158}, kPlateTo{440, 202};  // inside its rim
const P kPopupFrame{70, 300};

const char* const kJvmAsan = "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";

bool near(const engine::Color4B& a, const engine::Color4B& b, int slack = 8) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}
bool dark(const engine::Color4B& c) { return c.r + c.g + c.b < 300; }
bool white(const engine::Color4B& c) { return c.r > 245 && c.g > 245 && c.b > 245; }
bool plum(const engine::Color4B& c) { return near(c, {84, 33, 107, 255}, 10); }
bool popupPurple(const engine::Color4B& c) { return near(c, {138, 77, 255, 255}, 10); }
bool videoOrange(const engine::Color4B& c) { return near(c, {255, 122, 26, 255}, 10); }
bool sunGold(const engine::Color4B& c) { return near(c, {255, 194, 26, 255}, 10); }
bool tickGreen(const engine::Color4B& c) { return near(c, {47, 191, 91, 255}, 10); }
bool popupCream(const engine::Color4B& c) { return near(c, {255, 246, 224, 255}, 8); }
bool collectGreen(const engine::Color4B& c) { return c.g > 180 && c.r < 120 && c.b < 140; }
Pixel is(const engine::Color4B& colour) {
    return [colour](const engine::Color4B& c) { return near(c, colour); };
}

class DressUpRun : public ProgramRunTest {
protected:
    // From a fresh start: the title's PLAY once its logo is in; on the map the first guide's tips
    // skipped and the guide ended by a press in its hole that moves (no module entered), then the
    // boutique.
    static std::string intoBoutique() {
        return "wait 5\n" + tap(kPlay, 5) + tap(kSkip, 0.5) + "down 100 620\nmove 130 620\nup 130 620\nwait 1\n" +
               tap(kBoutique, 8);
    }
    static std::string drag(P from, P to) {
        return "drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
               std::to_string(to.y) + " 0.5\nwait 1\n";
    }
    // The workshop's picture, as its visit leaves it in the data folder.
    void paintedGuitar() {
        std::filesystem::create_directories(path("data"));
        std::vector<unsigned char> px;
        for (int i = 0; i < kGuitarW * kGuitarH; ++i) px.insert(px.end(), {kPainted.r, kPainted.g, kPainted.b, 255});
        engine::RefPtr<engine::Image> image = engine::Image::create();
        ASSERT_TRUE(image->initWithRawData(px.data(), px.size(), kGuitarW, kGuitarH));
        ASSERT_TRUE(image->saveToFile(path("data/guitar_render.png"), false));
    }
    static int around(engine::Image* image, P p, int r, const Pixel& match) {
        return countAround(image, p.x, p.y, r, match);
    }
    // The most matching pixels in any 70 x 70 square (10-pixel steps) of the box.
    static int densest(engine::Image* image, P from, P to, const Pixel& match) {
        int most = 0;
        for (int y = from.y; y + 70 <= to.y; y += 10)
            for (int x = from.x; x + 70 <= to.x; x += 10) most = std::max(most, count(image, {x, y}, {x + 69, y + 69}, match));
        return most;
    }
    int runDemo(const std::string& script) {
        std::filesystem::create_directories(path("data"));
        write("s.txt", script + "quit\n");
        return runProgram("--headless --seed 7 --demo bandname --script s.txt --log log.txt", kJvmAsan);
    }
    static std::string tap(P p, double wait) { return tapThenWait(p.x, p.y, wait); }
    static int count(engine::Image* image, P from, P to, const Pixel& match) {
        int n = 0;
        for (int y = from.y; y <= to.y; ++y)
            for (int x = from.x; x <= to.x; ++x) n += match(image->getPixel(x, y));
        return n;
    }
};

}  // namespace

TEST_F(DressUpRun, FromTheMapOutfitsUnlocksThePaintedGuitarSettlementAndTheTick) {
    paintedGuitar();
    std::string s = intoBoutique() + "shot boutique.png\n";
    // A dress, then a top: the dress goes, the jeans come back.
    s += drag(kColumnLow, kColumnHigh) + tap(kDressBox, 1.5) + tap(kCell[1], 1.5) + "shot dress.png\n";
    s += drag(kColumnHigh, kColumnLow) + tap(kTopBox, 1.5) + tap(kCell[1], 1.5) + "shot top.png\n";
    // Top 4 for 20 fans: one tap marks it, the second in a row buys it. Top 3 by a video (the
    // stand-in plays it for a second and rewards).
    s += tap(kCell[3], 1) + "shot priced.png\n" + tap(kCell[3], 1.5) + "shot bought.png\n";
    s += tap(kCell[2], 4) + "shot video.png\n";
    // Guitar 1: the one painted in the workshop.
    s += drag(kColumnLow, kColumnHigh) + tap(kGuitarBox, 1.5) + tap(kCell[0], 1.5) + "shot guitar.png\n";
    // DONE, NEXT, the settlement's COLLECT; on the map the tick flies from the boutique to the to-do.
    s += tap(kRightButton, 2) + "shot preview.png\n" + tap(kRightButton, 4) + "shot settlement.png\n";
    // The map comes after the loading page, whose length depends on the loads: the flight (a
    // fifth of a second) is looked for in shots 0.05 s apart.
    s += tap(kCollect, 2.5);
    for (int i = 0; i < kFlightShots; ++i) s += "shot flight" + std::to_string(i) + ".png\nwait 0.05\n";
    s += "shot map.png\n";
    ASSERT_EQ(runGameWithFans(s, 100), 0) << output;

    auto boutique = shot("boutique.png"), dress = shot("dress.png"), top = shot("top.png");
    auto priced = shot("priced.png"), bought = shot("bought.png"), video = shot("video.png");
    auto guitar = shot("guitar.png"), preview = shot("preview.png"), settlement = shot("settlement.png");
    auto map = shot("map.png");
    ASSERT_TRUE(boutique && dress && top && priced && bought && video && guitar && preview && settlement && map);

    // The starting look: top 1 and the jeans. The grid shows the tops, their badges on 3 and 4.
    EXPECT_GT(around(boutique.get(), kChest, 6, is(kTopOne)), 120) << "top 1";
    EXPECT_GT(around(boutique.get(), kJeans, 6, is(kJeansBlue)), 120) << "the jeans";
    EXPECT_GT(around(boutique.get(), kVideoBadge, 8, videoOrange), 60) << "top 3's video badge";
    EXPECT_GT(around(boutique.get(), kPriceBadge, 8, sunGold), 60) << "top 4's price";
    // The dress over both halves; then a top takes it off and brings the saved jeans back.
    EXPECT_GT(around(dress.get(), kSkirt, 6, is(kDressTwo)), 120) << "dress 2's skirt";
    EXPECT_EQ(around(dress.get(), kChest, 6, is(kTopOne)), 0) << "no top under the dress";
    EXPECT_EQ(around(dress.get(), kJeans, 6, is(kJeansBlue)), 0) << "no jeans under the dress";
    EXPECT_EQ(around(top.get(), kSkirt, 6, is(kDressTwo)), 0) << "the dress gone";
    EXPECT_GT(around(top.get(), kJeans, 6, is(kJeansBlue)), 120) << "the jeans back";
    // The priced top: worn only after the second tap, its badge gone; the video's likewise.
    EXPECT_GT(around(top.get(), kShoulder, 6, is(kTopTwo)), 120) << "top 2";
    EXPECT_GT(around(priced.get(), kShoulder, 6, is(kTopTwo)), 120) << "one tap on a priced cell wears nothing";
    EXPECT_GT(around(bought.get(), kShoulder, 6, is(kTopFour)), 120) << "top 4 worn";
    EXPECT_GT(around(priced.get(), kPriceBadge, 8, sunGold), 60) << "nor buys it";
    EXPECT_EQ(around(bought.get(), kPriceBadge, 8, sunGold), 0) << "no badge on the bought top";
    EXPECT_EQ(around(video.get(), kVideoBadge, 8, videoOrange), 0) << "no badge on the unlocked top";
    EXPECT_GT(around(video.get(), kChest, 6, is(kTopThree)), 120) << "top 3 worn";
    // Guitar 1 across her, in the painted picture's colour, which nothing else on screen has.
    EXPECT_EQ(count(video.get(), kModelFrom, kModelTo, is(kPainted)), 0);
    EXPECT_GT(count(guitar.get(), kModelFrom, kModelTo, is(kPainted)), 30000) << "the painted guitar";

    EXPECT_GT(count(preview.get(), kModelFrom, kModelTo, is(kPainted)), 30000) << "the preview keeps the look";
    EXPECT_GT(around(settlement.get(), {200, 400}, 6, popupCream), 150) << "the settlement popup";
    EXPECT_GT(around(settlement.get(), kCollect, 6, collectGreen), 100) << "its COLLECT";
    // The tick: a compact green disc (the map fading in has that green spread all over it).
    int tick = 0;
    for (int i = 0; i < kFlightShots; ++i)
        if (auto flight = shot("flight" + std::to_string(i) + ".png")) {
            const int disc = densest(flight.get(), kFlightFrom, kFlightTo, tickGreen);
            if (count(flight.get(), {0, 0}, {639, 959}, tickGreen) < 2 * disc) tick = std::max(tick, disc);
        }
    EXPECT_GT(tick, 400) << "the tick on its way to the to-do";
    EXPECT_TRUE(showsMapUnderAGuide(map.get())) << "back on the map, under its next guide";

    readStore([](engine::UserDefault* u) {
        EXPECT_TRUE(u->getBoolForKey("isFinishDress", false));
        EXPECT_TRUE(u->getBoolForKey("20103", false)) << "top 3, unlocked by the video";
        EXPECT_TRUE(u->getBoolForKey("20104", false)) << "top 4, bought";
        EXPECT_FALSE(u->getBoolForKey("20106", false)) << "top 6, never paid for";
    });
    // 20 paid of 100; three first choices paid 2 to 4 each, the settlement a few more.
    const int fans = storedFans();
    EXPECT_GE(fans, 80 + 3 * 2);
    EXPECT_LE(fans, 80 + 3 * 4 + 20);
    EXPECT_NE(read("data/host.log").find("rewarded outcome"), std::string::npos);
}

TEST_F(DressUpRun, TheToDoListLeadsToTheBoutique) {
    // On the map, the guide ended without entering a module; the to-do list's fourth GO.
    std::string s = "wait 5\n" + tap(kPlay, 5) + tap(kSkip, 0.5) + "down 100 620\nmove 130 620\nup 130 620\nwait 1\n";
    s += tap(kToDo, 2) + tap(kDressUpGo, 8) + "shot boutique.png\n";
    ASSERT_EQ(runGameWithFans(s, 0), 0) << output;
    auto boutique = shot("boutique.png");
    ASSERT_TRUE(boutique);
    EXPECT_GT(around(boutique.get(), kChest, 6, is(kTopOne)), 120) << "the band member in top 1";
    EXPECT_GT(around(boutique.get(), kVideoBadge, 8, videoOrange), 60) << "the tops' grid";
}

TEST_F(DressUpRun, BandNamePageTakesATypedName) {
    std::string s = "wait 2\nshot open.png\n" + tap(kNameBox, 0.5) + "text Rockers\nwait 0.5\nshot typed.png\n";
    s += tap(kStart, 2) + "shot named.png\n";
    ASSERT_EQ(runDemo(s), 0) << output;
    auto open = shot("open.png"), typed = shot("typed.png"), named = shot("named.png");
    ASSERT_TRUE(open && typed && named);

    EXPECT_TRUE(popupPurple(open->getPixel(kPopupFrame.x, kPopupFrame.y))) << "the popup opens over the boutique";
    EXPECT_EQ(count(open.get(), kTypedFrom, kTypedTo, dark), 0) << "an empty box";
    EXPECT_GT(count(typed.get(), kTypedFrom, kTypedTo, dark), 150) << "the typed name shows in the box";
    // START: the popup goes and the page shows the name it handed back, white on its plate.
    EXPECT_FALSE(popupPurple(named->getPixel(kPopupFrame.x, kPopupFrame.y))) << "the popup gone";
    EXPECT_GT(count(named.get(), kPlateFrom, kPlateTo, plum), 6000) << "the plate";
    EXPECT_GT(count(named.get(), kPlateFrom, kPlateTo, white), 300) << "the name on it";
    EXPECT_NE(read("log.txt").find("band name: Rockers"), std::string::npos) << read("log.txt");
}
