// Plays the desktop's rewards page headless with the Java stand-in host, as a player would: the
// guide, the store's free video, the settings and rate-us; reads its screenshots, the host log and
// the saved store.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "ProgramRun.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {

using Pixel = std::function<bool(const engine::Color4B&)>;

// Frame pixels (from the top-left) of the page on its 640 x 960 frame.
struct P {
    int x, y;
};
const P kStore{565, 190}, kSettings{565, 320}, kRate{565, 450};
const P kSkip{540, 610};        // the guide's skip button
const P kFree{400, 385};        // the store's FREE video button
const P kStoreClose{563, 191};  // the store's close button
const P kCollect{320, 630};     // the reward popup's COLLECT
const P kMusicBox{480, 320}, kSettingsClose{538, 214};
const P kSliderFrom{320, 530}, kSliderTo{420, 530};
const P kRateIt{320, 630};  // the rate-us prompt's RATE
const P kGift{130, 728};
const P kSticker{370, 612}, kHat{540, 611};
const P kStickerTag{335, 740}, kStickerOnTheAmp{150, 492};

// Inside the round STORE button's picture, clear of the guide's hand; its box's corner is
// transparent, so the guide dims it.
const P kStoreFace[] = {{525, 190}, {540, 160}};
const P kStoreCorner{510, 136};
const P kRoom[] = {{150, 300}, {420, 330}, {200, 40}};  // clear of the tip panel
// The counter's balance digits.
const P kDigitsFrom{490, 30}, kDigitsTo{600, 68};

bool storePink(const engine::Color4B& c) { return c.r > 240 && std::abs(c.g - 122) < 20 && std::abs(c.b - 184) < 20; }
bool offerGreen(const engine::Color4B& c) { return c.r < 80 && c.g > 170 && c.b < 120; }
bool rewardCream(const engine::Color4B& c) { return c.r > 245 && c.g > 236 && std::abs(c.b - 224) < 12; }
bool settingsBlue(const engine::Color4B& c) { return c.r > 225 && c.g > 240 && c.b > 250; }
bool musicOff(const engine::Color4B& c) { return c.r > 240 && c.g < 110 && c.b < 120; }
bool soldGreen(const engine::Color4B& c) { return c.r < 90 && c.g > 190 && std::abs(c.b - 142) < 25; }
bool stickerBlue(const engine::Color4B& c) { return std::abs(c.r - 124) < 20 && std::abs(c.g - 200) < 20 && c.b > 235; }
bool ratePurple(const engine::Color4B& c) { return std::abs(c.r - 166) < 20 && std::abs(c.g - 107) < 20 && c.b > 240; }

const char* const kJvmAsan = "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";

class RewardsRun : public ProgramRunTest {
protected:
    // Runs the page with the stand-in host's settings (its remote switch for the store's offer on).
    int run(const std::string& script, const std::string& settings = "") {
        std::filesystem::create_directories(path("data"));
        write("data/host-settings.properties", "MutualPush=true\nincentive_ad_2=true\n" + settings);
        write("s.txt", script + "quit\n");
        return runProgram("--headless --demo rewards --script s.txt --log log.txt", kJvmAsan);
    }
    engine::RefPtr<engine::Image> shot(const std::string& name) {
        auto image = screenshot(name);
        EXPECT_NE(image, nullptr) << name << "\n" << output;
        return image;
    }
    static std::string tap(P p, double wait) {
        return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait " + std::to_string(wait) + "\n";
    }
    // The guide's tips skipped and its hole tapped: the store opens; closed again.
    static std::string throughTheGuide() {
        return "wait 1\n" + tap(kSkip, 0.5) + tap(kStore, 1.2) + tap(kStoreClose, 1);
    }

    // How many pixels of the (2r+1)^2 square around p match.
    static int count(engine::Image* image, P p, int r, const Pixel& match) {
        int n = 0;
        for (int y = p.y - r; y <= p.y + r; ++y)
            for (int x = p.x - r; x <= p.x + r; ++x)
                if (match(image->getPixel(x, y))) ++n;
        return n;
    }
    static bool near(const engine::Color4B& a, const engine::Color4B& b, float scale, int slack) {
        return std::abs(a.r - std::lround(b.r * scale)) <= slack && std::abs(a.g - std::lround(b.g * scale)) <= slack &&
               std::abs(a.b - std::lround(b.b * scale)) <= slack;
    }
    // Pixels of the counter's digits that differ between two pictures.
    static int digitsChanged(engine::Image* a, engine::Image* b) {
        int n = 0;
        for (int y = kDigitsFrom.y; y <= kDigitsTo.y; ++y)
            for (int x = kDigitsFrom.x; x <= kDigitsTo.x; ++x) {
                const engine::Color4B p = a->getPixel(x, y), q = b->getPixel(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 90) ++n;
            }
        return n;
    }

