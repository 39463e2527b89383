// The title scene on small layouts: the play button (only once the logo is in, a tap by how far
// the finger went, one trigger), the music switch, the age tips popup (never two), the badge and
// the health notice of every entry, and the back key.
#include <gtest/gtest.h>

#include <string>

#include "GameData.h"
#include "HomeScene.h"
#include "SceneManager.h"
#include "UiFixture.h"
#include "engine/2d/Layer.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using engine::Vec2;
using Phase = engine::ui::Widget::TouchEventType;

namespace {

// "play" is 200 x 100 around (320, 300): its box runs from (220, 250) to (420, 350). At 60 frames
// a second "logo_in" takes 1 s.
const char* kHome = R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "home_root", "size": [640, 960], "children": [
    {"kind": "Sprite", "name": "play", "texture": "play.png", "position": [320, 300]},
    {"kind": "Button", "name": "btn_music", "position": [580, 900], "size": [80, 80],
     "normal": "ui/home/e_btn_music_d.png"}]},
  "timeline": {"frameRate": 60, "duration": 150, "animations": [{"name": "default", "start": 0, "end": 10},
    {"name": "logo_in", "start": 11, "end": 71}, {"name": "logo_standby", "start": 72, "end": 150}], "tracks": []}})";

// The button is visible in the layout itself, so finding it hidden later is the scene's doing.
const char* kMoreGame = R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "moregame_root", "size": [640, 960], "children": [
    {"kind": "Button", "name": "btn_moregame", "position": [560, 200], "size": [100, 100]}]},
  "timeline": {"duration": 30, "animations": [{"name": "logo_in", "start": 0, "end": 30}], "tracks": []}})";

// "in" and "out" take 20 frames each.
const char* kTips = R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "tips_root", "size": [640, 960], "children": [
    {"kind": "Text", "name": "Text", "position": [320, 520], "text": "8+"},
    {"kind": "Button", "name": "btn_ok", "position": [320, 380], "size": [160, 70]}]},
  "timeline": {"duration": 41, "animations": [{"name": "in", "start": 0, "end": 20},
    {"name": "out", "start": 21, "end": 41}], "tracks": []}})";

// Runs the title scene with real files and a real SceneManager. Tests call enter() first, since
// the helpers below go through `home`; touches go in at world points, while press() calls the
// button handler directly.
class HomeSceneTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        writeText(HomeScene::kLayoutFile, kHome);
        writeText(HomeScene::kMoreGameFile, kMoreGame);
        writeText(HomeScene::kTipsFile, kTips);
        // The picture's size gives the play button its 200 x 100 box, on which the edge at x 420
        // in the press tests rests.
        writeSolidPng("play.png", 200, 100, engine::Color4B(255, 120, 0, 255));
        writeSolidPng(HomeScene::kAgePicture, 400, 400, engine::Color4B(0, 160, 0, 255));
        writeSolidPng(HomeScene::kMusicOn, 80, 80, engine::Color4B(0, 200, 255, 255));
        writeSolidPng(HomeScene::kMusicOff, 80, 80, engine::Color4B(120, 120, 120, 255));
        // The two folders really differ, "sounds" and "sound"; count() compares whole paths, so
        // the spelling must match.
        for (const char* sound : {"sounds/ui/bt_play.mp3", "sound/ui/bt_pop.mp3"}) writeText(sound, "sound");
        // Emission for 0.2 s and a life of 0.5 s keep the burst going for a while after the tap,
        // long enough for particles() to find it.
        writeText(HomeScene::kPlayParticle, R"({"maxParticles": 4, "duration": 0.2, "emissionRate": 20, "life": 0.5,
          "startSize": 8, "endSize": 2, "texture": "star.png"})");
        writeSolidPng("particle/star.png", 8, 8, engine::Color4B(255, 255, 255, 255));
        // The manager is a singleton: a scene change left pending by an earlier test would
        // otherwise show up in changing().
        SceneManager::getInstance()->reset();
    }
    void TearDown() override {
        SceneManager::getInstance()->reset();
        UiFixture::TearDown();
    }
    // A title scene replacing the running one; with `logoIn`, run until the logo has come in.
    HomeScene* enter(bool logoIn = true) {
        engine::Scene* s = HomeScene::createScene();
        // Relies on the title layer being the scene's first child; with anything else there the
        // cast gives null.
        home = dynamic_cast<HomeScene*>(s->getChildren().at(0));
        director->replaceScene(s);
        frame();
        // "logo_in" lasts 60 frames, 1 s, so 1.1 s is enough for it to end and "logo_standby" to
        // start.
        if (logoIn) seconds(1.1);
        // Empties the sound record, so a later count() does not see sounds of the entry.
        played();
        return home;
    }
    engine::Node* play() { return home->getPlayNode(); }
    bool changing() { return SceneManager::getInstance()->isChangingScene(); }
    // Counts the bursts hanging on the play node; each matching child adds 1. Needs a layout with
    // "play", as the node is not checked for null.
    int particles() {
        int n = 0;
        for (engine::Node* child : play()->getChildren())
            n += dynamic_cast<engine::ParticleSystemQuad*>(child) != nullptr;
        return n;
    }
    // played() hands over the record and empties it, so a count uses up the other sounds as well.
    // Asking twice in a row gives 0 the second time.
    int count(const std::string& sound) {
        int n = 0;
        for (const std::string& p : played()) n += p == sound;
        return n;
    }
    // Goes past hit testing and touch order, so it reaches a button even when a popup lies over
    // it.
    void press(engine::Node* node) { home->onButtonClick(node, Phase::ENDED); }
    // Looked up anew on each call, because enter() replaces the scene and its buttons.
    engine::ui::Button* music() { return home->findViewByName<engine::ui::Button>(home->getRootNode(), "btn_music"); }
    // Counts by the layout's root name, which reveals a second popup that getAgeTips(), returning
    // a single node, could not.
    int tipsOnScreen() {
        int n = 0;
        for (engine::Node* child : home->getUILayer()->getChildren()) n += child->getName() == "tips_root";
        return n;
    }

    // Not owned here: it points into the latest scene from enter() and is replaced by the next
    // call.
    HomeScene* home = nullptr;
};

}  // namespace

