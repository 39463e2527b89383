// Plays the guitar workshop in the desktop program headless with the Java stand-in host, as a
// player would: in from the title through the map's guitar workshop, a shape chosen, the body
// painted with a colour, a sticker dragged, pinched and turned, a second one dropped off the
// guitar, a belt, done, next, the settlement and back on the map. Reads its screenshots, the
// saved store and the guitar picture written on leaving.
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
const P kPlay{320, 760}, kSkip{540, 610}, kGuitarWorkshop{440, 805};  // the map's "guitar_diy" area
// The category tabs, top to bottom: shape, colour, material, pattern, sticker, belt.
const P kColorTab{456, 286}, kStickerTab{456, 574}, kBeltTab{456, 670};
// The item grid's cells, top to bottom (items 1 and 2 are free in every category).
const P kCell[] = {{567, 195}, {567, 303}, {567, 410}, {567, 515}, {567, 620}, {567, 728}};
const P kRightButton{556, 868};  // DONE, then NEXT in the preview
const P kCollect{160, 630};      // the settlement popup's COLLECT
const P kBrush{62, 650};         // the colour brush at rest, near its tip
// Where a new sticker lands (the sticker clip's drop point), where the first one is dragged to,
// and below the guitar's sticker area, where the second one is let go.
const P kDrop{200, 575}, kDragTo{280, 650}, kOffGuitar{200, 950};

// The guitar's layers are 360 x 680 pictures centred 15 points below the armature's design point
// (250, 500): picture pixel (px, py) is frame pixel (70 + px, 135 + py).
const int kLayerLeft = 70, kLayerTop = 135, kLayerW = 360, kLayerH = 680;
// Left of this the resting brush moves in and out of the pictures; right of the guitar box the tabs.
const int kToolRight = 130;
const int kShape = 2;  // the star
const int kColor = 2;  // row 2 of Configs/guitarColor.csv
const engine::Color4B kColorTwo{255, 77, 77, 255};

const char* const kJvmAsan = "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";

bool near(const engine::Color4B& a, const engine::Color4B& b, int slack = 8) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}
bool differs(const engine::Color4B& a, const engine::Color4B& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
}
bool popupCream(const engine::Color4B& c) { return near(c, {255, 246, 224, 255}, 8); }
bool collectGreen(const engine::Color4B& c) { return c.g > 180 && c.r < 120 && c.b < 140; }

class GuitarRun : public ProgramRunTest {
protected:
    // From a fresh start: the title's PLAY once its logo is in; on the map the first guide's tips
    // skipped and the guide ended by a press in its hole that moves (no module entered), then the
    // guitar workshop, whose opening brings the panel in with the shape tab chosen.
    static std::string intoGuitar() {
        return "wait 5\n" + tap(kPlay, 5) + tap(kSkip, 0.5) + "down 100 620\nmove 130 620\nup 130 620\nwait 1\n" +
               tap(kGuitarWorkshop, 8);
    }
    int run(const std::string& script) {
        std::filesystem::create_directories(path("data"));
        write("s.txt", script + "quit\n");
        return runProgram("--headless --seed 7 --script s.txt --log log.txt", kJvmAsan);
    }
    static std::string tap(P p, double wait) { return tapThenWait(p.x, p.y, wait); }
    static std::string touch(const char* what, P p, double wait) {
        return std::string(what) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait " +
               std::to_string(wait) + "\n";
    }
    static std::string drag(P from, P to, double seconds, double wait) {
        return "drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
               std::to_string(to.y) + " " + std::to_string(seconds) + "\nwait " + std::to_string(wait) + "\n";
    }
    // The brush taken from its rest and rubbed to and fro over the body, then let go.
    static std::string rub() {
        std::string s = touch("down", kBrush, 0.1) + touch("move", {kBrush.x, kBrush.y - 40}, 0.1);
        for (int y = 420; y <= 700; y += 20)
            for (int x = 150; x <= 350; x += 25) s += touch("move", {x, y}, 0.02);
        return s + touch("up", {350, 700}, 1);
    }
    static int count(engine::Image* image, P p, int r, const Pixel& match) { return countAround(image, p.x, p.y, r, match); }

