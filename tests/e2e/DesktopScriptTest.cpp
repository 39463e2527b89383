/*
 * Checks the desktop program's command-line options and its script language without starting the
 * program. Text goes through a parser that returns false and fills an error string on bad input;
 * the tests look for fragments of that message. For playback, a script that parsed is handed to a
 * player, which is advanced in frames of 1/60 s and calls back into a recording target. The
 * recorder stamps each call with the current frame number, so timing and order are compared as
 * plain strings.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <sstream>

#include "DesktopOptions.h"
#include "DesktopScript.h"

using namespace desktop;

// The same options object goes through the successive calls, so the checks also cover what a parse
// does with values left by the one before.
TEST(DesktopOptions, ParsesEveryOptionAndRejectsBadOnes) {
    DesktopOptions o;
    std::string error;
    ASSERT_TRUE(parseOptions({}, &o, &error));
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 960);

    // Mixes both spellings, a value as the next word and a value after "=", and ends with a bare
    // --demo, which has no word after it to read as a page.
    ASSERT_TRUE(parseOptions({"--headless", "--size", "320x480", "--script", "s.txt", "--seconds", "2.5", "--data",
                              "/tmp/d", "--assets=/a", "--log", "l.txt", "--demo"},
                             &o, &error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.demo);
    EXPECT_EQ(o.width, 320);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    // A length in seconds leaves the frame count at 0; the two limits exclude each other, as the
    // "not both" case below shows.
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.logFile, "l.txt");
    // The parse before this one set demo. Finding it false again shows that a parse starts from
    // the defaults instead of adding to what the object holds.
    ASSERT_TRUE(parseOptions({"--frames=30"}, &o, &error));
    EXPECT_EQ(o.frames, 30);
    EXPECT_FALSE(o.demo);
    EXPECT_FALSE(o.seeded);
    // 4294967295 is 2^32 - 1, the largest seed accepted; the table below has 4294967296 refused.
    ASSERT_TRUE(parseOptions({"--seed", "4294967295"}, &o, &error)) << error;
    EXPECT_TRUE(o.seeded);
    EXPECT_EQ(o.seed, 4294967295UL);
    // --demo takes an optional page; alone it is the engine's scene.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--demo"}, {"--demo", "engine"}, {"--demo=engine"}, {"--demo", "--headless"}}) {
        ASSERT_TRUE(parseOptions(args, &o, &error)) << error;
        EXPECT_TRUE(o.demo);
        EXPECT_EQ(o.demoPage, "engine");
    }
    // Still holds the result of the loop's last entry, --demo followed by --headless: the second
    // word was read as an option of its own, not as the page.
    EXPECT_TRUE(o.headless);

    // Each message is only a fragment of the expected error. The size limit counts pixels, not
    // sides: 16384 x 16384 is 268435456, four times the 67108864 allowed.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--size", "640"}, "--size wants"},
        {{"--size", "0x960"}, "--size wants"},
        {{"--size", "640x-960"}, "--size wants"},
        {{"--size", "16384x16384"}, "--size 16384x16384 is too large: at most 67108864 pixels"},
        {{"--size"}, "needs a value"},
        {{"--seconds", "0"}, "--seconds wants"},
        {{"--seconds", "two"}, "--seconds wants"},
        {{"--frames", "1.5"}, "--frames wants"},
        {{"--frames", "-3"}, "--frames wants"},
        {{"--seconds", "1", "--frames", "60"}, "not both"},
        {{"--seed", "-1"}, "--seed wants"},
        {{"--seed", "4294967296"}, "--seed wants"},
        {{"--seed", "x"}, "--seed wants"},
        {{"--script="}, "needs a value"},
        {{"--headless=yes"}, "takes no value"},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"extra"}, "unknown option \"extra\""},
        {{"--demo", "nosuch"}, "unknown demo page \"nosuch\"; the pages are: engine tools paint"},
        {{"--demo="}, "unknown demo page \"\""},
    };
    for (const Case& c : cases) {
        // Without this, a message left by the previous case could satisfy the search when the
        // current one sets none.
        error.clear();
        EXPECT_FALSE(parseOptions(c.args, &o, &error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << c.args[0] << ": " << error;
    }
}

TEST(DesktopScript, ParsesCommandsAndNamesTheFirstMalformedLine) {
    Script s;
    std::string error;
    // Covers the layout the parser tolerates: comments, blank lines, a CRLF ending, indentation,
    // trailing blanks and an upper-case .PNG. Commands after quit are parsed too, which is why
    // clock is the eleventh.
    ASSERT_TRUE(parseScript("# a comment\n\nwait 0.5\r\ntap 10 20\n  drag 1 2 3 4 0.25  \npinch 320 480 100 300 1\n"
                            "key back\ntext  Rock \xE4\xB9\x90 band \nbackground\nforeground\nshot out/a.PNG\nquit\n"
                            "clock 86400\n",
                            "s.txt", &s, &error))
        << error;
    ASSERT_EQ(s.commands.size(), 11u);
    using K = ScriptCommand::Kind;
    EXPECT_EQ(s.commands[0].kind, K::Wait);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[0].numbers, std::vector<double>({0.5}));
    EXPECT_EQ(s.commands[2].numbers, std::vector<double>({1, 2, 3, 4, 0.25}));
    EXPECT_EQ(s.commands[4].kind, K::KeyBack);
    // Blanks around the text are dropped while those inside it and the UTF-8 bytes stay. The space
    // after \x90 also ends the escape in this literal; "ba" directly behind it would be read as
    // more hex digits.
    EXPECT_EQ(s.commands[5].text, "Rock \xE4\xB9\x90 band");
    EXPECT_EQ(s.commands[8].text, "out/a.PNG");
    EXPECT_EQ(s.commands[9].kind, K::Quit);
    EXPECT_EQ(s.commands[10].kind, K::Clock);
    EXPECT_EQ(s.commands[10].numbers, std::vector<double>({86400}));

    // Covers wrong counts, words that are no numbers, a number too large for a double (1e999), and
    // negative times and distances. Where the fragment starts with s.txt:N, the reported line is
    // checked as well.
    struct Case {
        const char* source;
        const char* message;
    } cases[] = {
        {"wait 1\ntapp 1 2\n", "s.txt:2: unknown command \"tapp\""},
        {"tap 10\n", "s.txt:1: tap takes 2 numbers, got 1"},
        {"\n\ndrag 1 2 3 4\n", "s.txt:3: drag takes 5 numbers"},
        {"move 1 2 3\n", "s.txt:1: move takes 2 numbers"},
        {"wait soon\n", "s.txt:1: \"soon\" is not a number"},
        {"wait 1e999\n", "s.txt:1: \"1e999\" is not a number"},
        {"wait -1\n", "s.txt:1: \"-1\" must not be negative"},
        {"drag 1 2 3 4 -1\n", "must not be negative"},
        {"pinch 1 2 -5 10 1\n", "must not be negative"},
        {"pinch 1 2 5 10 1 90\n", "s.txt:1: pinch takes 5 or 7 numbers, got 6"},
        {"pinch 1 2 5 10 -1 0 90\n", "\"-1\" must not be negative"},
        {"key home\n", "s.txt:1: the only key is \"back\""},
        {"text\n", "text needs a string"},
        {"shot out.jpg\n", "ending in .png"},
        {"shot a.png b.png\n", "ending in .png"},
        {"quit now\n", "quit takes 0 numbers"},
        {"clock\n", "s.txt:1: clock takes 1 number, got 0"},
        {"clock 1 2\n", "clock takes 1 number, got 2"},
        {"clock -86400\n", "\"-86400\" must not be negative"},
        {"clock tomorrow\n", "\"tomorrow\" is not a number"},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(parseScript(c.source, "s.txt", &s, &error)) << c.source;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.source << " -> " << error;
    }
    // A file that cannot be opened is reported the same way as a malformed one: false and a
    // message.
    EXPECT_FALSE(loadScript("/nonexistent/script.txt", &s, &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST(DesktopScript, HostLinesTakeTheSettingsNamesAndRefuseBadOnes) {
    Script s;
    std::string error;
    // Pairs of name and value, each of which must be accepted and come back unchanged in the
    // command's text and value.
    const char* good[][2] = {
        {"ads.ready", "false"},        {"ads.ready.free_fans", "true"}, {"ads.starts", "false"},
        {"ads.edition", "true"},       {"rating.entrance", "true"},     {"ads.outcome", "reward"},
        {"ads.outcome", "skip"},       {"ads.outcome", "silent"},       {"rating.result", "reported"},
        {"rating.result", "never"},    {"share.result", "0"},           {"share.result", "3"},
        {"share.result", "never"},     {"album", "grant"},              {"album", "refuse"},
        {"MutualPush", "false"},       {"incentive_ad_2", "true"},
    };
    std::string source = "wait 1\n";
    // Two blanks before the name and a tab before the value show that words may be parted by
    // either.
    for (const auto& g : good) source += std::string("host  ") + g[0] + "\t" + g[1] + "\n";
    ASSERT_TRUE(parseScript(source, "s.txt", &s, &error)) << error;
    ASSERT_EQ(s.commands.size(), std::size(good) + 1);
    for (size_t i = 0; i < std::size(good); ++i) {
        EXPECT_EQ(s.commands[i + 1].kind, ScriptCommand::Kind::Host);
        EXPECT_EQ(s.commands[i + 1].line, int(i) + 2);
        EXPECT_EQ(s.commands[i + 1].text, good[i][0]);
        EXPECT_EQ(s.commands[i + 1].value, good[i][1]);
    }

    // The checks run while parsing, so a bad setting is refused before any of the script plays. A
    // name ending in a dot lacks its placement, and share.result wants a whole number: 2x fails
    // although it begins with a digit.
    struct Case {
        const char* source;
        const char* message;
    } cases[] = {
        {"host\n", "s.txt:1: host takes a name and a value, got 0 words"},
        {"wait 1\nhost ads.ready\n", "s.txt:2: host takes a name and a value, got 1 words"},
        {"host album grant now\n", "got 3 words"},
        {"host ads.ready yes\n", "s.txt:1: ads.ready takes true|false, not \"yes\" (\"host ads.ready yes\")"},
        {"host ads.ready. true\n", "ads.ready. needs a placement"},
        {"host rating.entrance 1\n", "rating.entrance takes true|false"},
        {"host ads.outcome rewarded\n", "ads.outcome takes reward|skip|silent, not \"rewarded\""},
        {"host rating.result maybe\n", "rating.result takes reported|never"},
        {"host share.result -1\n", "share.result takes a code (0 or more) or never"},
        {"host share.result 2x\n", "share.result takes a code"},
        {"host album granted\n", "album takes grant|refuse"},
        {"host MutualPush on\n", "MutualPush takes true|false, not \"on\""},
        {"host a=b true\n", "\"a=b\" is not a setting name"},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(parseScript(c.source, "s.txt", &s, &error)) << c.source;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.source << " -> " << error;
    }
    // The rule can also be called without a script line around it; an empty name, which a script
    // line cannot express, is tested this way.
    std::string why;
    EXPECT_TRUE(checkHostSetting("ads.ready.home", "false", &why));
    EXPECT_FALSE(checkHostSetting("", "true", &why));
    EXPECT_NE(why.find("is not a setting name"), std::string::npos);
}

namespace {

// Writes what the script does, with the frame it happened after.
class Recorder : public ScriptTarget {
public:
    // Set by play() before each advance; add() puts it at the front of the entry.
    int frame = 0;
    std::vector<std::string> log;
    // Makes screenshot() report failure, to test how the player stops.
    bool shotFails = false;

    void touchesBegan(const std::vector<ScriptTouch>& t) override { add("down", t); }
    void touchesMoved(const std::vector<ScriptTouch>& t) override { add("move", t); }
    void touchesEnded(const std::vector<ScriptTouch>& t) override { add("up", t); }
    void keyBack() override { add("back"); }
    void text(const std::string& s) override { add("text " + s); }
    void background() override { add("background"); }
    void foreground() override { add("foreground"); }
    void clock(double seconds) override { add("clock " + std::to_string(int(seconds))); }
    void host(const std::string& name, const std::string& value) override { add("host " + name + " " + value); }
    // The attempt is logged before the outcome is decided, so a failed shot still leaves an entry.
    bool screenshot(const std::string& path, std::string* error) override {
        add("shot " + path);
        if (shotFails) *error = "disk full";
        return !shotFails;
    }

private:
    // Builds entries such as "63 move 0:10,20": frame, event, then id:x,y for each touch. The
    // stream's default six significant digits hide tiny rounding differences in computed
    // positions, which would otherwise break the exact string comparison.
    void add(const std::string& what, const std::vector<ScriptTouch>& t = {}) {
        std::ostringstream s;
        s << frame << " " << what;
        for (const auto& p : t) s << " " << p.id << ":" << p.x << "," << p.y;
        log.push_back(s.str());
    }
};

// Steps frames of 1/60 s, letting the script act after each, until it ends or stops.
std::unique_ptr<ScriptPlayer> play(const std::string& source, Recorder* r, int frames) {
    Script s;
    std::string error;
    // An ASSERT_ macro would not compile here: it returns without a value, and this function
    // returns a pointer.
    EXPECT_TRUE(parseScript(source, "s.txt", &s, &error)) << error;
    auto player = std::make_unique<ScriptPlayer>(s, r);
    // Frames count from 1, and the limit keeps a script that does not end from looping forever.
    for (r->frame = 1; r->frame <= frames && !player->isFinished() && !player->quitRequested(); ++r->frame)
        player->advance(1.0 / 60.0);
    return player;
}

}  // namespace

TEST(DesktopScript, CommandsTakeTheirTimeInFixedSteps) {
    Recorder r;
    // The limit of 200 frames is well above the 71 the script needs. Commands that take no time
    // run in the frame where the previous one ended, so frame 65 holds the drag's last move, its
    // release, the text and the first pinch's touch-down.
    auto player = play("tap 10 20\nwait 1\nkey back\ndrag 0 0 30 60 0.05\ntext hi\npinch 100 50 20 80 0.05\n"
                       "pinch 100 100 40 40 0.05 0 270\nbackground\nforeground\nclock 86400\nhost ads.outcome skip\nshot a.png\n",
                       &r, 200);
    const std::vector<std::string> expected = {
        "1 down 0:10,20",  // after the first frame
        "2 up 0:10,20",    // one frame later
        "62 back",         // wait 1 = 60 frames
        "62 down 0:0,0",
        "63 move 0:10,20",  // 3 frames of 1/60 s for 0.05 s
        "64 move 0:20,40",
        "65 move 0:30,60",
        "65 up 0:30,60",
        "65 text hi",
        "65 down 0:90,50 1:110,50",  // two fingers about the centre
        "66 move 0:80,50 1:120,50",
        "67 move 0:70,50 1:130,50",
        "68 move 0:60,50 1:140,50",
        "68 up 0:60,50 1:140,50",
        // Turned a quarter counter-clockwise on the screen each frame, 40 apart all along.
        "68 down 0:80,100 1:120,100",
        "69 move 0:100,120 1:100,80",
        "70 move 0:120,100 1:80,100",
        "71 move 0:100,80 1:100,120",
        "71 up 0:100,80 1:100,120",
        "71 background",
        "71 foreground",
        "71 clock 86400",  // at once, no frame of its own
        "71 host ads.outcome skip",
        "71 shot a.png",
    };
    // Comparing the whole list also catches extra, missing or reordered events.
    EXPECT_EQ(r.log, expected);
    EXPECT_TRUE(player->isFinished());
    EXPECT_FALSE(player->hasFailed());
}

TEST(DesktopScript, QuitAndFailedScreenshotsStopTheScript) {
    Recorder r;
    auto player = play("wait 0\nquit\nkey back\n", &r, 10);
    // Quit is not passed to the target as an event, and the key press behind it does not run.
    EXPECT_EQ(r.log, std::vector<std::string>{});
    EXPECT_TRUE(player->quitRequested());
    EXPECT_FALSE(player->hasFailed());

    Recorder failing;
    failing.shotFails = true;
    player = play("\nshot x.png\nkey back\n", &failing, 10);
    EXPECT_EQ(failing.log, std::vector<std::string>{"1 shot x.png"});
    EXPECT_TRUE(player->hasFailed());
    // The player puts the script's name, line and path in front of the reason the target gave.
    EXPECT_EQ(player->error(), "s.txt:2: screenshot x.png failed: disk full");
}