TEST_F(HomeSceneTest, PlayWaitsForTheLogoAndThenLeavesForTheMapOnce) {
    enter(false);
    engine::editor::ActionTimeline* timeline = home->getActionTimeLine();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getStartFrame(), 11) << "\"logo_in\" plays once the scene is in";
    // Before "logo_in" has ended a press on PLAY does nothing.
    seconds(0.5);
    // Half a second into the 1 s "logo_in", on the middle of the button, so only the waiting can
    // stop it.
    tap(Vec2(320, 300));
    frame();
    EXPECT_FALSE(home->isPlayListening());
    EXPECT_FALSE(home->hasTriggeredPlay());
    EXPECT_FLOAT_EQ(play()->getScale(), 1.f);
    EXPECT_FALSE(changing());
    // 0.5 s and 0.6 s make 1.1 s, just past the end of "logo_in"; frame 72 below is the start of
    // "logo_standby".
    seconds(0.6);
    EXPECT_TRUE(home->isPlayListening());
    EXPECT_EQ(timeline->getStartFrame(), 72);
    EXPECT_TRUE(timeline->isLooping()) << "then \"logo_standby\" in a loop";
    played();

    // Set beforehand so that the change to false can be seen.
    engine::UserDefault::getInstance()->setBoolForKey(HomeScene::kMapToHomeKey, true);
    tap(Vec2(320, 300));
    EXPECT_TRUE(home->hasTriggeredPlay());
    EXPECT_TRUE(changing()) << "the router is on its way to the map";
    EXPECT_EQ(particles(), 1);
    // The default is true, so a missing key would fail too: the value must have been stored as
    // false.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(HomeScene::kMapToHomeKey, true));
    EXPECT_EQ(count("sounds/ui/bt_play.mp3"), 1);
    // A second tap before the change: no second change asked for, sound or burst.
    engine::log::clearCaptured();
    frame();
    tap(Vec2(320, 300));
    // Calls the trigger without a touch, so the guard against a second run has to hold there as
    // well and not just in the touch handling.
    home->triggerPlayButton();
    EXPECT_EQ(particles(), 1);
    EXPECT_EQ(count("sounds/ui/bt_play.mp3"), 0);
    EXPECT_FALSE(engine::log::capturedContains("refused"));
}

