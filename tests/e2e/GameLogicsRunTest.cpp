// Plays the game's own logics on the desktop's tools page headless (its PAINT, FOAM, PARTS and
// MASKS pages, 8 to 12), as a player would, and reads the screenshots at the bones the tools
// work on.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "ToolsScript.h"

namespace {

using namespace toolsscript;
using Pixel = std::function<bool(const engine::Color4B&)>;

// Slots of the bar's pages with five, four and two tools.
const P kSlot5[] = {{64, 835}, {192, 835}, {320, 835}, {448, 835}, {576, 835}};
const P kSlot4[] = {{80, 835}, {240, 835}, {400, 835}, {560, 835}};
const P kSlot2[] = {{160, 835}, {480, 835}};
const P kVioletSwatch{162, 512};
// Where the bust's bones show on the frame.
const P kLips{300, 449};
const P kMud1{232, 429};
const P kLeftEye{278, 365};

bool violet(const engine::Color4B& c) { return c.b > 200 && c.r > 120 && c.r < 200 && c.g < 120; }
bool bubble(const engine::Color4B& c) { return c.r > 190 && c.g > 215 && c.b > 225; }
bool mud(const engine::Color4B& c) { return c.r > 110 && c.r < 200 && c.r > c.g + 25 && c.g > c.b + 25; }
// The sponge's darker spots: its light pink is the tray's too.
bool spongeSpot(const engine::Color4B& c) { return c.r > 235 && c.g > 100 && c.g < 150 && c.b > 160 && c.b < 205; }
// The sponge's dark outline, and that outline dimmed over the tray's pink.
bool outline(const engine::Color4B& c) { return c.r < 80 && c.g < 50 && c.b < 70; }
bool dimOutline(const engine::Color4B& c) {
    return c.r > 120 && c.r < 160 && c.g > 80 && c.g < 110 && c.b > 100 && c.b < 135;
}
// The cucumber slice's flesh, not the clay mask's green.
bool cucumber(const engine::Color4B& c) { return c.g > 220 && c.r > 165 && c.b < 190; }

class GameLogicsRun : public ProgramRunTest {
protected:
    void play(const std::string& script) {
        write("s.txt", "wait 0.2\n" + script + "quit\n");
        ASSERT_EQ(runProgram("--no-java --headless --demo tools --script s.txt --log log.txt"), 0) << output;
    }
    engine::RefPtr<engine::Image> shot(const std::string& name) {
        auto image = screenshot(name);
        EXPECT_NE(image, nullptr) << name << "\n" << output;
        return image;
    }
    static int count(engine::Image* image, P p, int r, const Pixel& match) { return countAround(image, p.x, p.y, r, match); }
};

}  // namespace

TEST_F(GameLogicsRun, TheGlossPaintsTheLipsInTheSwatchPickedOnThePaintPage) {
    std::ostringstream s;
    s << toPage(8) << "tap " << kVioletSwatch.x << " " << kVioletSwatch.y << "\nwait 0.2\nshot before.png\n";
    s << pickUp(kSlot5[1], P{250, 449}) << moves(P{250, 449}, P{372, 449}, 4) << moves(P{372, 443}, P{250, 443}, 4);
    s << "up 250 443\nwait 0.4\nshot after.png\n";
    play(s.str());
    auto before = shot("before.png"), after = shot("after.png");
    ASSERT_TRUE(before && after);
    EXPECT_LT(count(before.get(), kLips, 3, violet), 3) << "the lips are red at first";
    EXPECT_GT(count(after.get(), kLips, 3, violet), 40) << "violet where the gloss went";
}

TEST_F(GameLogicsRun, TheSpongeFoamsTheFaceAndTheShowerRinsesItOff) {
    // The sponge's bubbles grow over the face's picture along its strokes; the shower takes the
    // makers' foam from the page at its press and rinses what it passes over.
    std::ostringstream s;
    s << toPage(9) << "shot before.png\n";
    s << pickUp(kSlot4[0], P{220, 418}) << moves(P{220, 418}, P{420, 418}, 6) << moves(P{420, 432}, P{220, 432}, 6);
    s << "up 220 432\nwait 0.4\nshot foamed.png\n";
    s << pickUp(kSlot4[2], P{220, 418}) << "wait 0.2\n" << moves(P{220, 418}, P{420, 418}, 6, 0.05)
      << moves(P{420, 432}, P{220, 432}, 6, 0.05) << "up 220 432\nwait 0.5\nshot rinsed.png\n";
    play(s.str());
    auto before = shot("before.png"), foamed = shot("foamed.png"), rinsed = shot("rinsed.png");
    ASSERT_TRUE(before && foamed && rinsed);
    int b = 0, f = 0, r = 0;
    for (int x = 240; x <= 400; x += 32) {
        b += count(before.get(), P{x, 425}, 8, bubble);
        f += count(foamed.get(), P{x, 425}, 8, bubble);
        r += count(rinsed.get(), P{x, 425}, 8, bubble);
    }
    EXPECT_LT(b, 20) << "no foam at first";
    EXPECT_GT(f, 400) << "bubbles along the sponge's strokes";
    EXPECT_LT(r, 20) << "the shower rinsed them off";
}

