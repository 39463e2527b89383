// The hub as a player meets it, headless with the Java stand-in: the title, PLAY, the loading page,
// the map under its first guide, the to-do and ranking panels, a module and back (the dress guide),
// the back key home; a second start on the same data shows the to-do guide. Checked on screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ProgramRun.h"

namespace {

bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
bool bright(const engine::Color4B& c) { return c.r + c.g + c.b > 600; }

const char* const kJvm = "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";

// Frame pixels (from the top-left) on the 640 x 960 frame.
struct P {
    int x, y;
};
const P kPlay{320, 760}, kSkip{540, 610}, kBeauty{100, 620}, kNotepad{56, 848}, kRanking{590, 804};
const P kTodoClose{580, 88}, kRankingClose{588, 70};

// The town's art where no popup or HUD covers it, and how it shows undimmed.
struct Art {
    P at;
    engine::Color4B color;
};
const Art kTown[] = {
    {{320, 10}, {113, 200, 254, 255}},   // the sky
    {{4, 950}, {134, 216, 108, 255}},    // the grass
    {{330, 550}, {255, 221, 101, 255}},  // the show centre's sign (its marquee blinks beside it)
};
// The guide's dim: black at 160 of 255 over the town.
engine::Color4B dimmed(const engine::Color4B& c) {
    auto d = [](uint8_t v) { return static_cast<uint8_t>(v * 95 / 255); };
    return engine::Color4B(d(c.r), d(c.g), d(c.b), 255);
}

class HubRun : public ProgramRunTest {
protected:
    int run(const std::string& script) {
        write("s.txt", script + "quit\n");
        return runProgram("--headless --script s.txt --log log.txt", kJvm);
    }
    static std::string tap(P p, double wait) { return tapThenWait(p.x, p.y, wait); }
    // The one module the hub enters here, and the way back to the map: the beauty centre's
    // make-up scene, whose HUD's map button leads back, each through the loading page.
    static std::string moduleAndBack() { return tap(kBeauty, 5.0) + "shot module.png\n" + tap({84, 868}, 5.0); }
    // The title: the health notice's red strip, the stage curtain, the green PLAY.
    static bool isTitle(engine::Image* s) {
        return near(s->getPixel(4, 950), {100, 0, 0, 255}, 3) && near(s->getPixel(20, 300), {232, 51, 107, 255}) &&
               near(s->getPixel(200, 790), {47, 191, 91, 255});
    }
    static bool townIs(engine::Image* s, bool dim) {
        for (const Art& a : kTown)
            if (!near(s->getPixel(a.at.x, a.at.y), dim ? dimmed(a.color) : a.color, 24)) return false;
        return true;
    }
    static int occurrences(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
};

}  // namespace

TEST_F(HubRun, TitleMapGuidesPanelsModuleAndHomeThenTheTodoGuideNextTime) {
    std::string s = "wait 4.5\nshot title.png\n" + tap(kPlay, 1.5) + "shot loading.png\nwait 3\nshot guide.png\n";
    // Past the tips; a press in the hole that moves (the tap filter keeps the salon shut) ends the
    // guide without entering.
    s += tap(kSkip, 0.5) + "down 100 620\nmove 130 620\nup 130 620\nwait 1\nshot town.png\n";
    s += tap(kNotepad, 1.5) + "shot todo.png\n" + tap(kTodoClose, 1.5);
    s += tap(kRanking, 1.5) + "shot ranking.png\n" + tap(kRankingClose, 1.5) + "shot closed.png\n";
    s += moduleAndBack() + "shot dress.png\n";
    s += "key back\nwait 6\nshot home.png\n";
    ASSERT_EQ(run(s), 0) << output;

    auto title = shot("title.png"), loading = shot("loading.png"), guide = shot("guide.png"), town = shot("town.png");
    auto todo = shot("todo.png"), ranking = shot("ranking.png"), closed = shot("closed.png");
    auto module = shot("module.png"), dress = shot("dress.png"), home = shot("home.png");
    ASSERT_TRUE(title && loading && guide && town && todo && ranking && closed && module && dress && home);

    EXPECT_TRUE(isTitle(title.get()));
    // The loading page: its stage floor and the curtain's pelmet.
    EXPECT_TRUE(near(loading->getPixel(4, 950), {122, 62, 29, 255}, 3));
    EXPECT_TRUE(near(loading->getPixel(4, 10), {138, 21, 56, 255}, 3));
    // The first arrival: the town dimmed, the beauty centre bright in the guide's hole, its tip
    // bubble white; then the town in full colour once the guide has ended.
    EXPECT_TRUE(townIs(guide.get(), true));
    EXPECT_TRUE(bright(guide->getPixel(kBeauty.x, kBeauty.y)));
    EXPECT_TRUE(bright(guide->getPixel(400, 700))) << "the tip's bubble";
    EXPECT_TRUE(townIs(town.get(), false));
    // The to-do panel: five rows 116 apart, each with its orange number and pink GO.
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        const int y = 260 + 116 * row;
        EXPECT_TRUE(near(todo->getPixel(104, y), {255, 182, 72, 255}));
        EXPECT_TRUE(near(todo->getPixel(486, y + 10), {255, 79, 160, 255}));
    }
    // The ranking: nine rivals in white rows, the player's band in the tenth, highlighted.
    for (int row = 0; row < 10; ++row) {
        SCOPED_TRACE(row);
        const engine::Color4B c = ranking->getPixel(545, 240 + 60 * row);
        if (row < 9) {
            EXPECT_TRUE(bright(c) && c.b > 200);
        } else {
            EXPECT_TRUE(c.r > 230 && c.g > 180 && c.b < 120) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        }
    }
    EXPECT_TRUE(townIs(closed.get(), false)) << "both panels closed";
    // The make-up scene's desk, then the return: the dress guide over the dimmed town.
    EXPECT_TRUE(near(module->getPixel(4, 950), {201, 138, 85, 255}, 3));
    EXPECT_TRUE(showsMapUnderAGuide(dress.get()));
    EXPECT_TRUE(near(dress->getPixel(330, 550), dimmed(kTown[2].color)));
    EXPECT_TRUE(isTitle(home.get())) << "the back key on the map goes home";

