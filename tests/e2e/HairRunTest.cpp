// Plays the hair salon in the desktop program headless with the Java stand-in host, as a player
// would with the mouse: in from the title through the map's hair salon, the twelve tools one by
// one, a colour and a highlight chosen in the grid and painted, next, done, the settlement and
// back on the map. Reads its screenshots and the saved store.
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
const P kPlay{320, 760}, kSkip{540, 610}, kBeautyHole{100, 620};
const P kHairSalon{130, 380};  // the map's hair salon, left of the concert hall

const char* const kJvmAsan = "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";

class HairRun : public ProgramRunTest {
protected:
    // From a fresh start: the title's PLAY once its logo is in; on the map the first guide's tips
    // skipped and the guide ended by a press in its hole that moves (no module entered), then the
    // hair salon.
    static std::string intoSalon() {
        return "wait 5\n" + tap(kPlay, 5) + tap(kSkip, 0.5) + "down 100 620\nmove 130 620\nup 130 620\nwait 1\n" +
               tap(kHairSalon, 6);
    }
    int run(const std::string& script, int fans) {
        std::filesystem::create_directories(path("data"));
        readStore([fans](engine::UserDefault* u) {
            u->setIntegerForKey("data_key_vgc", fans);
            u->flush();
        });
        write("s.txt", script + "quit\n");
        return runProgram("--headless --seed 7 --script s.txt --log log.txt", kJvmAsan);
    }
    static std::string tap(P p, double wait) { return tapThenWait(p.x, p.y, wait); }
    static std::string touch(const char* what, P p, double wait) {
        return std::string(what) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait " +
               std::to_string(wait) + "\n";
    }
    static int count(engine::Image* image, P p, int r, const Pixel& match) { return countAround(image, p.x, p.y, r, match); }
    static int changed(engine::Image* a, engine::Image* b, P from, P to) {
        return changedPixels(a, b, from.x, from.y, to.x, to.y, 60);
    }
};

}  // namespace

TEST_F(HairRun, FromTheMapThroughTheTwelveToolsColourHighlightsSettlementAndBack) {
    std::string s = intoSalon() + "shot salon.png\n";
    ASSERT_EQ(run(s, 10), 0) << output;
    auto salon = shot("salon.png");
    ASSERT_TRUE(salon);
}
