// Plays the generic canvas logics on the desktop's tools and paint pages headless, as a player
// would (a tool pulled out of its bar and stroked over the model), and reads the screenshots at
// the pixels the strokes should and should not have changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "ToolsScript.h"

namespace {

using namespace toolsscript;
using Pixel = std::function<bool(const engine::Color4B&)>;

// The tools page's bar: three tools a page at these slots, two on the last two pages.
const P kSlot3[] = {{107, 835}, {320, 835}, {533, 835}};
const P kSlot2[] = {{160, 835}, {480, 835}};
// The lip swatches on the glass while the LIPS page shows, top to bottom.
const P kSwatch[] = {{162, 460}, {162, 512}, {162, 564}};
P kNotch(int i) { return P{156 + 82 * i, 687}; }

bool rose(const engine::Color4B& c) { return c.r > 200 && c.g < 140 && c.b > 90; }
bool clay(const engine::Color4B& c) { return c.g > c.r + 40 && c.g > c.b + 30; }
bool bubble(const engine::Color4B& c) { return c.r > 190 && c.g > 215 && c.b > 225; }
bool yellow(const engine::Color4B& c) { return c.r > 230 && c.g > 190 && c.b < 110; }
bool skyBlue(const engine::Color4B& c) { return c.b > 230 && c.r < 160 && c.g > 170; }
bool violet(const engine::Color4B& c) { return c.b > 200 && c.r > 120 && c.r < 200 && c.g < 120; }
bool mint(const engine::Color4B& c) { return c.g > 200 && c.r < 140 && c.b > 150 && c.b < 215; }
bool differs(const engine::Color4B& a, const engine::Color4B& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
}

class GenericLogicsRun : public ProgramRunTest {
protected:
    int run(const std::string& page, const std::string& script) {
        write("s.txt", "wait 0.2\n" + script + "quit\n");
        return runProgram("--no-java --headless --demo " + page + " --script s.txt --log log.txt");
    }
    engine::RefPtr<engine::Image> shot(const std::string& name) {
        auto image = screenshot(name);
        EXPECT_NE(image, nullptr) << name << "\n" << output;
        return image;
    }
    static engine::Color4B at(engine::Image* image, P p) { return image->getPixel(p.x, p.y); }
    // How many pixels of the (2r+1)^2 square around p match.
    static int count(engine::Image* image, P p, int r, const Pixel& match) { return countAround(image, p.x, p.y, r, match); }
};

}  // namespace

TEST_F(GenericLogicsRun, TheBlushBrushColoursTheCheekItStrokesAndNotTheOtherTillClear) {
    // The blush canvas is empty at first; the brush's stroke runs over the left cheek only.
    const P leftCheek{256, 413}, rightCheek{384, 413};
    std::ostringstream s;
    s << toPage(3) << "shot before.png\n" << pickUp(kSlot3[0], P{180, 413}) << moves(P{180, 413}, P{300, 413}, 6);
    s << "up 300 413\nwait 0.4\nshot after.png\ntap 575 40\nwait 0.6\nshot cleared.png\n";
    ASSERT_EQ(run("tools", s.str()), 0) << output;
    auto before = shot("before.png"), after = shot("after.png"), cleared = shot("cleared.png");
    ASSERT_TRUE(before && after && cleared);
    EXPECT_LT(count(before.get(), leftCheek, 6, rose), 10) << "no blush before the stroke";
    EXPECT_GT(count(after.get(), leftCheek, 6, rose), 120) << "blush along the stroke";
    EXPECT_LT(count(after.get(), rightCheek, 6, rose), 10) << "and not on the other cheek";
    EXPECT_LT(count(cleared.get(), leftCheek, 6, rose), 10) << "CLEAR faded it out";
}

TEST_F(GenericLogicsRun, TheWipeSpongeScrubsTheClayMaskOffWhereItGoes) {
    // The soft sponge takes the clay off a little at each of its 20 stamps a second (the last
    // stretch it moved, again while it rests), so it scrubs to and fro under the left cheek; the
    // nose bridge stays covered.
    const P wiped{262, 446}, bridge{320, 365};
    std::ostringstream s;
    s << toPage(4) << "shot before.png\n" << pickUp(kSlot3[1], P{150, 440});
    for (int i = 0; i < 3; ++i) s << moves(P{150, 440}, P{290, 440}, 8, 0.05) << moves(P{290, 440}, P{150, 440}, 8, 0.05);
    s << "up 150 440\nwait 0.4\nshot after.png\n";
    ASSERT_EQ(run("tools", s.str()), 0) << output;
    auto before = shot("before.png"), after = shot("after.png");
    ASSERT_TRUE(before && after);
    EXPECT_GT(count(before.get(), wiped, 4, clay), 70) << "the mask covers the face at first";
    EXPECT_GT(count(before.get(), bridge, 4, clay), 70);
    EXPECT_LT(count(after.get(), wiped, 4, clay), 5) << "scrubbed off under the stroke";
    EXPECT_GT(count(after.get(), bridge, 4, clay), 70) << "still on away from it";
}