// The limit is a travel of less than 10 pt. From x 415 a move of 9.9 ends at 424.9, outside the
// box's edge at 420, and still plays; from 320 a move of 10 ends at 330, well inside, and does
// not.
TEST_F(HomeSceneTest, APressCountsByHowFarTheFingerWentNotWhereItWasLifted) {
    struct Case {
        const char* what;
        Vec2 from;
        float dx;
        bool plays;
    } cases[] = {
        {"9.9 pt, ending on the button", Vec2(320, 300), 9.9f, true},
        {"10 pt, ending on the button", Vec2(320, 300), 10.f, false},
        {"9.9 pt, ending beside it", Vec2(415, 300), 9.9f, true},
        {"10 pt, ending beside it", Vec2(415, 300), 10.f, false},
    };
    engine::TouchInput* input = director->getTouchInput();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case that plays leaves a scene change under way, which would spoil the changing()
        // check of the next one.
        SceneManager::getInstance()->reset();
        enter();
        input->touchBegan(1, c.from);
        EXPECT_FLOAT_EQ(play()->getScale(), HomeScene::kPressedScale);
        const Vec2 to = c.from + Vec2(c.dx, 0);
        input->touchMoved(1, to);
        // The scale follows the finger's place, not the distance: 329.9 and 330 are inside and
        // stay pressed, 424.9 and 425 are outside and go back to 1.
        EXPECT_FLOAT_EQ(play()->getScale(), to.x < 420 ? HomeScene::kPressedScale : 1.f);
        input->touchEnded(1, to);
        EXPECT_EQ(home->hasTriggeredPlay(), c.plays);
        EXPECT_EQ(changing(), c.plays);
        EXPECT_FLOAT_EQ(play()->getScale(), 1.f);
    }
}

TEST_F(HomeSceneTest, DraggingOutShrinksThePlayButtonAndBackInEnlargesIt) {
    enter();
    engine::TouchInput* input = director->getTouchInput();
    tap(Vec2(100, 300));  // beside the box: not taken
    EXPECT_FALSE(home->hasTriggeredPlay());
    input->touchBegan(1, Vec2(400, 300));
    // 10 pt beyond the box's right edge at 420; the next move, to 410, is inside again.
    input->touchMoved(1, Vec2(430, 300));
    EXPECT_FLOAT_EQ(play()->getScale(), 1.f);
    input->touchMoved(1, Vec2(410, 300));
    EXPECT_FLOAT_EQ(play()->getScale(), HomeScene::kPressedScale);
    // The button is enlarged at this moment, so the return to 1 is the work of the cancel.
    input->touchCancelled(1, Vec2(410, 300));
    EXPECT_FLOAT_EQ(play()->getScale(), 1.f);
    EXPECT_FALSE(home->hasTriggeredPlay());
}

TEST_F(HomeSceneTest, TheMusicButtonTwiceRestoresTheSoundAndItsPictures) {
    enter();
    QVAudioUtil* audio = QVAudioUtil::getInstance();
    // The steps below start from sound on, so the test stops here if it is muted.
    ASSERT_TRUE(audio->getAudioState());
    EXPECT_EQ(music()->getNormalFile(), HomeScene::kMusicOn);
    press(music());
    EXPECT_FALSE(audio->getAudioState());
    EXPECT_EQ(music()->getNormalFile(), HomeScene::kMusicOff);
    EXPECT_EQ(music()->getPressedFile(), HomeScene::kMusicOff);
    press(music());
    EXPECT_TRUE(audio->getAudioState());
    EXPECT_EQ(music()->getNormalFile(), HomeScene::kMusicOn);
    EXPECT_EQ(music()->getPressedFile(), HomeScene::kMusicOn);
    // A new title after a run that ended muted shows the muted picture from the start.
    press(music());
    // Only the scene is new; the audio singleton still holds the muted state the press left.
    enter();
    EXPECT_EQ(music()->getNormalFile(), HomeScene::kMusicOff);
}

