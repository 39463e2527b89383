// The whole game as a player meets it, headless with the Java stand-in on a fresh data folder: the
// title, the map under its guides, the make-up, the hair salon, the guitar workshop, the boutique
// and the stage studio each to its settlement and back to the map, the concert, the ranking and the
// level reached, the tower, home. Then the program starts again on the same data and shows what
// the first run left. Screenshots are checked for content at each step; neither run may fail to
// load an asset, by its record or by its log.
//
// The frame is 320 x 480, half the game's design size, so that llvmpipe draws the two runs in a
// few minutes; the script and the checks name design points, halved on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../assets/AssetCheck.h"
#include "ProgramRun.h"
#include "engine/platform/UserDefault.h"

namespace {

namespace fs = std::filesystem;
using engine::Color4B;
using Pixel = std::function<bool(const Color4B&)>;

// Design points (from the top-left) of the 640 x 960 game.
struct P {
    int x, y;
};
struct Box {
    P from, to;
};

// The title and the map.
const P kPlay{320, 760}, kSkip{540, 610}, kNotepad{56, 848}, kRanking{590, 804}, kRankingClose{580, 66};
const P kBeauty{100, 620}, kSalon{180, 430}, kBoutique{210, 850}, kStageStudio{530, 370}, kShowCentre{330, 530},
    kTower{335, 230};
const P kToDoGuitar{485, 492};  // the to-do list's third GO
const P kGoOn{320, 720};        // the level-reached popup's "TAP TO GO ON"
// Every module's HUD: NEXT or DONE bottom right, MAP bottom left; the settlement's COLLECT.
const P kNext{556, 868}, kMapButton{84, 868}, kCollect{160, 630};
// The boutique: the category column (scrolled up it shows the guitars), the item cells (3 and 5
// open with a video, 4 costs 20 fans, 6 costs 30), the preview's PHOTO and the frame's SAVE.
const P kColumnLow{585, 800}, kColumnHigh{585, 300}, kGuitarBox{590, 795};
const P kCell[] = {{470, 195}, {470, 300}, {470, 410}, {470, 515}, {470, 620}, {470, 725}};
const P kVideoBadge3{495, 432}, kPriceBadge4{495, 545}, kPriceBadge6{495, 750};
const P kPhoto{320, 800}, kSave{400, 755};
const Box kModel{{74, 380}, {400, 740}};  // where the guitar hangs across her
// The stage studio's strip: its first two cells from the category picture.
const P kStrip1{411, 722}, kStrip2{305, 722};
// The concert: MUSIC, NEXT (lower than a module's), the panel's OK.
const P kMusic{320, 730}, kShowNext{556, 905}, kNextFace{525, 870}, kOk{320, 868};
const Box kFans{{480, 25}, {600, 70}};  // the fans counter's digits
// The panel's first star; the ranking's band rows and its own-band row at the foot.
const P kStar1{172, 270};
const Box kMyBand{{40, 890}, {600, 935}};
// The tower's storeys on its first screen: the garage (1), the school (2), the concert hall (5).
const P kStorey[] = {{366, 330}, {583, 600}, {0, 0}, {0, 0}, {600, 300}};

const char* const kJvm = "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
constexpr double kScale = 0.5;

int scaled(int v) { return static_cast<int>(std::lround(v * kScale)); }

bool near(const Color4B& a, const Color4B& b, int slack = 12) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}
bool popupCream(const Color4B& c) { return near(c, {255, 246, 224, 255}, 10); }
bool green(const Color4B& c) { return c.g > 180 && c.r < 120 && c.b < 140; }
bool gold(const Color4B& c) { return c.r > 220 && c.g > 170 && c.b < 120; }
bool videoOrange(const Color4B& c) { return near(c, {255, 122, 26, 255}, 16); }
bool sunGold(const Color4B& c) { return near(c, {255, 194, 26, 255}, 16); }
bool grey(const Color4B& c) { return std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 20; }
bool colourful(const Color4B& c) {
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi - lo > 80;
}