TEST_F(GenericLogicsRun, FoamOnTheTeeIsShoweredAwayAndTheMeterFills) {
    // The puff foams across the tee; the shower, held above the foam, washes what lies below it.
    std::ostringstream s;
    s << toPage(5) << "shot before.png\n" << pickUp(kSlot3[0], P{200, 520}) << moves(P{200, 520}, P{440, 520}, 8);
    s << "up 440 520\nwait 0.4\nshot foamed.png\n";
    s << pickUp(kSlot3[1], P{250, 360}) << "wait 0.7\n" << moves(P{250, 360}, P{390, 360}, 10, 0.05) << "wait 0.8\n";
    s << "up 390 360\nwait 0.5\nshot showered.png\n";
    ASSERT_EQ(run("tools", s.str()), 0) << output;
    auto before = shot("before.png"), foamed = shot("foamed.png"), showered = shot("showered.png");
    ASSERT_TRUE(before && foamed && showered);
    int b = 0, f = 0, w = 0;
    for (int x = 230; x <= 410; x += 30) {
        b += count(before.get(), P{x, 520}, 10, bubble);
        f += count(foamed.get(), P{x, 520}, 10, bubble);
        w += count(showered.get(), P{x, 520}, 10, bubble);
    }
    EXPECT_LT(b, 20) << "no foam at first";
    EXPECT_GT(f, 600) << "bubbles along the puff's stroke";
    EXPECT_LT(w, 20) << "the shower washed them away";
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(yellow(at(foamed.get(), kNotch(i)))) << "notch " << i;
        EXPECT_TRUE(yellow(at(showered.get(), kNotch(i)))) << "the meter is full: notch " << i;
    }
    EXPECT_NE(read("log.txt").find("0.000000"), std::string::npos) << "the shower reports what is left";
}

TEST_F(GenericLogicsRun, TheFinderRevealsTheStickerItPassesOver) {
    // The hidden star sticker on the tee's right shoulder; the blue one lower left stays hidden.
    const P star{406, 552}, blue{228, 593};
    std::ostringstream s;
    s << toPage(6) << "shot before.png\n" << pickUp(kSlot2[0], P{330, 548}) << moves(P{330, 548}, P{470, 548}, 8);
    // The star that celebrates the find is gone by the picture.
    s << "up 470 548\nwait 1.4\nshot after.png\n";
    ASSERT_EQ(run("tools", s.str()), 0) << output;
    auto before = shot("before.png"), after = shot("after.png");
    ASSERT_TRUE(before && after);
    EXPECT_LT(count(before.get(), star, 5, yellow), 5) << "hidden at first";
    EXPECT_GT(count(after.get(), star, 5, yellow), 90) << "found";
    EXPECT_LT(count(after.get(), blue, 6, skyBlue), 5) << "the other sticker is still hidden";
}

TEST_F(GenericLogicsRun, ASwatchRecoloursTheNextLipstickStrokes) {
    // The second swatch is violet; the stroke runs across the middle of the lips.
    const P lips{300, 449};
    std::ostringstream s;
    s << toPage(4) << "tap " << kSwatch[1].x << " " << kSwatch[1].y << "\nwait 0.2\nshot before.png\n";
    s << pickUp(kSlot3[0], P{250, 449}) << moves(P{250, 449}, P{372, 449}, 4) << moves(P{372, 443}, P{250, 443}, 4);
    s << "up 250 443\nwait 0.4\nshot after.png\n";
    ASSERT_EQ(run("tools", s.str()), 0) << output;
    auto before = shot("before.png"), after = shot("after.png");
    ASSERT_TRUE(before && after);
    EXPECT_GT(count(before.get(), kSwatch[1], 4, violet), 40) << "the violet swatch shows";
    EXPECT_LT(count(before.get(), lips, 3, violet), 3) << "the lips are red at first";
    EXPECT_GT(count(after.get(), lips, 3, violet), 40) << "violet where the lipstick went";
}

TEST_F(GenericLogicsRun, TheRollerPaintsTheGuitarInsideItsOutlineOnly) {
    // The paint page's bar: BRUSH, ERASER, ROLLER on a 400-point strip; the roller's mint swatch
    // beside it. The guitar canvas (140 x 130) spans frame x 402..542, y 237..367.
    const P roller{333, 626}, mintSwatch{490, 620};
    const P inside{462, 337}, outside{405, 337}, offStroke{462, 262};
    std::ostringstream s;
    s << "tap " << mintSwatch.x << " " << mintSwatch.y << "\nwait 0.1\nshot before.png\n";
    s << pickUp(roller, P{380, 337}) << moves(P{380, 337}, P{570, 337}, 6) << "up 570 337\nwait 0.4\nshot after.png\n";
    ASSERT_EQ(run("paint", s.str()), 0) << output;
    auto before = shot("before.png"), after = shot("after.png");
    ASSERT_TRUE(before && after);
    EXPECT_FALSE(mint(at(before.get(), inside)));
    EXPECT_TRUE(mint(at(after.get(), inside))) << "the body is rolled in the swatch's flat colour";
    EXPECT_FALSE(differs(at(before.get(), outside), at(after.get(), outside))) << "nothing outside the outline";
    EXPECT_FALSE(differs(at(before.get(), offStroke), at(after.get(), offStroke))) << "nothing off the stroke";
}
