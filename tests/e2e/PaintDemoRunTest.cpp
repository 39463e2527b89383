// Plays the desktop's paint page headless, as a player would, and reads its screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "ProgramRun.h"

namespace {

// Frame pixels (from the top-left) of the page on its 640 x 960 frame.
struct P {
    int x, y;
};
const P kHard{156, 502}, kFill{384, 502}, kClear{486, 502};
const P kColour{266, 557}, kErase1{372, 557}, kPaint{54, 557};
const P kMove{384, 448}, kSize{482, 448}, kTurn{580, 448};
const P kMeterStart{60, 445};

// The empty frame behind the poster canvas is a pale lilac.
bool bare(const engine::Color4B& c) { return std::abs(c.r - 243) < 14 && std::abs(c.g - 234) < 14 && std::abs(c.b - 255) < 14; }
bool flatPink(const engine::Color4B& c) { return c.r > 235 && c.g < 80 && c.b > 110 && c.b < 165; }
bool meterLit(const engine::Color4B& c) { return c.g > 180 && c.b > 100; }
bool differs(const engine::Color4B& a, const engine::Color4B& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
}

// The guitar canvas (140 x 130) is centred at (-10, 120) of the armature, whose origin stands at
// (482, 538) of the design area; MOVE shifts it by (-40, 10), SIZE scales it by 0.8, TURN turns
// it 20 degrees clockwise. A point of the canvas picture (from its top-left) on the frame:
P guitarPixel(float px, float py) {
    const float ax = -10.f + (px - 70.f), ay = 120.f - (py - 65.f);
    const float s = 0.8f, r = 20.f * 3.14159265f / 180.f;
    const float wx = 442.f + s * (ax * std::cos(r) + ay * std::sin(r));
    const float wy = 548.f + s * (-ax * std::sin(r) + ay * std::cos(r));
    return P{int(std::lround(wx)), int(std::lround(960.f - wy))};
}

class PaintDemoRun : public ProgramRunTest {
protected:
    int run(const std::string& script) {
        write("s.txt", script + "quit\n");
        return runProgram("--no-java --headless --demo paint --script s.txt --log log.txt");
    }
    engine::RefPtr<engine::Image> shot(const std::string& name) {
        auto image = screenshot(name);
        EXPECT_NE(image, nullptr) << name << "\n" << output;
        return image;
    }
    static engine::Color4B at(engine::Image* image, P p) { return image->getPixel(p.x, p.y); }
    static std::string tap(P p) { return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait 0.05\n"; }
    static std::string drag(P a, P b) {
        return "drag " + std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(b.x) + " " +
               std::to_string(b.y) + " 0.3\nwait 0.05\n";
    }
};

}  // namespace

TEST_F(PaintDemoRun, RubEraseColourFillAndClearThePoster) {
    const P on{150, 160}, off{150, 215}, stage{275, 360};
    std::ostringstream s;
    s << "wait 0.2\nshot start.png\n" << tap(kHard) << drag(P{60, 160}, P{290, 160}) << "shot rubbed.png\n";
    s << tap(kErase1) << drag(P{60, 160}, P{290, 160}) << "shot erased.png\n";
    s << tap(kColour) << drag(P{250, 360}, P{300, 360}) << "shot coloured.png\n";
    s << tap(kPaint) << tap(kFill) << "shot filled.png\n" << tap(kClear) << "shot cleared.png\n";
    ASSERT_EQ(run(s.str()), 0) << output;
    auto start = shot("start.png"), rubbed = shot("rubbed.png"), erased = shot("erased.png");
    auto coloured = shot("coloured.png"), filled = shot("filled.png"), cleared = shot("cleared.png");
    ASSERT_TRUE(start && rubbed && erased && coloured && filled && cleared);

    EXPECT_TRUE(bare(at(start.get(), on)));
    EXPECT_FALSE(meterLit(at(start.get(), kMeterStart)));
    EXPECT_FALSE(bare(at(rubbed.get(), on))) << "the poster shows under the stroke";
    EXPECT_TRUE(bare(at(rubbed.get(), off))) << "and nowhere else";
    EXPECT_TRUE(meterLit(at(rubbed.get(), kMeterStart))) << "the meter counts the stroke";
    EXPECT_TRUE(bare(at(erased.get(), on))) << "ERASE 1 takes the stroke away";
    EXPECT_TRUE(flatPink(at(coloured.get(), stage))) << "COLOUR lays the flat pink over the stage";
    EXPECT_TRUE(bare(at(coloured.get(), off)));
    for (P p : {on, off, stage}) EXPECT_FALSE(bare(at(filled.get(), p))) << "FILL shows the whole poster " << p.x << "," << p.y;
    EXPECT_FALSE(flatPink(at(filled.get(), stage))) << "the poster itself, not the colour";
    for (P p : {on, off, stage}) EXPECT_TRUE(bare(at(cleared.get(), p))) << "CLEAR " << p.x << "," << p.y;
    EXPECT_FALSE(meterLit(at(cleared.get(), kMeterStart))) << "the meter starts over";
}

TEST_F(PaintDemoRun, TheMovedScaledAndTurnedGuitarIsPaintedUnderTheStrokeAndOnlyInsideItsBody) {
    const P inside = guitarPixel(60, 100), outside = guitarPixel(3, 100), offStroke = guitarPixel(60, 40);
    std::ostringstream s;
    s << "wait 0.2\n" << tap(kHard) << tap(kMove) << tap(kSize) << tap(kTurn) << "wait 0.1\nshot before.png\n";
    s << drag(guitarPixel(-6, 100), guitarPixel(146, 100)) << "shot after.png\n";
    ASSERT_EQ(run(s.str()), 0) << output;
    auto before = shot("before.png"), after = shot("after.png");
    ASSERT_TRUE(before && after);
    EXPECT_TRUE(differs(at(before.get(), inside), at(after.get(), inside))) << "the guitar's body is painted under the stroke";
    EXPECT_FALSE(differs(at(before.get(), outside), at(after.get(), outside))) << "the stencil cuts the stroke off the body";
    EXPECT_FALSE(differs(at(before.get(), offStroke), at(after.get(), offStroke))) << "nothing off the stroke";
}

TEST_F(PaintDemoRun, ACardStrokeFillsOnlyTheRegionItStartedIn) {
    // The card's picture spans frame x 140..500, y 732..932 over a white frame: a stroke from the
    // star out into the sky fills the star alone; one from the sky across the pink swoosh, the sky.
    std::ostringstream s;
    s << "wait 0.2\n" << drag(P{420, 832}, P{480, 832}) << drag(P{200, 792}, P{340, 792}) << "shot card.png\n";
    ASSERT_EQ(run(s.str()), 0) << output;
    auto card = shot("card.png");
    ASSERT_TRUE(card);
    auto white = [](const engine::Color4B& c) { return c.r > 240 && c.g > 240 && c.b > 240; };
    EXPECT_TRUE(at(card.get(), P{425, 832}).r > 230 && at(card.get(), P{425, 832}).b < 110) << "the star is yellow";
    EXPECT_TRUE(white(at(card.get(), P{466, 832}))) << "the sky beside it, on the stroke, is not";
    EXPECT_TRUE(at(card.get(), P{215, 792}).b > 230 && at(card.get(), P{215, 792}).r < 160) << "the sky is blue";
    EXPECT_TRUE(white(at(card.get(), P{320, 792}))) << "the swoosh under the second stroke stays white";
    EXPECT_TRUE(white(at(card.get(), P{180, 742}))) << "the sky off the stroke stays white";
}
