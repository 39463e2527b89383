// Plays the desktop's effects page headless: the panel's names, a drag, taps and PLAY on the
// showcase tools, read back from the log and the screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Component/effect/EffectUnits.h"
#include "EffectsDemoPage.h"
#include "ProgramRun.h"

namespace {

using desktop::EffectPhase;
using Pixel = std::function<bool(const engine::Color4B&)>;

// Frame pixels (from the top-left) of the page on its 640 x 960 frame.
struct P {
    int x, y;
};
const char* const kRowWords[] = {"DEFAULT", "BEFORE", "USING", "CLICK", "AFTER"};
int rowY(int row) { return 638 + 66 * row; }
const int kLeftX = 180, kRightX = 508, kPlayX = 580;
const P kToolButton{92, 568}, kActiveBulb{285, 568}, kLockBulb{465, 568};
const P kToolRest{170, 380}, kRestFoot{170, 430};
const P kLeftSeat{138, 381}, kRightSeat{202, 381};  // the card's two masks
const P kLeftEye{440, 361};

// The brush's handle; the lit lamps' bulbs; the cucumber masks.
bool lilac(const engine::Color4B& c) { return std::abs(c.r - 182) < 22 && std::abs(c.g - 156) < 22 && c.b > 235; }
bool lockLit(const engine::Color4B& c) { return c.r > 235 && c.g < 110 && c.b < 140; }
bool activeLit(const engine::Color4B& c) { return c.r > 235 && c.g > 190 && c.b < 110; }
bool maskGreen(const engine::Color4B& c) { return c.g > 200 && c.r < 215 && c.b < 170 && c.g - c.r > 25; }

size_t indexOf(const std::vector<std::string>& names, const std::string& name) {
    return size_t(std::find(names.begin(), names.end(), name) - names.begin());
}

class EffectsDemoRun : public ProgramRunTest {
protected:
    int run(const std::string& script) {
        write("s.txt", "wait 0.3\n" + script + "quit\n");
        return runProgram("--no-java --headless --demo effects --script s.txt --log log.txt");
    }
    engine::RefPtr<engine::Image> shot(const std::string& name) {
        auto image = screenshot(name);
        EXPECT_NE(image, nullptr) << name << "\n" << output;
        return image;
    }
    static std::string tap(int x, int y, double wait = 0.08) {
        std::ostringstream s;
        s << "tap " << x << " " << y << "\nwait " << wait << "\n";
        return s.str();
    }
    // The taps on ▶ that take a row from one name to another.
    static std::string stepTo(int row, const std::string& from, const std::string& to) {
        const std::vector<std::string> names = desktop::effectPhaseNames(EffectPhase(row));
        const size_t a = indexOf(names, from), b = indexOf(names, to);
        EXPECT_LT(a, names.size()) << from;
        EXPECT_LT(b, names.size()) << to;
        std::string s;
        for (size_t i = a; i != b; i = (i + 1) % names.size()) s += tap(kRightX, rowY(row));
        return s;
    }
    static int count(engine::Image* image, P p, int r, const Pixel& match) { return countAround(image, p.x, p.y, r, match); }
    static bool lit(engine::Image* image, P bulb, const Pixel& match) { return count(image, bulb, 4, match) > 40; }
};

}  // namespace

TEST(EffectsDemoNames, ThePhaseRowsReachEveryRegisteredEffectOnce) {
    std::multiset<std::string> shown;
    const size_t sizes[] = {16, 7, 27, 11, 17};
    for (int row = 0; row < 5; ++row) {
        const std::vector<std::string> names = desktop::effectPhaseNames(EffectPhase(row));
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), "none") << kRowWords[row];
        EXPECT_EQ(names.size(), sizes[row] + 1) << kRowWords[row];
        shown.insert(names.begin() + 1, names.end());
    }
    std::multiset<std::string> registered;
    for (int unit = 0; unit < EffectUnits::kUnitCount; ++unit) {
        const auto& names = EffectUnits::names(EffectUnits::Unit(unit));
        registered.insert(names.begin(), names.end());
    }
    EXPECT_EQ(registered.size(), 78u);
    EXPECT_EQ(shown, registered);
}

