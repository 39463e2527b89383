// Plays the desktop's tools page headless, as a player would, and reads its screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>

#include "Component/helper/CSVParse.h"
#include "Component/runtimeLibs/tool_core/RuntimeFactory.h"
#include "ProgramRun.h"
#include "ToolsDemoPage.h"
#include "ToolsScript.h"
#include "engine/platform/FileUtils.h"

namespace {

using namespace toolsscript;
using Pixel = std::function<bool(const engine::Color4B&)>;

const P kSpongeSlot{107, 835}, kGlitterSlot{320, 835}, kCombSlot{533, 835};
const P kLipstickSlot{480, 835};  // on the second page
P kNotch(int i) { return P{156 + 82 * i, 687}; }

bool sponge(const engine::Color4B& c) { return c.r > 235 && c.g > 100 && c.g < 200 && c.b > 160 && c.b < 235; }
bool star(const engine::Color4B& c) { return c.r > 230 && c.g > 190 && c.b < 110; }
bool greyLock(const engine::Color4B& c) { return std::abs(c.r - 141) < 20 && std::abs(c.g - 150) < 20 && std::abs(c.b - 168) < 20; }
bool dotSelected(const engine::Color4B& c) { return c.r > 220 && c.g < 90 && c.b > 100; }

class ToolsDemoRun : public ProgramRunTest {
protected:
    int run(const std::string& script) {
        write("s.txt", script + "quit\n");
        return runProgram("--no-java --headless --demo tools --script s.txt --log log.txt");
    }
    engine::RefPtr<engine::Image> shot(const std::string& name) {
        auto image = screenshot(name);
        EXPECT_NE(image, nullptr) << name << "\n" << output;
        return image;
    }
    // How many pixels of the (2r+1)^2 square around p match.
    static int count(engine::Image* image, P p, int r, const Pixel& match) { return countAround(image, p.x, p.y, r, match); }
};

}  // namespace

TEST_F(ToolsDemoRun, TheSpongeOverTheFaceLightsTheBadgesFillsTheMeterAndGoesHome) {
    // Held 0.4 s in its slot the sponge starts; then rows across the face (its acting corner sits
    // 20 points left of and 27 above the finger), a picture with the finger still down, the lift.
    std::ostringstream s;
    s << "wait 0.2\nshot start.png\ndown " << kSpongeSlot.x << " " << kSpongeSlot.y << "\nwait 0.4\n";
    for (int row = 0; row < 10; ++row) {
        const int y = 295 + row * 236 / 10;  // the acting corner on the middle of each cell row
        for (int x = 236; x <= 446; x += 10) s << "move " << (row % 2 ? 682 - x : x) << " " << y << "\n";
        s << "wait 0.02\n";
    }
    s << "move 330 420\nwait 0.05\nshot held.png\nup 330 420\nwait 0.5\nshot home.png\n";
    ASSERT_EQ(run(s.str()), 0) << output;
    auto start = shot("start.png"), held = shot("held.png"), home = shot("home.png");
    ASSERT_TRUE(start && held && home);

    EXPECT_EQ(badges(start.get()), "000000");
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(star(start->getPixel(kNotch(i).x, kNotch(i).y))) << "notch " << i;
    EXPECT_GT(count(start.get(), kSpongeSlot, 6, sponge), 100) << "the sponge rests in its slot";

    EXPECT_GT(count(held.get(), P{330, 420}, 6, sponge), 120) << "the sponge in use is under the finger";
    EXPECT_EQ(badges(held.get()), "110000") << "BEGIN and MOVE";
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(star(held->getPixel(kNotch(i).x, kNotch(i).y))) << "notch " << i;

    EXPECT_EQ(badges(home.get()), "111000") << "DONE after the lift";
    EXPECT_EQ(count(home.get(), P{330, 420}, 6, sponge), 0) << "the sponge left the face";
    EXPECT_GT(count(home.get(), kSpongeSlot, 6, sponge), 100) << "the sponge is back in its slot";
    EXPECT_NE(read("log.txt").find("running the demo scene"), std::string::npos);
}

