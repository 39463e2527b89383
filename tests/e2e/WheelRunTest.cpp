// Plays the prize wheel and the free store of the desktop's rewards page headless, with the Java
// stand-in host and a fixed --seed so that the draws repeat; reads the screenshots, the log and the
// saved store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <regex>
#include <string>

#include "ProgramRun.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {

using Pixel = std::function<bool(const engine::Color4B&)>;

// Frame pixels (from the top-left) on the page's 640 x 960 frame.
struct P {
    int x, y;
};
const P kSkip{540, 610}, kStore{565, 190}, kStoreClose{563, 191};  // the first entry's guide
const P kWheelButton{84, 220}, kFreeStoreButton{84, 370};
const P kSpin{320, 420}, kCollect{320, 630};
const P kUnderPointer[] = {{300, 225}, {340, 225}};  // the sector just below the pointer's tip
// The prize picture's tile in the left ring between its outline and the item's cream card (icons
// drawn from the item, tools/item_icons.py and ui/makeup/makeup.gen.py): the ring is six to seven
// points wide there, so a 13 x 13 patch holds about 78 tile pixels and none of the card's.
const P kPrizeIcon{276, 395};
const P kHintPlate{170, 780};
const P kTimeFrom{240, 775}, kTimeTo{400, 810};  // the countdown's digits
const P kTipFrom{170, 468}, kTipTo{470, 496};    // where the text tip shows
// The free store: the first card's (two videos) button and bar, the third card's button, the
// countdown's digits.
const P kFirstCardButton{490, 275}, kFirstBarFilled{250, 308}, kFirstBarEnd{390, 308};
const P kThirdCardButton{551, 595}, kFirstCardFill{551, 275}, kCooldownFrom{340, 840}, kCooldownTo{510, 875};

// The wheel's sector colours, sector 0 first (res/raffle/raffle.gen.py).
const engine::Color4B kSectors[] = {{255, 95, 162, 255}, {255, 212, 59, 255}, {61, 220, 151, 255},
                                    {74, 163, 255, 255}, {255, 159, 26, 255}, {181, 123, 255, 255}};
// Item icon tiles by the item's place (tools/item_icons.py).
const engine::Color4B kTiles[] = {{255, 95, 162, 255}, {255, 178, 26, 255},  {61, 220, 151, 255},
                                  {74, 163, 255, 255}, {181, 123, 255, 255}, {255, 122, 77, 255}};

Pixel near(const engine::Color4B& want, int slack = 14) {
    return [want, slack](const engine::Color4B& c) {
        return std::abs(c.r - want.r) <= slack && std::abs(c.g - want.g) <= slack && std::abs(c.b - want.b) <= slack;
    };
}
bool white(const engine::Color4B& c) { return c.r > 235 && c.g > 235 && c.b > 235; }
bool pink(const engine::Color4B& c) { return c.r > 235 && std::abs(c.g - 95) < 30 && std::abs(c.b - 162) < 30; }
bool greyButton(const engine::Color4B& c) {
    return std::abs(c.r - 185) < 12 && std::abs(c.g - 191) < 12 && std::abs(c.b - 204) < 12;
}
bool greenButton(const engine::Color4B& c) { return c.r < 80 && c.g > 170 && c.b < 120; }

const char* const kJvmAsan = "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";

class RewardsPageRun : public ProgramRunTest {
protected:
    int run(const std::string& script, int seed, const std::string& settings = "") {
        std::filesystem::create_directories(path("data"));
        write("data/host-settings.properties", "MutualPush=true\nincentive_ad_2=true\nads.edition=true\n" + settings);
        write("s.txt", script + "quit\n");
        return runProgram("--headless --demo rewards --seed " + std::to_string(seed) + " --script s.txt --log log.txt",
                          kJvmAsan);
    }
    engine::RefPtr<engine::Image> shot(const std::string& name) {
        auto image = screenshot(name);
        EXPECT_NE(image, nullptr) << name << "\n" << output;
        return image;
    }
    static std::string tap(P p, double wait) {
        return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait " + std::to_string(wait) + "\n";
    }
    // The first entry's guide skipped and followed into the store, which is closed again.
    static std::string throughTheGuide() {
        return "wait 1\n" + tap(kSkip, 0.5) + tap(kStore, 1.2) + tap(kStoreClose, 1);
    }