    // The saved store the run left in its data folder, read with the game's own store.
    template <typename F>
    void readStore(F&& read) {
        auto* files = engine::FileUtils::getInstance();
        const std::string saved = files->getWritablePath();
        engine::UserDefault::destroyInstance();
        files->setWritablePath(path("data"));
        read(engine::UserDefault::getInstance());
        engine::UserDefault::destroyInstance();
        files->setWritablePath(saved);
    }
    int storedFans() {
        int fans = -1;
        readStore([&](engine::UserDefault* u) { fans = u->getIntegerForKey("data_key_vgc", -1); });
        return fans;
    }
};

}  // namespace

TEST_F(RewardsRun, TheGuideLeadsToTheStoreWhoseFreeVideoPaysFiftyOnceADay) {
    std::string s = "wait 1\nshot tips.png\n" + tap(kSkip, 0.5) + "shot hand.png\n";
    // With the hand up, a tap on the gift outside the hole is swallowed.
    s += tap(kGift, 1.2) + tap(kStore, 1.2) + "shot store.png\n";
    s += tap(kFree, 1.8) + "shot reward.png\n" + tap(kCollect, 1.5) + "shot collected.png\n";
    // Closed and opened again the same day: no offer; a day later it is back.
    s += tap(kStoreClose, 1) + "shot room.png\n" + tap(kStore, 1.2) + "shot sameday.png\n" + tap(kStoreClose, 1);
    s += "clock 86400\n" + tap(kStore, 1.2) + "shot nextday.png\n";
    // A skipped video pays nothing and opens no reward popup; the offer stays.
    s += "host ads.outcome skip\n" + tap(kFree, 1.8) + "shot skipped.png\n";
    ASSERT_EQ(run(s), 0) << output;
    auto tips = shot("tips.png"), hand = shot("hand.png"), store = shot("store.png"), reward = shot("reward.png");
    auto collected = shot("collected.png"), room = shot("room.png"), sameday = shot("sameday.png");
    auto nextday = shot("nextday.png"), skipped = shot("skipped.png");
    ASSERT_TRUE(tips && hand && store && reward && collected && room && sameday && nextday && skipped);

    // The dim lies outside STORE's round picture only: its face as in the undimmed room, its
    // transparent corner and the rest of the room at the overlay's 160 of 255 black.
    const float dim = 95.f / 255.f;
    for (engine::Image* guide : {tips.get(), hand.get()}) {
        for (P p : kStoreFace)
            EXPECT_TRUE(near(guide->getPixel(p.x, p.y), room->getPixel(p.x, p.y), 1.f, 6)) << p.x << "," << p.y;
        EXPECT_TRUE(near(guide->getPixel(kStoreCorner.x, kStoreCorner.y),
                         room->getPixel(kStoreCorner.x, kStoreCorner.y), dim, 6));
        for (P p : kRoom)
            EXPECT_TRUE(near(guide->getPixel(p.x, p.y), room->getPixel(p.x, p.y), dim, 6)) << p.x << "," << p.y;
    }

    EXPECT_GT(count(store.get(), P{60, 500}, 3, storePink), 25) << "the store's frame";
    EXPECT_GT(count(store.get(), kFree, 40, offerGreen), 400) << "the FREE offer";
    EXPECT_GT(count(reward.get(), P{110, 400}, 6, rewardCream), 100) << "the reward popup";
    EXPECT_GT(count(reward.get(), P{270, 640}, 6, offerGreen), 100) << "its COLLECT";
    EXPECT_EQ(count(collected.get(), P{110, 400}, 6, rewardCream), 0) << "collected: the popup is gone";
    EXPECT_GT(digitsChanged(store.get(), collected.get()), 20) << "the counter's 0 became 50";
    EXPECT_EQ(digitsChanged(collected.get(), skipped.get()), 0) << "the skipped video paid nothing";

    EXPECT_EQ(count(sameday.get(), kFree, 40, offerGreen), 0) << "one offer a day";
    EXPECT_GT(count(nextday.get(), kFree, 40, offerGreen), 400) << "the offer is back the next day";
    EXPECT_EQ(count(skipped.get(), P{110, 400}, 6, rewardCream), 0) << "no reward popup for a skipped video";
    EXPECT_GT(count(skipped.get(), kFree, 40, offerGreen), 400) << "the offer stays after a skip";

    EXPECT_EQ(storedFans(), 50) << "the gift tap under the guide paid nothing; the video paid 50 once";
    readStore([](engine::UserDefault* u) {
        EXPECT_EQ(u->getIntegerForKey("key_left_show_coin_btn_num", -1), 1);
        EXPECT_TRUE(u->getBoolForKey("isFirstGuideword", false));
    });
    const std::string log = read("data/host.log");
    EXPECT_NE(log.find("rewarded outcome freeFans reward"), std::string::npos) << log;
    EXPECT_NE(log.find("rewarded outcome freeFans skip"), std::string::npos) << log;
}