// A screenshot of the half-size frame, read at design points.
class Shot {
public:
    explicit Shot(engine::RefPtr<engine::Image> image) : _image(std::move(image)) {}
    explicit operator bool() const { return _image != nullptr; }
    engine::Image* image() const { return _image.get(); }
    Color4B at(P p) const { return _image->getPixel(scaled(p.x), scaled(p.y)); }
    // Matching frame pixels in the box.
    int count(const Box& b, const Pixel& match) const {
        int n = 0;
        for (int y = std::max(0, scaled(b.from.y)); y <= std::min(_image->getHeight() - 1, scaled(b.to.y)); ++y)
            for (int x = std::max(0, scaled(b.from.x)); x <= std::min(_image->getWidth() - 1, scaled(b.to.x)); ++x)
                n += match(_image->getPixel(x, y));
        return n;
    }
    // Matching frame pixels in the square of design radius r around p (at most (r + 1)^2).
    int around(P p, int r, const Pixel& match) const { return count({{p.x - r, p.y - r}, {p.x + r, p.y + r}}, match); }
    // Frame pixels of the box that differ from the other shot by more than 60 (summed over r, g, b).
    int changed(const Shot& other, const Box& b) const {
        int n = 0;
        for (int y = scaled(b.from.y); y <= scaled(b.to.y); ++y)
            for (int x = scaled(b.from.x); x <= scaled(b.to.x); ++x) {
                const Color4B p = _image->getPixel(x, y), q = other._image->getPixel(x, y);
                n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
            }
        return n;
    }
    // Colour buckets (4 bits a channel) that cover at least 0.1 % of the frame: a drawn screen
    // has many, a blank or a flat one a handful.
    int colours() const {
        std::map<int, int> buckets;
        for (int y = 0; y < _image->getHeight(); ++y)
            for (int x = 0; x < _image->getWidth(); ++x) {
                const Color4B c = _image->getPixel(x, y);
                ++buckets[(c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4)];
            }
        const int least = _image->getWidth() * _image->getHeight() / 1000;
        return static_cast<int>(std::count_if(buckets.begin(), buckets.end(), [least](auto& b) { return b.second >= least; }));
    }
    // The map's grass in the lower-left corner and its sky at the top, in full colour or dimmed by a guide.
    bool showsMap(bool dimmed) const {
        const Color4B grass = at({8, 950}), sky = at({320, 10});
        const bool hues = grass.g > grass.r && grass.g > grass.b && sky.b > sky.g && sky.g > sky.r;
        return hues && (dimmed ? sky.b < 130 : sky.b > 200);
    }

private:
    engine::RefPtr<engine::Image> _image;
};