    static int count(engine::Image* image, P from, P to, const Pixel& match) {
        int n = 0;
        for (int y = from.y; y <= to.y; ++y)
            for (int x = from.x; x <= to.x; ++x)
                if (match(image->getPixel(x, y))) ++n;
        return n;
    }
    static int around(engine::Image* image, P p, int r, const Pixel& match) {
        return count(image, P{p.x - r, p.y - r}, P{p.x + r, p.y + r}, match);
    }
    static int changed(engine::Image* a, engine::Image* b, P from, P to) {
        int n = 0;
        for (int y = from.y; y <= to.y; ++y)
            for (int x = from.x; x <= to.x; ++x) {
                const engine::Color4B p = a->getPixel(x, y), q = b->getPixel(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 90) ++n;
            }
        return n;
    }
    // The first number the log shows after the text.
    int logged(const std::string& text) {
        std::smatch m;
        const std::string log = read("log.txt");
        if (!std::regex_search(log, m, std::regex(text + " (\\d+)"))) return -1;
        return std::stoi(m[1]);
    }
};

using WheelRun = RewardsPageRun;
using FreeStoreRun = RewardsPageRun;

}  // namespace

TEST_F(WheelRun, AFreeSpinToFansTheCountdownAndTheNextDaysFreeSpin) {
    std::string s = throughTheGuide() + tap(kWheelButton, 1) + "shot open.png\n";
    s += tap(kSpin, 5.95) + "shot rest.png\nwait 0.8\nshot prize.png\n";
    s += tap(kCollect, 1.5) + "shot count_a.png\nwait 1\nshot count_b.png\n";
    s += "clock 86401\nwait 1\nshot freed.png\n";
    ASSERT_EQ(run(s, 4), 0) << output;
    const int sector = logged("spin to sector");
    ASSERT_EQ(sector, 0) << "seed 4 draws the 2000 fans of sector 0";
    auto rest = shot("rest.png");
    auto prize = shot("prize.png");
    auto a = shot("count_a.png");
    auto b = shot("count_b.png");
    auto freed = shot("freed.png");
    ASSERT_TRUE(rest && prize && a && b && freed);
    for (P p : kUnderPointer) EXPECT_GT(around(rest.get(), p, 3, near(kSectors[sector])), 40) << p.x;
    EXPECT_GT(changed(a.get(), b.get(), kTimeFrom, kTimeTo), 20) << "the countdown's digits move";
    EXPECT_GT(around(a.get(), kHintPlate, 4, white), 70) << "the countdown shows";
    EXPECT_LT(around(freed.get(), kHintPlate, 4, white), 10) << "the window over: the countdown goes";
    readStore([](engine::UserDefault* u) {
        EXPECT_EQ(u->getIntegerForKey("data_key_vgc", -1), 2000);
        EXPECT_FALSE(u->getBoolForKey("key_free", true)) << "the next free spin is there";
        EXPECT_GT(std::atoll(u->getStringForKey("key_timer", "0").c_str()), 1700000000LL);
    });
}