TEST_F(HomeSceneTest, TheAgeTipsOpenOnceCloseAndOpenAgain) {
    enter();
    engine::ui::Button* age = home->getAgeButton();
    ASSERT_NE(age, nullptr);
    EXPECT_EQ(age->getName(), HomeScene::kAgeName);
    // The badge, 400 pt drawn at 0.1 with its bottom middle at (55, 200): a tap at (55, 220).
    tap(Vec2(55, 220));
    engine::Node* tips = home->getAgeTips();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tipsOnScreen(), 1);
    EXPECT_EQ(tips->getLocalZOrder(), 200);
    EXPECT_EQ(count("sound/ui/bt_pop.mp3"), 1);
    auto* text = home->findViewByName<engine::ui::Text>(tips, "Text");
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->isIgnoreContentAdaptWithSize()) << "the text wraps in the layout's box";
    // Pressed again while open, or while going out: nothing more.
    seconds(0.1);
    // The popup now lies over the screen, so the handler is called directly instead of by a tap.
    press(age);
    EXPECT_EQ(home->getAgeTips(), tips);
    EXPECT_EQ(tipsOnScreen(), 1);
    EXPECT_EQ(count("sound/ui/bt_pop.mp3"), 0);
    // Lets "in" run out before "btn_ok" is tapped.
    seconds(0.4);
    tap(Vec2(320, 380));  // "btn_ok"
    seconds(0.1);
    // Falls within "out": the popup still exists and must be neither replaced nor doubled.
    press(age);
    EXPECT_EQ(home->getAgeTips(), tips);
    EXPECT_EQ(tipsOnScreen(), 1);
    // Lets "out" finish; the popup is removed only after it.
    seconds(0.4);
    EXPECT_EQ(home->getAgeTips(), nullptr);
    EXPECT_EQ(tipsOnScreen(), 0);
    // Closed: "btn_ok" has no popup to act on.
    home->onButtonClick(age, Phase::BEGAN);
    EXPECT_EQ(home->getAgeTips(), nullptr);
    // The popup's own button went away with it, so a separate one carrying the same name is passed
    // to the handler.
    engine::ui::Button okAfter;
    okAfter.setName("btn_ok");
    press(&okAfter);
    // And the badge opens a new one.
    press(age);
    ASSERT_NE(home->getAgeTips(), nullptr);
    EXPECT_EQ(tipsOnScreen(), 1);
    EXPECT_EQ(count("sound/ui/bt_pop.mp3"), 1);
}

TEST_F(HomeSceneTest, EveryEntryShowsTheBadgeAndTheHealthNoticeWithoutTheBanner) {
    // Turned on first, so that the entry switching it off and the exit switching it on again both
    // show.
    GameData::getInstance()->setHomeBanner(true);
    enter();
    EXPECT_FALSE(GameData::getInstance()->getHomeBanner());
    engine::ui::Button* age = home->getAgeButton();
    ASSERT_NE(age, nullptr);
    EXPECT_EQ(age->getParent(), home->getUILayer());
    EXPECT_EQ(age->getPosition(), Vec2(55, 200));
    EXPECT_FLOAT_EQ(age->getScale(), 0.1f);
    EXPECT_EQ(age->getAnchorPoint(), Vec2(0.5f, 0.f));
    auto* notice = dynamic_cast<engine::Label*>(home->getUILayer()->getChildByName(HomeScene::kNoticeName));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getPosition(), Vec2(320, 30));
    EXPECT_EQ(notice->getDimensions(), engine::Size(620, 60));
    EXPECT_NE(notice->getString().find("合理安排时间,享受健康生活。"), std::string::npos);
    auto* strip = dynamic_cast<engine::LayerColor*>(home->getUILayer()->getChildByName(HomeScene::kNoticeStripName));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getLocalZOrder(), 99);
    EXPECT_EQ(strip->getContentSize(), engine::Size(640, 70));
    EXPECT_EQ(strip->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(strip->getOpacity(), 100);
    // With its corner at the origin the strip covers y 0..70 across the full width, behind the
    // notice at y 30.
    EXPECT_EQ(strip->convertToWorldSpace(Vec2::ZERO), Vec2::ZERO);
    // The more-games button stays hidden while the host's switch is off.
    auto* more = dynamic_cast<engine::ui::Button*>(home->getUILayer()->seekByName("btn_moregame"));
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->isVisible());
    // The back key stays on the title.
    EXPECT_TRUE(home->onBackKeyDown());
    frame();
    EXPECT_FALSE(changing());
    // Leaving gives the banner back.
    director->replaceScene(engine::Scene::create());
    // The replacement takes effect as frames run, and only then does the old title leave.
    frames(2);
    EXPECT_TRUE(GameData::getInstance()->getHomeBanner());
}

TEST_F(HomeSceneTest, ATitleWithoutItsLayoutStillComesUp) {
    // Removed after SetUp() wrote them and before the scene loads them.
    std::filesystem::remove(temp.file(HomeScene::kLayoutFile));
    std::filesystem::remove(temp.file(HomeScene::kTipsFile));
    enter();
    // Without the layout there is no play node, so play() and particles() are of no use in this
    // test.
    EXPECT_EQ(home->getPlayNode(), nullptr);
    EXPECT_TRUE(engine::log::capturedContains("nothing leads to the map"));
    EXPECT_NE(home->getAgeButton(), nullptr);
    // Asks for the popup directly; with its layout gone the call must simply leave none open.
    home->ageCSB();
    EXPECT_EQ(home->getAgeTips(), nullptr);
    EXPECT_TRUE(home->onBackKeyDown());
}