TEST_F(EffectsDemoRun, EveryNameIsSteppedThroughOnThePanelAndEachRestLookBuildsATool) {
    // ▶ round each row and back to its first name, ◀ once on each (to the last name and back).
    std::string script;
    for (int row = 0; row < 5; ++row) {
        const size_t n = desktop::effectPhaseNames(EffectPhase(row)).size();
        for (size_t i = 0; i < n; ++i) script += tap(kRightX, rowY(row), 0.05);
        script += tap(kLeftX, rowY(row), 0.05) + tap(kRightX, rowY(row), 0.05);
    }
    ASSERT_EQ(run(script + "wait 0.3\nshot end.png\n"), 0) << output;
    const std::string log = read("log.txt");
    for (int row = 0; row < 5; ++row)
        for (const std::string& name : desktop::effectPhaseNames(EffectPhase(row)))
            EXPECT_NE(log.find(std::string("effects demo: ") + kRowWords[row] + " is " + name + "\n"), std::string::npos)
                << kRowWords[row] << " " << name;
    // No error line (a line starting "E/"; the temporary folder's name may hold those letters).
    EXPECT_EQ(log.rfind("E/", 0), std::string::npos) << log;
    EXPECT_EQ(log.find("\nE/"), std::string::npos) << log;
    // Back on the brush's own rest look, the brush stands on its stand.
    auto end = shot("end.png");
    ASSERT_TRUE(end);
    EXPECT_GT(count(end.get(), kToolRest, 40, lilac), 200);
}

TEST_F(EffectsDemoRun, TheBrushIsDraggedTappedAndPlayed) {
    std::ostringstream s;
    s << "shot rest.png\n"
      << stepTo(2, "Using_1", "UsingShadow_4") << stepTo(3, "Click_1", "Click_2") << stepTo(4, "After_1", "AfterShadow_1");
    // Dragged up to the right: the normal picture fades, the one in use follows the finger.
    s << "down 170 400\nwait 0.4\nmove 200 360\nmove 240 310\nmove 280 250\nwait 0.35\nshot held.png\n"
      << "up 280 250\nwait 0.08\nshot returning.png\nwait 1.2\nshot home.png\n";
    // Tapped: the picked-up picture hops home under the lock.
    s << tap(170, 400, 0.15) << "shot tapped.png\nwait 1\nshot tapped_rest.png\n";
    // PLAY: the before row's dimming at once, then the click row's making it opaque.
    s << stepTo(1, "Before_1", "Before_3") << tap(kPlayX, rowY(1), 0.1) << "shot played.png\n"
      << stepTo(3, "Click_2", "Click_3") << tap(kPlayX, rowY(3), 0.1) << "shot played_rest.png\n";
    // A use that makes the tool the active one lights ACTIVE; a second use ends that.
    s << stepTo(2, "UsingShadow_4", "Using_3") << "down 170 400\nwait 0.5\nshot active.png\nup 170 400\nwait 0.6\n"
      << "down 170 400\nwait 0.5\nup 170 400\nwait 0.6\nshot inactive.png\n";
    ASSERT_EQ(run(s.str()), 0) << output;
    auto rest = shot("rest.png"), held = shot("held.png"), returning = shot("returning.png"), home = shot("home.png");
    auto tapped = shot("tapped.png"), tappedRest = shot("tapped_rest.png"), played = shot("played.png");
    auto playedRest = shot("played_rest.png"), active = shot("active.png"), inactive = shot("inactive.png");
    ASSERT_TRUE(rest && held && returning && home && tapped && tappedRest && played && playedRest && active && inactive);
    const std::string log = read("log.txt");
    for (const char* line : {"USING is UsingShadow_4", "AFTER is AfterShadow_1", "BEFORE is Before_3", "CLICK is Click_3"})
        EXPECT_NE(log.find(std::string("effects demo: ") + line + "\n"), std::string::npos) << line;

    const int atRest = count(rest.get(), kToolRest, 40, lilac);
    EXPECT_GT(atRest, 200) << "the brush on its stand";
    EXPECT_FALSE(lit(rest.get(), kLockBulb, lockLit));
    EXPECT_FALSE(lit(rest.get(), kActiveBulb, activeLit));

    EXPECT_LT(count(held.get(), kToolRest, 40, lilac), atRest / 4) << "the resting brush faded out";
    EXPECT_GT(count(held.get(), P{280, 250}, 30, lilac), 80) << "the brush in use under the finger";

    EXPECT_TRUE(lit(returning.get(), kLockBulb, lockLit)) << "locked on its way home";
    EXPECT_LT(count(returning.get(), P{280, 250}, 30, lilac), 40) << "the brush left the finger";
    EXPECT_FALSE(lit(home.get(), kLockBulb, lockLit));
    EXPECT_GT(count(home.get(), kToolRest, 40, lilac), atRest * 3 / 4) << "home and faded in again";

    EXPECT_TRUE(lit(tapped.get(), kLockBulb, lockLit)) << "the tap's hop holds the lock";
    EXPECT_FALSE(lit(tappedRest.get(), kLockBulb, lockLit));
    EXPECT_GT(count(tappedRest.get(), kToolRest, 40, lilac), atRest * 3 / 4);

    // The foot of the resting brush's handle (the tap left the picked-up picture beside it).
    EXPECT_GT(count(rest.get(), kRestFoot, 4, lilac), 40);
    EXPECT_EQ(count(played.get(), kRestFoot, 4, lilac), 0) << "dimmed by PLAY";
    EXPECT_GT(count(playedRest.get(), kRestFoot, 4, lilac), 40) << "opaque again";

    EXPECT_TRUE(lit(active.get(), kActiveBulb, activeLit)) << "the active tool";
    EXPECT_FALSE(lit(inactive.get(), kActiveBulb, activeLit));
}