    // The stencil of shape n as the frame shows it: true where the shape lets paint, pattern and
    // stickers through (alpha over a half), read from the built asset tree.
    struct Stencil {
        engine::RefPtr<engine::Image> picture;
        // Inside by a margin of `m` pixels (every pixel of the square around it inside), or
        // outside by that margin; false off the picture.
        bool inside(int fx, int fy, int m = 0) const { return all(fx, fy, m, true); }
        bool outside(int fx, int fy, int m = 0) const { return all(fx, fy, m, false); }
        bool all(int fx, int fy, int m, bool in) const {
            for (int y = fy - m; y <= fy + m; ++y)
                for (int x = fx - m; x <= fx + m; ++x) {
                    const int px = x - kLayerLeft, py = y - kLayerTop;
                    if (px < 0 || py < 0 || px >= picture->getWidth() || py >= picture->getHeight()) return !in;
                    if ((picture->getPixel(px, py).a > 127) != in) return false;
                }
            return true;
        }
    };
    static Stencil stencil(int shape) {
        Stencil s{engine::Image::create()};
        const std::string file = std::string(BS_ASSET_TREE) + "/ui/guitar/guitar_shape/" + std::to_string(shape) + "_3.png";
        EXPECT_TRUE(s.picture->initWithImageFile(file)) << file;
        return s;
    }
    // Pixels of the guitar's box (right of the resting tool) that differ clearly between two
    // shots and pass the filter on their frame point.
    static int changedInGuitar(engine::Image* a, engine::Image* b, const std::function<bool(int, int)>& where) {
        int n = 0;
        for (int y = kLayerTop; y < kLayerTop + kLayerH; ++y)
            for (int x = kToolRight; x < kLayerLeft + kLayerW; ++x)
                if (where(x, y) && differs(a->getPixel(x, y), b->getPixel(x, y))) ++n;
        return n;
    }
};

}  // namespace