TEST_F(RewardsRun, TheSettingsAreSavedWhenTheyClose) {
    // The volume first: with the music off the slider changes nothing.
    std::string s = throughTheGuide() + tap(kSettings, 1) + "shot settings.png\n";
    s += "drag " + std::to_string(kSliderFrom.x) + " " + std::to_string(kSliderFrom.y) + " " +
         std::to_string(kSliderTo.x) + " " + std::to_string(kSliderTo.y) + " 0.3\nwait 0.3\n" + tap(kMusicBox, 0.2) +
         "shot changed.png\n" + tap(kSettingsClose, 1) + "shot closed.png\n";
    ASSERT_EQ(run(s), 0) << output;
    auto settings = shot("settings.png"), changed = shot("changed.png"), closed = shot("closed.png");
    ASSERT_TRUE(settings && changed && closed);
    EXPECT_GT(count(settings.get(), P{90, 500}, 4, settingsBlue), 60) << "the settings panel";
    EXPECT_EQ(count(settings.get(), kMusicBox, 6, musicOff), 0) << "music on";
    EXPECT_GT(count(changed.get(), kMusicBox, 6, musicOff), 20) << "music off: the box crossed";
    EXPECT_EQ(count(closed.get(), P{90, 500}, 4, settingsBlue), 0) << "closed";

    float volume = -1.f;
    bool music = true;
    readStore([&](engine::UserDefault* u) {
        music = u->getBoolForKey("BgMusic", true);
        volume = u->getFloatForKey("BgVolume", -1.f);
    });
    EXPECT_FALSE(music);
    // The slider was dragged from its end (full volume) towards its middle, then let go there.
    EXPECT_GT(volume, 0.f);
    EXPECT_LT(volume, 1.f);
}

TEST_F(RewardsRun, RateUsPaysFiveHundredOnceAndIsGoneOnTheNextRun) {
    // The first entry shows the guide; later entries offer rate-us while the entrance is on.
    std::string s =
        throughTheGuide() + tap(kRate, 1) + "shot prompt.png\n" + tap(kRateIt, 0.3) + "wait 1.5\nshot paid.png\n";
    ASSERT_EQ(run(s, "rating.entrance=true\n"), 0) << output;
    auto prompt = shot("prompt.png"), paid = shot("paid.png");
    ASSERT_TRUE(prompt && paid);
    EXPECT_GT(count(prompt.get(), P{90, 500}, 4, ratePurple), 40) << "the rate-us prompt";
    EXPECT_EQ(count(paid.get(), P{90, 500}, 4, ratePurple), 0) << "gone once paid";
    EXPECT_GT(digitsChanged(prompt.get(), paid.get()), 20) << "the counter's 0 became 500";
    EXPECT_EQ(storedFans(), 500);
    readStore([](engine::UserDefault* u) { EXPECT_FALSE(u->getBoolForKey("KEY_RATED_FLAG", true)); });
    EXPECT_NE(read("data/host.log").find("store page (rating reported)"), std::string::npos) << read("data/host.log");

    // The next run: no prompt on entry, none from RATE, no second payment.
    ASSERT_EQ(run("wait 1\nshot entry.png\n" + tap(kRate, 1) + "shot rate.png\n", "rating.entrance=true\n"), 0)
        << output;
    auto entry = shot("entry.png"), rate = shot("rate.png");
    ASSERT_TRUE(entry && rate);
    EXPECT_EQ(count(entry.get(), P{90, 500}, 4, ratePurple), 0);
    EXPECT_EQ(count(rate.get(), P{90, 500}, 4, ratePurple), 0);
    EXPECT_EQ(storedFans(), 500);
}

TEST_F(RewardsRun, TheGiftPaysTwentyAndTheStickerIsBoughtWithASecondTap) {
    // Two gifts (the second once the first has landed), the sticker's first tap shows the
    // confirmation and its second buys it; the hat costs more than is left: the store opens.
    std::string s = throughTheGuide() + tap(kGift, 1.2) + tap(kGift, 1.2) + "shot gifts.png\n";
    s += tap(kSticker, 0.3) + "shot confirm.png\n" + tap(kSticker, 0.5) + "shot bought.png\n" + tap(kHat, 1.2) +
         "shot hat.png\n";
    ASSERT_EQ(run(s), 0) << output;
    auto gifts = shot("gifts.png"), confirm = shot("confirm.png"), bought = shot("bought.png"), hat = shot("hat.png");
    ASSERT_TRUE(gifts && confirm && bought && hat);
    EXPECT_EQ(count(confirm.get(), kStickerTag, 3, soldGreen), 0) << "not bought on the first tap";
    EXPECT_EQ(count(confirm.get(), kStickerOnTheAmp, 6, stickerBlue), 0);
    EXPECT_GT(count(bought.get(), kStickerTag, 3, soldGreen), 30) << "SOLD";
    EXPECT_GT(count(bought.get(), kStickerOnTheAmp, 6, stickerBlue), 20) << "the sticker on the amp";
    EXPECT_GT(digitsChanged(gifts.get(), bought.get()), 20) << "the counter's 40 became 10";
    EXPECT_GT(count(hat.get(), P{60, 500}, 3, storePink), 25) << "short of fans: the store";
    EXPECT_EQ(storedFans(), 10);
    readStore([](engine::UserDefault* u) {
        EXPECT_TRUE(u->getBoolForKey("demo_rewards_sticker", false));
        EXPECT_FALSE(u->getBoolForKey("demo_rewards_hat", false));
    });
}
