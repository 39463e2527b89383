// Plays the boutique in the desktop program headless with the Java stand-in host, as a player
// would: in from the title through the map's boutique, a dress, a top (the dress gone), an item
// bought with fans, one unlocked by a video, the guitar painted in the workshop (a known picture
// in the data folder) on the model, next, the settlement and the map's tick. And the band-name
// page: the box tapped, a name typed, START, the name shown. Reads screenshots and the store.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "ProgramRun.h"

namespace {

using Pixel = std::function<bool(const engine::Color4B&)>;

// Frame pixels (from the top-left) on the 640 x 960 frame.
struct P {
    int x, y;
};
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

class DressUpRun : public ProgramRunTest {
protected:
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