TEST_F(ToolsDemoRun, TapsHoldsASwipeAndTheRefusedLipstick) {
    std::ostringstream s;
    // The wand is the active tool: a tap on the mirror uses it, a star pops where it acts (its
    // acting point is 28 points left of and 77 above the finger).
    s << "wait 0.2\ntap 320 420\nwait 0.15\nshot wand.png\n";
    // A hold on the comb without moving starts it; the lift ends it.
    s << "down " << kCombSlot.x << " " << kCombSlot.y << "\nwait 0.4\nshot hold.png\nup " << kCombSlot.x << " "
      << kCombSlot.y << "\nwait 0.4\nshot holdup.png\n";
    // A swipe from the glitter brush turns the page and gives the press up.
    s << "drag " << kGlitterSlot.x << " " << kGlitterSlot.y << " " << kGlitterSlot.x - 300 << " " << kGlitterSlot.y
      << " 0.25\nwait 0.5\nshot page2.png\n";
    // The lipstick is locked: a tap is refused and a padlock pops over it.
    s << "tap " << kLipstickSlot.x << " " << kLipstickSlot.y << "\nwait 0.3\nshot refused.png\nwait 0.3\n";
    ASSERT_EQ(run(s.str()), 0) << output;
    auto wand = shot("wand.png"), hold = shot("hold.png"), holdup = shot("holdup.png");
    auto page2 = shot("page2.png"), refused = shot("refused.png");
    ASSERT_TRUE(wand && hold && holdup && page2 && refused);

    EXPECT_EQ(badges(wand.get()), "000100") << "CLICK";
    EXPECT_GT(count(wand.get(), P{292, 343}, 14, star), 80) << "the wand's star";

    EXPECT_EQ(badges(hold.get()), "100000") << "BEGIN after 0.3 s of holding";
    EXPECT_EQ(badges(holdup.get()), "101000") << "DONE";

    EXPECT_EQ(badges(page2.get()), "000010") << "CANCEL";
    // The dots (one a page, twelve pages of 14-pixel dots, 34 apart) sit at the bottom of the
    // tray; the selected one moved from the first to the second.
    EXPECT_GT(count(page2.get(), P{167, 951}, 3, dotSelected), 20);
    EXPECT_EQ(count(page2.get(), P{133, 951}, 3, dotSelected), 0);
    EXPECT_EQ(count(page2.get(), kGlitterSlot, 20, [](const engine::Color4B& c) { return c.r > 150 && c.g < 170 && c.b > 230; }),
              0)
        << "the first page's glitter brush is gone";

    EXPECT_EQ(badges(refused.get()), "000001") << "NO";
    EXPECT_GT(count(refused.get(), P{kLipstickSlot.x, kLipstickSlot.y + 8}, 12, greyLock), 60) << "the padlock";
}

TEST(ToolsDemoTable, BothPagesNameRegisteredClassesOrNone) {
    // The page registers its effects itself; the logics come from the game's registry.
    desktop::registerToolsDemoClasses();
    auto* files = engine::FileUtils::getInstance();
    const std::string savedRoot = files->getResourceRoot();
    files->setResourceRoot(BS_ASSET_TREE);
    // The paint page's bar uses the same effects.
    const std::pair<const char*, uint32_t> tables[] = {{"demo/tools/DemoTools.csv", 38u}, {"demo/paint/PaintTools.csv", 4u}};
    for (const auto& [file, rows] : tables) {
        CSVParse* table = CSVParse::create(file, false);
        ASSERT_NE(table, nullptr) << file;
        EXPECT_EQ(table->getRows(), rows) << file;
        for (uint32_t row = 1; row < table->getRows(); ++row)
            for (const char* column : {"defaultEffect", "beforeEffect", "usingEffect", "afterEffect", "clickEffect", "logic"}) {
                const std::string name = table->getDatas(row, column);
                EXPECT_TRUE(name == "none" || RuntimeFactory::getInstance()->isRegistered(name))
                    << file << " " << row << " " << column << " " << name;
            }
    }
    files->setResourceRoot(savedRoot);
    engine::AutoreleasePool::getInstance()->clear();  // the table; no frame runs here
}