class PlayThrough : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        fs::create_directories(path("data"));
    }
    int run(const std::string& name, const std::string& script) {
        write(name + ".txt", script + "quit\n");
        return runProgram("--headless --size 320x480 --seed 7 --script " + name + ".txt --log " + name + ".log --asset-record " +
                              name + ".record",
                          kJvm);
    }
    Shot shot(const std::string& name) const {
        Shot s(screenshot(name + ".png"));
        EXPECT_TRUE(s) << name << "\n" << output;
        return s;
    }
    // Every failed load of a run: its record's, a recorded file that does not read again, and its
    // log's complaints of a missing or unreadable asset.
    std::vector<std::string> failedLoads(const std::string& name) const {
        std::vector<std::string> failed = assetcheck::checkRecord(BS_ASSET_TREE, path(name + ".record"));
        std::istringstream log(read(name + ".log"));
        for (std::string line; std::getline(log, line);)
            for (const char* complaint : {"not found", "cannot load", "cannot be loaded", "unreadable", "cannot decode"})
                if (line.find(complaint) != std::string::npos) failed.push_back(name + ".log: " + line);
        return failed;
    }

    static std::string at(P p) { return std::to_string(scaled(p.x)) + " " + std::to_string(scaled(p.y)); }
    static std::string tap(P p, double wait) { return tapThenWait(scaled(p.x), scaled(p.y), wait); }
    static std::string touch(const char* phase, P p, double wait) { return touchThenWait(phase, scaled(p.x), scaled(p.y), wait); }
    static std::string drag(P from, P to) { return "drag " + at(from) + " " + at(to) + " 0.5\nwait 1\n"; }
    static std::string shoot(const std::string& name) { return "shot " + name + ".png\n"; }
    static std::string wait(double seconds) { return "wait " + std::to_string(seconds) + "\n"; }
    // A tool taken from its rest, lifted a little, rubbed in rows to and fro over a box, let go.
    static std::string rub(P tool, Box box, int dx, int dy, double step = 0.016) {
        std::string s = touch("down", tool, 0.1) + touch("move", {tool.x, tool.y - 30}, 0.1);
        bool back = false;
        P last = tool;
        for (int y = box.from.y; y <= box.to.y; y += dy, back = !back)
            for (int i = 0; i <= (box.to.x - box.from.x) / dx; ++i) {
                last = {back ? box.to.x - i * dx : box.from.x + i * dx, y};
                s += touch("move", last, step);
            }
        return s + touch("up", last, 1.5);
    }
    // A guide's tips skipped, then the guide ended by a press that moves in its hole (nothing entered).
    static std::string endGuideIn(P hole) {
        return tap(kSkip, 0.5) + touch("down", hole, 0) + touch("move", {hole.x + 30, hole.y}, 0) +
               touch("up", {hole.x + 30, hole.y}, 1);
    }
    // A module's last steps: DONE, NEXT in the preview, the settlement's COLLECT back to the map.
    static std::string finish(const std::string& module) {
        return tap(kNext, 2) + shoot(module + "-preview") + tap(kNext, 4) + shoot(module + "-settlement") + tap(kCollect, 6);
    }

    // The make-up: a free hair from the comb's grid, the pages walked with the lips painted on the way.
    static std::string makeUp() {
        std::string s = tap(kBeauty, 5) + shoot("makeup") + tap({210, 760}, 1.5) + tap({570, 295}, 1);
        for (int page = 2; page <= 8; ++page) s += tap(kNext, 1.2);
        s += touch("down", {240, 770}, 0.1) + touch("move", {240, 730}, 0.1);
        for (int y = 585; y <= 645; y += 8)
            for (int x = 295; x <= 395; x += 15) s += touch("move", {x, y}, 0.02);
        s += touch("up", {395, 645}, 1) + shoot("makeup-lips");
        for (int page = 9; page <= 11; ++page) s += tap(kNext, 1.2);
        return s + finish("makeup");
    }
    // The salon's twelve tools over the hair, a colour and a highlight brushed on.
    static std::string salon() {
        const P right{530, 685}, shower{530, 340}, brush{100, 700}, neck{330, 660};
        const Box head{{110, 230}, {530, 640}};
        std::string s = tap(kSalon, 6) + shoot("salon") + touch("down", {540, 690}, 0.1);
        for (P p : {P{520, 690}, P{450, 680}, P{380, 670}, neck}) s += touch("move", p, 0.1);
        s += touch("up", neck, 2);
        s += rub(right, {{60, 620}, {270, 720}}, 20, 15) + rub(right, head, 30, 40);
        s += rub(shower, {{100, 120}, {540, 460}}, 30, 40) + rub(right, {{150, 250}, {500, 450}}, 50, 50, 0.05);
        s += rub(right, head, 60, 25) + rub(right, {{100, 610}, {540, 700}}, 25, 25);
        s += rub(right, head, 60, 25) + rub(right, {{180, 380}, {460, 480}}, 25, 25);
        s += rub(right, head, 60, 25) + shoot("salon-tools");
        s += tap({568, 295}, 0.5) + rub(brush, {{130, 170}, {500, 470}}, 35, 30);
        s += tap(kNext, 2.5) + tap({568, 400}, 0.5) + rub(brush, {{130, 170}, {500, 470}}, 35, 30);
        return s + tap(kNext, 2.5) + tap(kNext, 4) + shoot("salon-settlement") + tap(kCollect, 6);
    }
    // The guitar, from the to-do list's GO: the star shape, its body painted, a belt; leaving
    // saves its picture.
    static std::string guitar() {
        const P shapes{567, 303}, star{456, 286}, paint{62, 650}, belt{456, 670};
        std::string s = tap(kToDoGuitar, 8) + shoot("guitar") + tap(shapes, 2) + tap(star, 3) + tap(shapes, 1);
        s += touch("down", paint, 0.1) + touch("move", {paint.x, paint.y - 40}, 0.1);
        for (int y = 420; y <= 700; y += 20)
            for (int x = 150; x <= 350; x += 25) s += touch("move", {x, y}, 0.02);
        s += touch("up", {350, 700}, 2) + shoot("guitar-painted") + tap(belt, 1.5) + tap(shapes, 2);
        return s + finish("guitar");
    }
    // The boutique: a free top, one bought with fans (two taps), one opened by a video, the painted
    // guitar, and a photo of the look saved from the preview.
    static std::string boutique() {
        std::string s = tap(kBoutique, 8) + shoot("dress") + tap(kCell[1], 1.5) + shoot("dress-free");
        s += tap(kCell[3], 1) + tap(kCell[3], 1.5) + shoot("dress-bought") + tap(kCell[2], 4) + shoot("dress-video");
        s += drag(kColumnLow, kColumnHigh) + tap(kGuitarBox, 1.5) + tap(kCell[0], 1.5) + shoot("dress-guitar");
        s += tap(kNext, 2) + shoot("dress-preview") + tap(kPhoto, 1) + shoot("dress-frame") + tap(kSave, 3);
        return s + tap(kNext, 4) + shoot("dress-settlement") + tap(kCollect, 6);
    }
    // The stage studio: one free pick in each of the six categories, NEXT between them.
    static std::string stage() {
        std::string s = tap(kStageStudio, 8) + shoot("stage");
        const P picks[] = {kStrip2, kStrip1, kStrip2, kStrip1, kStrip2, kStrip2};
        for (int i = 0; i < 6; ++i) s += (i > 0 ? tap(kNext, 2.5) : "") + tap(picks[i], 2) + shoot("stage-pick" + std::to_string(i + 1));
        return s + finish("stage");
    }
    // The concert: the count-down, the show, a note, NEXT once it shows, the statistics, OK.
    static std::string concert() {
        std::string s = tap(kShowCentre, 5) + shoot("countdown") + wait(5.5) + shoot("show-early") + wait(7) + shoot("show");
        s += tap(kMusic, 0.5) + shoot("show-note") + wait(3.5) + shoot("show-paid");
        return s + tap(kShowNext, 3) + shoot("panel") + tap(kOk, 6);
    }
};

}  // namespace