TEST_F(EffectsDemoRun, AnEyeMaskGoesOnTheBustAndBackOnTheCard) {
    std::ostringstream s;
    for (int i = 0; i < 5; ++i) s << tap(kToolButton.x, kToolButton.y);  // brush, shower, oil, lipstick, lash, masks
    s << "wait 0.2\nshot card.png\n";
    s << "down " << kLeftSeat.x << " " << kLeftSeat.y << "\nwait 0.4\n";
    for (int x = 180; x <= kLeftEye.x; x += 40) s << "move " << x << " " << kLeftEye.y + 10 << "\n";
    s << "move " << kLeftEye.x - 4 << " " << kLeftEye.y << "\nmove " << kLeftEye.x << " " << kLeftEye.y << "\nwait 0.05\n"
      << "up " << kLeftEye.x << " " << kLeftEye.y << "\nwait 0.6\nshot on.png\n";
    s << tap(kLeftEye.x, kLeftEye.y, 0.12) << "shot coming.png\nwait 1\nshot back.png\n";
    ASSERT_EQ(run(s.str()), 0) << output;
    auto card = shot("card.png"), on = shot("on.png"), coming = shot("coming.png"), back = shot("back.png");
    ASSERT_TRUE(card && on && coming && back);
    EXPECT_NE(read("log.txt").find("effects demo: the tool is the eyemask"), std::string::npos);

    EXPECT_GT(count(card.get(), kLeftSeat, 14, maskGreen), 150) << "both masks on the card";
    EXPECT_GT(count(card.get(), kRightSeat, 14, maskGreen), 150);
    EXPECT_EQ(count(card.get(), kLeftEye, 12, maskGreen), 0) << "a bare eye";

    EXPECT_GT(count(on.get(), kLeftEye, 12, maskGreen), 120) << "the mask on the eye";
    EXPECT_LT(count(on.get(), kLeftSeat, 14, maskGreen), 20) << "its seat empty";
    EXPECT_GT(count(on.get(), kRightSeat, 14, maskGreen), 150) << "the other still on the card";

    EXPECT_EQ(count(coming.get(), kLeftEye, 12, maskGreen) > 120 && count(coming.get(), kLeftSeat, 14, maskGreen) > 150, false)
        << "on its way, not yet home";

    EXPECT_EQ(count(back.get(), kLeftEye, 12, maskGreen), 0) << "the eye bare again";
    EXPECT_GT(count(back.get(), kLeftSeat, 14, maskGreen), 150) << "the masks back on the card";
    EXPECT_GT(count(back.get(), kRightSeat, 14, maskGreen), 150);
}