TEST_F(GuitarRun, FromTheMapShapePaintStickersBeltSettlementAndTheSavedPicture) {
    std::string s = intoGuitar() + "shot guitar.png\n";
    s += tap(kCell[kShape - 1], 2) + "shot shape.png\n";
    // The colour tab brings the brush in (a second's bounce) and shows the rubbing hint once.
    s += tap(kColorTab, 3) + tap(kCell[kColor - 1], 1) + "shot unpainted.png\n" + rub() + "wait 1\nshot painted.png\n";
    // The sticker tab puts the brush away; a sticker lands (the zoom hint plays over it for 2 s).
    s += tap(kStickerTab, 1.5) + "shot nosticker.png\n" + tap(kCell[0], 3.5) + "shot sticker.png\n";
    s += drag(kDrop, kDragTo, 0.5, 1) + "shot dragged.png\n";
    // Two fingers about the sticker, the first on it: spread from 60 to 160 apart (the scale
    // stops at 2) and turned by 30 degrees.
    s += "pinch " + std::to_string(kDragTo.x + 30) + " " + std::to_string(kDragTo.y) + " 60 160 1 0 30\nwait 1\n" +
         "shot pinched.png\n";
    // A second sticker, dragged off the guitar's area and let go: it shrinks away. Dragging from
    // where it was let go back onto the guitar finds nothing to bring back.
    s += tap(kCell[1], 2.5) + "shot second.png\n" + drag(kDrop, kOffGuitar, 0.5, 1) + drag(kOffGuitar, kDrop, 0.5, 1) +
         "shot dropped.png\n";
    s += tap(kBeltTab, 1.5) + tap(kCell[1], 2) + "shot belt.png\n";
    s += tap(kRightButton, 2) + "shot preview.png\n" + tap(kRightButton, 4) + "shot settlement.png\n";
    s += tap(kCollect, 6) + "shot map.png\n";
    ASSERT_EQ(run(s), 0) << output;

    auto guitar = shot("guitar.png"), shape = shot("shape.png"), unpainted = shot("unpainted.png");
    auto painted = shot("painted.png"), nosticker = shot("nosticker.png"), sticker = shot("sticker.png");
    auto dragged = shot("dragged.png"), pinched = shot("pinched.png"), second = shot("second.png");
    auto dropped = shot("dropped.png"), belt = shot("belt.png"), preview = shot("preview.png");
    auto settlement = shot("settlement.png"), map = shot("map.png");
    ASSERT_TRUE(guitar && shape && unpainted && painted && nosticker && sticker && dragged && pinched && second &&
                dropped && belt && preview && settlement && map);

    // The workshop, not a placeholder: the rocker's pink body, the panel's cells, the six tabs.
    const Stencil star = stencil(kShape);
    auto pinkBody = [](const engine::Color4B& c) { return c.r > 220 && c.g < 190 && c.b > 130 && c.b < 230; };
    EXPECT_GT(count(guitar.get(), {150, 700}, 6, pinkBody), 120) << "the rocker's body";
    EXPECT_GT(changedInGuitar(guitar.get(), shape.get(), [](int, int) { return true; }), 5000) << "the star replaced it";

    // The colour: inside the star the body takes colour 2; outside it nothing changes.
    const int inside = changedInGuitar(unpainted.get(), painted.get(), [&](int x, int y) { return star.inside(x, y, 2); });
    const int outside = changedInGuitar(unpainted.get(), painted.get(), [&](int x, int y) { return star.outside(x, y, 2); });
    EXPECT_GT(inside, 4000) << "paint inside the shape";
    EXPECT_LT(outside, 40) << "paint outside the shape";
    int coloured = 0;
    for (int y = 460; y < 720; ++y)
        for (int x = 150; x < 350; ++x)
            if (star.inside(x, y, 2) && near(painted->getPixel(x, y), kColorTwo, 24)) ++coloured;
    EXPECT_GT(coloured, 3000) << "in colour " << kColor << " of the table";

    // The sticker: where it lands, then where it was dragged (gone from the landing place).
    auto footprint = [&](engine::Image* shotWithSticker) {
        return changedInGuitar(nosticker.get(), shotWithSticker, [](int, int) { return true; });
    };
    const int landed = footprint(sticker.get());
    EXPECT_GT(landed, 3000) << "the sticker on the guitar";
    EXPECT_GT(changedPixels(nosticker.get(), dragged.get(), kDragTo.x - 40, kDragTo.y - 40, kDragTo.x + 40, kDragTo.y + 40, 60),
              2000)
        << "the sticker dragged";
    const int afterDrag = footprint(dragged.get()), afterPinch = footprint(pinched.get());
    EXPECT_GT(afterPinch, afterDrag * 3 / 2) << "the sticker larger after the pinch: " << afterDrag << " -> " << afterPinch;
    // The second sticker showed, then went: the guitar as it was before it came.
    EXPECT_GT(changedInGuitar(pinched.get(), second.get(), [](int, int) { return true; }), 1500) << "a second sticker";
    EXPECT_LT(changedInGuitar(pinched.get(), dropped.get(), [](int, int) { return true; }), 150)
        << "the second sticker gone after its drop off the guitar";

    EXPECT_GT(changedInGuitar(dropped.get(), belt.get(), [](int, int) { return true; }), 1000) << "a new belt";
    EXPECT_GT(changedPixels(belt.get(), preview.get(), 300, 300, 400, 700, 60), 3000) << "the guitar moves to the middle";
    EXPECT_GT(count(settlement.get(), {200, 400}, 6, popupCream), 150) << "the settlement popup";
    EXPECT_GT(count(settlement.get(), kCollect, 6, collectGreen), 100) << "its COLLECT";
    EXPECT_TRUE(showsMapUnderAGuide(map.get())) << "back on the map, under its next guide";

    // The picture for the dress-up model: the guitar alone, clear around it and without its belt.
    auto render = screenshot("data/guitar_render.png");
    ASSERT_TRUE(render) << "data/guitar_render.png";
    EXPECT_TRUE(render->hasAlpha());
    const int w = render->getWidth(), h = render->getHeight();
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_EQ(render->getPixel(x, y).a, 0) << "corner " << x << "," << y;
    int opaque = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) opaque += render->getPixel(x, y).a > 200;
    EXPECT_GT(opaque, w * h / 8) << "the guitar in its picture";
    // The belt is wider than the body's layers: with it hidden the outer side strips stay clear.
    int strip = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 20; ++x) strip += (render->getPixel(x, y).a > 0) + (render->getPixel(w - 1 - x, y).a > 0);
    EXPECT_EQ(strip, 0) << "no belt in the picture";

    readStore([](engine::UserDefault* u) { EXPECT_TRUE(u->getBoolForKey("isFinishGuitar", false)); });
    EXPECT_GT(storedFans(), 0) << "the first choices paid fans";
}