TEST_F(PlayThrough, TheWholeGameThenAStartOnTheSameData) {
    std::string s = wait(5) + shoot("title") + tap(kPlay, 5) + shoot("map-makeup-guide") + tap(kSkip, 0.5) + makeUp();
    s += shoot("map-dress-guide") + endGuideIn({210, 830}) + salon();
    s += shoot("map-todo-guide") + tap(kSkip, 0.5) + tap(kNotepad, 1.5) + shoot("todo") + guitar();
    s += shoot("map-level-1") + tap(kGoOn, 3) + boutique() + wait(2) + shoot("map-boutique") + stage() + wait(2);
    s += shoot("map-stage") + concert() + shoot("ranking") + tap(kRankingClose, 1.5) + shoot("map-level-2");
    s += tap(kGoOn, 3) + tap(kTower, 6) + shoot("tower") + tap(kStorey[0], 0.5) + shoot("tower-halo");
    s += tap(kMapButton, 6) + shoot("map-last") + "key back\n" + wait(6) + shoot("home");
    ASSERT_EQ(run("first", s), 0) << output;
    int fans = -1, level = -1, shows = -1;
    readStore([&](engine::UserDefault* u) {
        fans = u->getIntegerForKey("data_key_vgc", -1);
        level = u->getIntegerForKey("user_key_level", -1);
        shows = u->getIntegerForKey("kUserLiveNumber", -1);
    });

    // The program again on the same data: the map without a guide, the ranking, the tower, the
    // boutique with guitar 1 picked (a new run starts from the default clothes), the back key.
    std::string again = wait(5) + shoot("title-again") + tap(kPlay, 5) + shoot("map-again") + tap(kRanking, 1.5);
    again += shoot("ranking-again") + tap(kRankingClose, 1.5) + tap(kTower, 6) + shoot("tower-again") + tap(kMapButton, 6);
    again += tap(kBoutique, 8) + shoot("dress-again") + drag(kColumnLow, kColumnHigh) + tap(kGuitarBox, 1.5);
    again += tap(kCell[0], 1.5) + shoot("dress-again-guitar") + "key back\n" + wait(6) + shoot("map-again-last");
    ASSERT_EQ(run("again", again), 0) << output;

    for (const char* name : {"first", "again"}) {
        const auto failed = failedLoads(name);
        EXPECT_TRUE(failed.empty()) << name << " failed to load:\n" << ::testing::PrintToString(failed);
    }

    // Every step's screen is drawn: many colours, none blank.
    std::map<std::string, Shot> shots;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".png") {
            const std::string name = entry.path().stem().string();
            shots.emplace(name, shot(name));
            EXPECT_GT(shots.at(name).colours(), 12) << name << " looks blank";
        }
    auto get = [&](const std::string& name) -> const Shot& {
        static const Shot none(nullptr);
        auto it = shots.find(name);
        EXPECT_NE(it, shots.end()) << name << " was not taken";
        return it == shots.end() ? none : it->second;
    };
    for (const char* name : {"title", "map-makeup-guide", "makeup", "makeup-settlement", "salon-settlement", "guitar-painted",
                             "guitar-settlement", "dress-free", "dress-bought", "dress-video", "dress-guitar", "dress-frame",
                             "dress-settlement", "stage-pick6", "stage-settlement", "countdown", "show-early", "show",
                             "show-note", "show-paid", "panel", "ranking", "map-level-1", "map-level-2", "tower", "home", "title-again",
                             "map-again", "ranking-again", "tower-again", "dress-again", "dress-again-guitar"})
        ASSERT_TRUE(get(name)) << name;

    // The title, at the start, at the end and at the second start: its stage floor, the logo's pink
    // plate, PLAY's green.
    for (const char* name : {"title", "home", "title-again"}) {
        const Shot& title = get(name);
        EXPECT_TRUE(near(title.at({4, 950}), {100, 0, 0, 255}, 6) && near(title.at({20, 300}), {232, 51, 107, 255}) &&
                    near(title.at({200, 790}), {47, 191, 91, 255}))
            << name;
    }
    // The level-reached popup's pink banner, for level 1 after the first modules and for level 2
    // after the concert (once the ranking has closed).
    const Box bannerTop{{240, 154}, {400, 162}};  // 81 x 5 frame pixels above its words
    for (const char* name : {"map-level-1", "map-level-2"})
        EXPECT_GT(get(name).count(bannerTop, [](const Color4B& c) { return near(c, {255, 46, 136, 255}); }), 360) << name;
    // The map under each of its three guides, then in full colour once they are over.
    for (const char* name : {"map-makeup-guide", "map-dress-guide", "map-todo-guide"})
        EXPECT_TRUE(get(name).showsMap(true)) << name;
    EXPECT_GT(get("map-makeup-guide").at(kBeauty).r + get("map-makeup-guide").at(kBeauty).g, 400) << "the beauty salon in the hole";
    for (const char* name : {"map-boutique", "map-stage", "map-last"}) EXPECT_TRUE(get(name).showsMap(false)) << name;
    // Each module's settlement popup with its COLLECT.
    for (const char* name : {"makeup-settlement", "salon-settlement", "guitar-settlement", "dress-settlement", "stage-settlement"}) {
        EXPECT_GT(get(name).around({200, 400}, 12, popupCream), 100) << name;
        EXPECT_GT(get(name).around(kCollect, 12, green), 60) << name << "'s COLLECT";
    }
    // The boutique: the bought top's price and the video top's badge gone once they are worn.
    EXPECT_GT(get("dress-free").around(kPriceBadge4, 16, sunGold), 30) << "top 4's price before it is bought";
    EXPECT_LT(get("dress-bought").around(kPriceBadge4, 16, sunGold), 5) << "no price on the bought top";
    EXPECT_LT(get("dress-video").around(kVideoBadge3, 16, videoOrange), 5) << "no badge on the unlocked top";
    EXPECT_GT(get("dress-frame").around({320, 500}, 40, popupCream) + get("dress-frame").around({320, 870}, 40, popupCream), 0);
    // The concert: NEXT only after its first seconds; the note's fan on the counter; one star won.
    EXPECT_LT(get("show-early").around(kNextFace, 12, green), 10) << "NEXT hidden early in the show";
    EXPECT_GT(get("show").around(kNextFace, 12, green), 40) << "NEXT shown 5 s into the show";
    EXPECT_EQ(get("show").changed(get("show-note"), kFans), 0);
    EXPECT_GT(get("show-note").changed(get("show-paid"), kFans), 10) << "the note's fan";
    EXPECT_GT(get("panel").around(kStar1, 12, gold), 40) << "the statistics panel's first star";
    // The tower: the reached garage in colour.
    EXPECT_GT(get("tower").around(kStorey[0], 60, colourful), 1000) << "the garage in colour";

    // What the first run left. The counter shows the balance it ended with.
    EXPECT_GT(fans, 0);
    EXPECT_EQ(get("map-last").changed(get("map-again"), kFans), 0) << "the fans counter shows the first run's balance";
    EXPECT_TRUE(get("map-again").showsMap(false)) << "no make-up guide again";
    // The saved level and the tower's reached storeys agree (the storeys on its first screen).
    EXPECT_GE(level, 2) << "the level reached before the tower";
    for (int storey : {1, 2, 5}) {
        const Shot& tower = get("tower-again");
        const P place = kStorey[storey - 1];
        if (storey <= level)
            EXPECT_GT(tower.around(place, 60, colourful), 1000) << "storey " << storey << " reached";
        else
            EXPECT_GT(tower.around(place, 30, grey), 600) << "storey " << storey << " not reached";
    }
    // One concert on the ranking, as the first run's ranking showed it after the show.
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(get("ranking").changed(get("ranking-again"), kMyBand), 0) << "the band's own row";
    // The bought top carries no badge; the one never paid for keeps its price, and the one a video
    // opened is locked again (a video opens an item until the next launch).
    EXPECT_LT(get("dress-again").around(kPriceBadge4, 16, sunGold), 5) << "no price on the bought top";
    EXPECT_GT(get("dress-again").around(kPriceBadge6, 16, sunGold), 30);
    EXPECT_GT(get("dress-again").around(kVideoBadge3, 16, videoOrange), 30);
    // The painted guitar, from the data folder, on the model once guitar 1 is picked again: the
    // colour the picture has most of, not on her before.
    engine::RefPtr<engine::Image> render = screenshot("data/guitar_render.png");
    ASSERT_TRUE(render) << "the workshop's picture";
    std::map<int, int> paints;
    for (int y = 0; y < render->getHeight(); ++y)
        for (int x = 0; x < render->getWidth(); ++x) {
            const Color4B c = render->getPixel(x, y);
            if (c.a == 255 && colourful(c)) ++paints[(c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3)];
        }
    ASSERT_FALSE(paints.empty());
    const int key = std::max_element(paints.begin(), paints.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const Color4B paint((key >> 10) << 3 | 4, ((key >> 5) & 31) << 3 | 4, (key & 31) << 3 | 4, 255);
    auto painted = [paint](const Color4B& c) { return near(c, paint, 14); };
    EXPECT_GT(get("dress-again-guitar").count(kModel, painted), get("dress-again").count(kModel, painted) + 1000)
        << "the painted guitar on the model";
    // The saved photo decodes.
    std::vector<std::string> photos;
    for (const auto& entry : fs::directory_iterator(path("data/default"))) photos.push_back(entry.path().string());
    ASSERT_EQ(photos.size(), 1u);
    engine::RefPtr<engine::Image> photo = engine::Image::create();
    EXPECT_TRUE(photo->initWithImageFile(photos[0]) && photo->getWidth() > 100) << photos[0];
}