TEST_F(WheelRun, AnItemWithItsIconThenAPaidSpinShortOfFansShowsTheTip) {
    std::string s = throughTheGuide() + tap(kWheelButton, 1);
    s += tap(kSpin, 6.8) + "shot prize.png\n" + tap(kCollect, 1.5) + "shot before_tip.png\n";
    s += "host ads.ready false\n" + tap(kSpin, 0.3) + "shot tip.png\n";
    ASSERT_EQ(run(s, 9), 0) << output;
    ASSERT_EQ(logged("spin to sector") % 3, 1) << "seed 9 draws an item sector";
    const int item = logged("item prize");
    ASSERT_GT(item, 10000);
    auto prize = shot("prize.png");
    auto before = shot("before_tip.png");
    auto tip = shot("tip.png");
    ASSERT_TRUE(prize && before && tip);
    EXPECT_GT(around(prize.get(), kPrizeIcon, 6, near(kTiles[(item % 100 - 1) % 6])), 60) << "the item's icon";
    EXPECT_GT(count(tip.get(), kTipFrom, kTipTo, white), count(before.get(), kTipFrom, kTipTo, white) + 150)
        << "the tip's words";
    readStore([item](engine::UserDefault* u) {
        EXPECT_TRUE(u->getBoolForKey(std::to_string(item), false)) << "the item is owned";
        EXPECT_EQ(u->getIntegerForKey("data_key_vgc", -1), -1) << "no fans paid or credited";
        EXPECT_TRUE(u->getBoolForKey("key_free", false));
    });
}

TEST_F(FreeStoreRun, TwoVideosTheCoolingAFullRowClaimedAndNoVideoReady) {
    std::string s = throughTheGuide() + tap(kFreeStoreButton, 1) + "shot open.png\n";
    s += tap(kFirstCardButton, 2) + "shot one.png\n";
    s += tap(kFirstCardButton, 2) + "shot cool_a.png\nwait 1\nshot cool_b.png\n";
    s += "clock 301\nwait 1.5\nshot cooled.png\n";
    s += "host ads.ready false\n" + tap(kFirstCardButton, 2) + "shot claimed.png\n";
    ASSERT_EQ(run(s, 4), 0) << output;
    auto open = shot("open.png");
    auto one = shot("one.png");
    auto coolA = shot("cool_a.png");
    auto coolB = shot("cool_b.png");
    auto cooled = shot("cooled.png");
    auto claimed = shot("claimed.png");
    ASSERT_TRUE(open && one && coolA && coolB && cooled && claimed);
    // One video: the bar half full.
    EXPECT_LT(around(open.get(), kFirstBarFilled, 3, pink), 5);
    EXPECT_GT(around(one.get(), kFirstBarFilled, 3, pink), 25);
    EXPECT_LT(around(one.get(), kFirstBarEnd, 3, pink), 5);
    // Two: full, the other cards wait out the cooling with its countdown running.
    EXPECT_GT(around(coolA.get(), kFirstBarEnd, 3, pink), 25);
    EXPECT_GT(around(coolA.get(), kThirdCardButton, 3, greyButton), 30);
    EXPECT_GT(changed(coolA.get(), coolB.get(), kCooldownFrom, kCooldownTo), 20);
    EXPECT_GT(around(cooled.get(), kThirdCardButton, 3, greenButton), 30) << "300 s later the videos are back";
    // The claim empties the bar; with no video ready every watch button is disabled.
    EXPECT_LT(around(claimed.get(), kFirstBarFilled, 3, pink), 5);
    EXPECT_GT(around(claimed.get(), kThirdCardButton, 3, greyButton), 30);
    EXPECT_GT(around(claimed.get(), kFirstCardFill, 3, greyButton), 30);
    readStore([](engine::UserDefault* u) {
        EXPECT_EQ(u->getIntegerForKey("data_key_vgc", -1), 25);
        EXPECT_EQ(u->getIntegerForKey("ADS_REWARD_ITEM_PREFIX_fans_2_COUNT_SUFIX", -1), 0);
        EXPECT_EQ(u->getIntegerForKey("CLICK_ADS_COUNT_KEY", -1), 2);
        EXPECT_NE(u->getStringForKey("LAST_CLICK_ADS_TIME_KEY", "0"), "0");
    });
}