TEST_F(GameLogicsRun, TheScrubberFadesAMudSpotAwayStepByStep) {
    std::ostringstream s;
    s << toPage(10) << "shot before.png\n" << pickUp(kSlot5[3], kMud1);
    for (int i = 0; i < 8; ++i) s << moves(P{212, 429}, P{252, 429}, 4) << moves(P{252, 429}, P{212, 429}, 4);
    s << "up 212 429\nwait 0.8\nshot after.png\n";
    play(s.str());
    auto before = shot("before.png"), after = shot("after.png");
    ASSERT_TRUE(before && after);
    EXPECT_GT(count(before.get(), kMud1, 10, mud), 100) << "the mud spot on the cheek";
    EXPECT_LT(count(after.get(), kMud1, 10, mud), 10) << "scrubbed away";
    // The other spots were not rubbed.
    EXPECT_GT(count(after.get(), P{408, 429}, 10, mud), 100);
}

TEST_F(GameLogicsRun, AnEyeMaskGoesOnTheEyeItIsDraggedOverAndATapTakesItOff) {
    std::ostringstream s;
    s << toPage(12) << "shot before.png\n" << pickUp(kSlot2[0], kLeftEye) << "move 279 365\nmove 278 365\n";
    s << "up 278 365\nwait 0.6\nshot masked.png\n";
    s << "tap " << kLeftEye.x << " " << kLeftEye.y << "\nwait 0.6\nshot off.png\n";
    play(s.str());
    auto before = shot("before.png"), masked = shot("masked.png"), off = shot("off.png");
    ASSERT_TRUE(before && masked && off);
    EXPECT_LT(count(before.get(), kLeftEye, 12, cucumber), 10) << "a bare eye at first";
    EXPECT_GT(count(masked.get(), kLeftEye, 12, cucumber), 200) << "the slice lies on the eye";
    EXPECT_LT(count(masked.get(), P{362, 365}, 12, cucumber), 10) << "and not on the other";
    EXPECT_LT(count(off.get(), kLeftEye, 12, cucumber), 10) << "the tap took it off";
    // Back in its slot on the bar once it flew home.
    EXPECT_GT(count(off.get(), P{160, 830}, 20, cucumber), 100);
}

TEST_F(GameLogicsRun, TheSpongePlaysTheGamesEffectsItsPictureFadesAsItIsUsedAndItFliesHomeLocked) {
    // Touched, its resting picture dims; held till its use starts, the sponge in hand goes to the
    // finger while the resting picture fades out of the slot; let go, it flies home and the slot
    // is locked till it lands: a tap meanwhile is not a press (the last press's badges stay), one
    // after it lands is a click.
    const P slot = kSlot4[0], finger{220, 418}, halfway{160, 595};
    std::ostringstream s;
    s << toPage(9) << "shot rest.png\ndown " << slot.x << " " << slot.y << "\nwait 0.1\nshot dimmed.png\nwait 0.3\n"
      << moves(slot, P{slot.x, finger.y}, 20) << moves(P{slot.x, finger.y}, finger, 20) << "wait 0.35\nshot used.png\n";
    s << "up " << finger.x << " " << finger.y << "\nwait 0.2\nshot homeward.png\n";
    s << "tap " << slot.x << " " << slot.y << "\nwait 0.05\nshot locked.png\nwait 0.6\nshot home.png\n";
    s << "tap " << slot.x << " " << slot.y << "\nwait 0.1\nshot tapped.png\n";
    play(s.str());
    auto rest = shot("rest.png"), dimmed = shot("dimmed.png"), used = shot("used.png"), homeward = shot("homeward.png");
    auto locked = shot("locked.png"), home = shot("home.png"), tapped = shot("tapped.png");
    ASSERT_TRUE(rest && dimmed && used && homeward && locked && home && tapped);

    // The bar's last swipe began on the PAINT page's gloss: a press given up.
    EXPECT_EQ(badges(rest.get()), "000010") << "CANCEL";
    EXPECT_GT(count(rest.get(), slot, 30, spongeSpot), 200) << "the sponge rests in its slot";
    EXPECT_LT(count(rest.get(), finger, 30, spongeSpot), 20);
    EXPECT_GT(count(rest.get(), slot, 30, outline), 200);
    EXPECT_LT(count(dimmed.get(), slot, 30, outline), 10) << "touched, the resting picture dims";
    EXPECT_GT(count(dimmed.get(), slot, 30, dimOutline), 200);
    EXPECT_LT(count(used.get(), slot, 30, spongeSpot), 20) << "its resting picture faded out";
    EXPECT_GT(count(used.get(), finger, 30, spongeSpot), 300) << "the sponge in hand is under the finger";

    EXPECT_LT(count(homeward.get(), finger, 30, spongeSpot), 20) << "let go, it left the finger";
    EXPECT_GT(count(homeward.get(), halfway, 30, spongeSpot), 300) << "and is on its way home";
    EXPECT_GT(count(homeward.get(), slot, 30, spongeSpot), 200) << "the resting picture is back";
    EXPECT_EQ(badges(homeward.get()), "111000") << "BEGIN, MOVE and DONE";
    EXPECT_EQ(badges(locked.get()), "111000") << "a tap on the way home finds the sponge locked";

    EXPECT_LT(count(home.get(), halfway, 30, spongeSpot), 20) << "landed";
    EXPECT_GT(count(home.get(), slot, 30, spongeSpot), 200);
    EXPECT_EQ(badges(tapped.get()), "000100") << "home, a tap is a click";
}