    const std::string log = read("log.txt");
    EXPECT_NE(log.find("Java host running"), std::string::npos);
    EXPECT_NE(log.find("preload \"RigResources/makeup/makeup0.png\""), std::string::npos) << "the module entered";
    const std::string host = read("data/host.log");
    EXPECT_EQ(occurrences(host, "full-screen ad home"), 2) << host;
    EXPECT_EQ(occurrences(host, "alert "), 0) << "the map's back key asks nothing";

    // The second start on the same data: the to-do guide, its hole on the notepad, which the
    // player then taps through the hole into the to-do panel.
    ASSERT_EQ(run("wait 4.5\n" + tap(kPlay, 4.5) + "shot todo-guide.png\n" + tap(kSkip, 0.5) + "shot hand.png\n" +
                  tap(kNotepad, 1.5) + "shot todo-again.png\n"),
              0)
        << output;
    auto todoGuide = shot("todo-guide.png"), hand = shot("hand.png"), todoAgain = shot("todo-again.png");
    ASSERT_TRUE(todoGuide && hand && todoAgain);
    EXPECT_TRUE(townIs(todoGuide.get(), true));
    EXPECT_TRUE(townIs(hand.get(), true));
    EXPECT_TRUE(bright(hand->getPixel(56, 830))) << "the notepad in the hole";
    EXPECT_FALSE(bright(hand->getPixel(kBeauty.x, kBeauty.y))) << "the salon dimmed this time";
    EXPECT_TRUE(near(todoAgain->getPixel(104, 260), {255, 182, 72, 255}));
}
