// The concert on its own small asset tree: the stage choices on the stage, the performer, the
// performer areas, the buttons' cycles, the note's fan, the clock at several frame rates and
// the single end of the show, and a show that still runs with parts of its assets missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "LiveFixture.h"
#include "engine/2d/Scheduler.h"
#include "engine/2d/Sprite.h"
#include "engine/editor/Armature.h"
#include "engine/platform/UserDefault.h"
#include "engine/skeleton/SkeletonAnimation.h"

using engine::Vec2;
using livetest::LiveFixture;
using livetest::OpenLiveScene;

namespace {

// Adds read-only views of the skeletons, the stage and the effects, so that the tests compare
// names and numbers instead of engine objects.
class LiveSceneTest : public LiveFixture {
protected:
    // The name of what the track plays last (queued entries included); "" for none.
    static std::string queued(engine::SkeletonAnimation* skeleton, int track) {
        // An animation may be followed by others waiting on the same track, so the walk goes to
        // the end of the chain. A track without an entry has nothing to walk and gives "".
        engine::spTrackEntry* entry = skeleton ? skeleton->getCurrent(track) : nullptr;
        while (entry && entry->next) entry = entry->next.get();
        return entry && entry->animation ? entry->animation->name : "";
    }
    static std::string movement(LiveScene* layer) {
        // Needs a loaded stage armature, as nothing on the way is checked for null.
        return layer->getStageArmature()->getAnimation()->getCurrentMovementID();
    }
    // The newest particle system on the content layer.
    static engine::ParticleSystem* newestParticle(LiveScene* layer) {
        // Later matches replace earlier ones. Effects from previous presses may still be on the
        // layer, so the last child is the one the latest press added.
        engine::ParticleSystem* found = nullptr;
        for (engine::Node* child : layer->getContentLayer()->getChildren())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child)) found = p;
        return found;
    }
    static float slotAlpha(engine::SkeletonRenderer* skeleton, const std::string& slot) {
        engine::spSlot* s = skeleton->findSlot(slot);
        // A slot that does not exist gives -1, which matches neither a hidden slot at 0 nor a
        // visible one at 1.
        return s ? s->color.a : -1.f;
    }
    bool finishedFlag() { return engine::UserDefault::getInstance()->getBoolForKey(LiveScene::kFinishedKey, false); }
};

// Runs the scene once with the start values and once with a different choice in each category, so
// that a choice wired to the wrong category shows up. The second case uses numbers whose pictures
// writeTree provides.
TEST_F(LiveSceneTest, StageChoicesShowOnTheirSlotsAndAtTheirBones) {
    struct Case {
        const char* name;
        int floor, wallpaper, microphone, drum, piano, bass;
    };
    const Case cases[] = {
        {"start values", 1, 1, 1, 1, 1, 1},
        {"every category chosen", 3, 2, 5, 2, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The choices have to be stored before enter, since the scene applies them while it is
        // being set up.
        GameData* game = GameData::getInstance();
        game->setFloorIdx(c.floor);
        game->setWallpaperIdx(c.wallpaper);
        game->setMicrophoneIdx(c.microphone);
        game->setDrumIdx(c.drum);
        game->setPianoIdx(c.piano);
        game->setBassIdx(c.bass);
        OpenLiveScene* layer = enter();
        ASSERT_NE(layer, nullptr);

        // Child order tells the two pictures apart: floor first, wallpaper second. The size is
        // asserted before either index is used.
        std::vector<engine::Sprite*> pictures;
        for (engine::Node* child : layer->getBgLayer()->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(child)) pictures.push_back(s);
        ASSERT_EQ(pictures.size(), 2u);
        EXPECT_EQ(fileOf(pictures[0]->getTexture()), "ui/stage/floor/" + std::to_string(c.floor) + ".png");
        EXPECT_EQ(pictures[0]->getPosition(), Vec2(320.f, 180.f)) << "the floor bone, below the stage's centre";
        EXPECT_EQ(fileOf(pictures[1]->getTexture()), "ui/stage/wallpaper/" + std::to_string(c.wallpaper) + ".png");
        // The stage centre (320, 480) plus the wallpaper bone's offset (10, 200).
        EXPECT_EQ(pictures[1]->getPosition(), Vec2(330.f, 680.f));

        // Textures are registered under the slot's name, which keeps its 1 whatever is chosen.
        // With piano 4, the slot "piano_1_2" gets the picture "4_2.png".
        EXPECT_EQ(fileOf(SpineUtils::getDisplayTex("microphone_1")),
                  "ui/live/microphone/" + std::to_string(c.microphone) + ".png");
        EXPECT_EQ(fileOf(SpineUtils::getDisplayTex("drum_1")), "ui/live/drum/" + std::to_string(c.drum) + ".png");
        for (int part = 1; part <= 3; ++part) {
            const std::string suffix = "_" + std::to_string(part) + ".png";
            EXPECT_EQ(fileOf(SpineUtils::getDisplayTex("piano_1_" + std::to_string(part))),
                      "ui/live/piano/" + std::to_string(c.piano) + suffix);
            EXPECT_EQ(fileOf(SpineUtils::getDisplayTex("bass_1_" + std::to_string(part))),
                      "ui/live/bass/" + std::to_string(c.bass) + suffix);
        }
        layer->removeFromParent();
        // The registered textures outlive the layer. Without this, the second case could pass or
        // fail on those of the first.
        SpineUtils::clearDisplayTexs();
        frames(1);
    }
}

// Covers both sources of the performer: with no stored model the scene makes one and puts it in
// the default look, and with a stored one it takes over that very object without redressing it.
TEST_F(LiveSceneTest, PerformerIsTheDressUpModelOrAFreshOneInTheDefaultLook) {
    OpenLiveScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    engine::SkeletonAnimation* fresh = layer->getPerformer();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(GameData::getInstance()->getDressModel(), fresh) << "kept for the next scene";
    EXPECT_EQ(fresh->getParent(), layer->getBandSkeleton());
    EXPECT_FLOAT_EQ(fresh->getScale(), 0.5f);
    EXPECT_EQ(fresh->getPosition(), Vec2(0.f, -200.f));
    // All slots start visible in the skeleton file, so an alpha of 0 here is the work of the
    // default look.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(slotAlpha(fresh, "coat_" + std::to_string(i)), 0.f) << i;
        EXPECT_EQ(slotAlpha(fresh, "dress_" + std::to_string(i)), 0.f) << i;
    }
    // Of the five bottoms, the first alone stays visible.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(slotAlpha(fresh, "bottoms_" + std::to_string(i)), i == 1 ? 1.f : 0.f) << i;
    EXPECT_EQ(slotAlpha(fresh, "top_2"), 0.f);
    EXPECT_EQ(slotAlpha(fresh, "microphone_1"), 1.f);
    layer->removeFromParent();
    frames(1);

    // The model the boutique showed, dressed there, with the customised guitar chosen.
    engine::RefPtr<engine::Node> boutique(engine::Node::create());
    // A new skeleton shows every slot, unlike the default look. The outfit therefore counts as
    // kept when coat_1 is still at 1 further down.
    engine::SkeletonAnimation* dressed =
        engine::SkeletonAnimation::createWithJsonFile(LiveScene::kDressSkeleton, LiveScene::kDressAtlas);
    ASSERT_NE(dressed, nullptr);
    boutique->addChild(dressed);
    // Hidden by hand, so that the later value of 1 can only come from the concert reacting to the
    // stored guitar choice.
    dressed->findSlot("guitardiy")->color.a = 0.f;
    GameData::getInstance()->setDressModel(dressed);
    GameData::getInstance()->insertIndexData("guitar", 1);
    layer = enter();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getPerformer(), dressed);
    EXPECT_EQ(dressed->getParent(), layer->getBandSkeleton());
    // The scene has moved the model out of its former parent rather than making a copy.
    EXPECT_TRUE(boutique->getChildren().empty());
    EXPECT_EQ(slotAlpha(dressed, "coat_1"), 1.f) << "the outfit is kept";
    EXPECT_EQ(slotAlpha(dressed, "guitardiy"), 1.f);

    // A scene that takes the model while the concert still stands keeps it when the concert goes.
    engine::RefPtr<engine::Node> nextScene(engine::Node::create());
    // The model changes parents before the layer goes, so leaving the concert must not detach a
    // performer that is no longer its child.
    dressed->removeFromParent();
    nextScene->addChild(dressed);
    layer->removeFromParent();
    frames(1);
    EXPECT_EQ(dressed->getParent(), nextScene.get());
}

TEST_F(LiveSceneTest, LightAndParticleButtonsCycleFromTheSecond) {
    OpenLiveScene* layer = enterShow();
    ASSERT_NE(layer, nullptr);
    // The start values already show number 1, so the first press moves to 2. There are four
    // lights, and the fifth press lands on 2 again.
    for (const char* expected : {"2", "3", "4", "1", "2"}) {
        pressButton(layer, "light");
        EXPECT_EQ(movement(layer), expected);
    }
    // The counter itself does not wrap: it starts at 1 and five presses make it 6, which the cycle
    // of four maps back to light 2.
    EXPECT_EQ(layer->getLightCounter(), 6);
    // Three effects cycle in the same way, told apart by their particle counts: 12, 13, 11 and
    // then 12 again.
    for (int effect : {2, 3, 1, 2}) {
        pressButton(layer, "particle");
        engine::ParticleSystem* p = newestParticle(layer);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getTotalParticles(), 10 + effect);
        if (effect == 1) {
            EXPECT_EQ(p->getPosition(), Vec2(320.f, 480.f));
        }
    }
    // Four presses of the particle button give four sounds, so the five light presses before them
    // did not play this one.
    EXPECT_EQ(effects("sounds/ui/magic.mp3").size(), 4u);
}

// The clock counts timer calls: 100 a second at any frame rate, 15,700 to the end.
TEST_F(LiveSceneTest, ClockPhrasesAndEndFollowTheTimerCallsAtAnyFrameRate) {
    struct Case {
        const char* name;
        float dt;
        float longFrameAt;  // one 0.5 s frame there (0: none)
    };
    // At 60 fps a timer of 100 calls a second is due more than once in some frames, and the single
    // 0.5 s frame owes 50 calls at once. A timer that fired at most once per frame would fall
    // behind in each of these cases.
    const Case cases[] = {{"60 fps", 1.f / 60.f, 0.f}, {"30 fps", 1.f / 30.f, 0.f}, {"one 0.5 s frame", 1.f / 60.f, 10.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenLiveScene* layer = enter();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(clock(layer), "02:37");
        // The count-down is run by hand instead of through enterShow, because the clock has to be
        // read before the show starts.
        for (int i = 0; !layer->isShowStarted() && i < 600; ++i) frames(1);
        ASSERT_TRUE(layer->isShowStarted());
        // Leaves only the phrases played from here on in the record.
        engine::SimpleAudioEngine::getInstance()->getRecordingBackend()->clearCalls();
        // Summed as a double, as thousands of float steps would drift too far from the times
        // compared below.
        double now = 0.0;
        // Runs to an absolute time, not for a duration. The small tolerance keeps rounding in the
        // sum from adding one more frame when the target has in fact been reached.
        auto runTo = [&](double t) {
            while (now + 1e-6 < t) {
                // The window is as wide as the long frame itself, so one such frame carries the
                // time past it and the normal step resumes.
                const bool longFrame = c.longFrameAt > 0.f && now + 1e-6 >= c.longFrameAt && now < c.longFrameAt + 0.5;
                const float dt = longFrame ? 0.5f : c.dt;
                // The frame's logic without its drawing: timers, updates and actions.
                director->getScheduler()->update(dt);
                now += dt;
            }
        };
        // The three presses fall on ticks 50, 350 and 10000. With 343 ticks to a phrase, these
        // give the indexes 0, 1 and 29, and the last is held at 2, so the three files play in
        // order.
        runTo(0.5);
        pressButton(layer, "music");
        runTo(1.0);
        EXPECT_EQ(layer->getTickCounter(), 100);
        // The clock starts at 157 s, and 100 ticks take one second off.
        EXPECT_EQ(clock(layer), "02:36");
        runTo(3.5);
        pressButton(layer, "music");
        runTo(100.0);
        pressButton(layer, "music");
        EXPECT_EQ(effects(LiveScene::kPhraseFolder),
                  (std::vector<std::string>{"sounds/liveMusic/phrase_a.mp3", "sounds/liveMusic/phrase_b.mp3",
                                            "sounds/liveMusic/phrase_c.mp3"}));
        // At tick 15650 half a second is left, which the clock still shows as a full one.
        runTo(156.5);
        EXPECT_FALSE(layer->isShowEnded());
        EXPECT_EQ(clock(layer), "00:01");
        runTo(157.0);
        EXPECT_EQ(layer->getTickCounter(), 15700);
        EXPECT_EQ(clock(layer), "00:00");
        EXPECT_TRUE(layer->isShowEnded());
        runTo(158.0);
        EXPECT_EQ(layer->getTickCounter(), 15700) << "the timer stopped";
        EXPECT_FALSE(finishedFlag()) << "only the button writes it";
        layer->removeFromParent();
        frames(1);
    }
}

TEST(LivePhraseTest, PhraseIndexStepsEvery343TicksAndStaysOnTheLast) {
    struct Case {
        int32_t tick;
        size_t count;
        int32_t index;
    };
    // The rows sit on both sides of each step, 342 to 343 and 685 to 686. At the end, 15700 / 343
    // is 45 whole steps, which is the last index of 46 phrases and is cut to 2 for three. No
    // phrases give -1 at any tick.
    const Case cases[] = {{0, 3, 0}, {342, 3, 0}, {343, 3, 1}, {685, 3, 1}, {686, 3, 2},
                          {15700, 3, 2}, {15700, 46, 45}, {0, 0, -1}, {500, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(LiveScene::phraseIndex(c.tick, c.count), c.index) << c.tick << " of " << c.count;
}

TEST_F(LiveSceneTest, WithoutPhrasesANoteStillFliesAndPaysOneFanAfterThreeAndAQuarterSeconds) {
    // A table with its heading and no rows loads as an empty list. It must be written before the
    // layer is created.
    writeText(LiveScene::kMusicTable, "musicFile\r\n");
    OpenLiveScene* layer = enterShow();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->getMusicClips().empty());
    const int32_t before = IRCManager::getInstance()->getTotalVGC();
    const size_t children = layer->getContentLayer()->getChildrenCount();
    pressButton(layer, "music");
    EXPECT_EQ(layer->getContentLayer()->getChildrenCount(), children + 1) << "the note";
    EXPECT_TRUE(effects(LiveScene::kPhraseFolder).empty());
    // At 60 fps the payment is due after 195 frames. This stops at 192, and the next 0.1 s reaches
    // 198, so the check brackets the moment closely.
    advance(3.2f);
    EXPECT_EQ(IRCManager::getInstance()->getTotalVGC(), before);
    advance(0.1f);
    EXPECT_EQ(IRCManager::getInstance()->getTotalVGC(), before + 1);
    // Runs on past the note's removal to show that removing it does not pay a second time.
    advance(0.5f);
    EXPECT_EQ(layer->getContentLayer()->getChildrenCount(), children) << "the note is gone";
    EXPECT_EQ(IRCManager::getInstance()->getTotalVGC(), before + 1);
}

TEST_F(LiveSceneTest, ATapPlaysItsPerformerAndASidewaysMoveOverFivePointsCancelsIt) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        bool plays;
    };
    // The limit applies to each single move, not to the way from the start: three moves of 5 add
    // up to 15 and still play, while one of 6 in either direction cancels. Vertical movement does
    // not count.
    const std::vector<Case> cases = {
        {"still", {}, true},
        {"5 sideways", {Vec2(5.f, 0.f)}, true},
        {"6 sideways", {Vec2(6.f, 0.f)}, false},
        {"6 back", {Vec2(-6.f, 0.f)}, false},
        {"three moves of 5", {Vec2(5.f, 0.f), Vec2(5.f, 0.f), Vec2(5.f, 0.f)}, true},
        {"vertical only", {Vec2(0.f, 40.f), Vec2(0.f, 40.f)}, true},
    };
    OpenLiveScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    // The band stands at the screen centre: npc_left spans x 100..200, y 480..780.
    tap(Vec2(150.f, 600.f));
    EXPECT_EQ(queued(layer->getBandSkeleton(), 1), "") << "locked until the count-down ends";
    for (int i = 0; !layer->isShowStarted() && i < 600; ++i) frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the track first, or the animation from the previous case would still be there
        // and a cancelled tap would look like a played one.
        layer->getBandSkeleton()->clearTrack(1);
        tap(Vec2(150.f, 500.f), c.moves);
        EXPECT_EQ(queued(layer->getBandSkeleton(), 1), c.plays ? "1" : "");
    }
    // The points hit the other two band areas and the performer. They use other tracks or another
    // skeleton than the loop above, so nothing has to be cleared in between.
    const struct {
        Vec2 at;
        bool performer;
        int track;
        const char* animation;
    } areas[] = {{Vec2(320.f, 700.f), false, 3, "3"}, {Vec2(520.f, 600.f), false, 2, "2"}, {Vec2(320.f, 400.f), true, 1, "live2"}};
    for (const auto& a : areas) {
        tap(a.at);
        EXPECT_EQ(queued(a.performer ? layer->getPerformer() : layer->getBandSkeleton(), a.track), a.animation);
    }
}

TEST_F(LiveSceneTest, NextShowsFiveSecondsInAndTheShowEndsOnce) {
    // By the button, pressed twice.
    OpenLiveScene* layer = enterShow();
    ASSERT_NE(layer, nullptr);
    engine::Node* next = hudNode(layer, LiveScene::kNextButton);
    ASSERT_NE(next, nullptr) << "the done button renamed";
    EXPECT_EQ(hudNode(layer, LiveScene::kDoneButton), nullptr);
    // Together with the next step this brackets the five seconds: hidden after 4.9 s, visible
    // after 5.1 s.
    advance(4.9f);
    EXPECT_FALSE(next->isVisible());
    advance(0.2f);
    EXPECT_TRUE(next->isVisible());
    // Moves the stage off its first movement, so that finding "bj" after the end shows a real
    // change.
    pressButton(layer, "light");
    press(layer, next, true);
    EXPECT_TRUE(layer->isShowEnded());
    EXPECT_TRUE(finishedFlag());
    EXPECT_FALSE(next->isVisible());
    EXPECT_EQ(movement(layer), "bj") << "the stage's first movement again";
    EXPECT_EQ(queued(layer->getBandSkeleton(), 0), "");
    const int32_t ticks = layer->getTickCounter();
    // The light button still works after the end and moves on to "3". A second end would set "bj"
    // again, so "3" shows that the repeated press did nothing.
    pressButton(layer, "light");
    press(layer, next, true);
    EXPECT_EQ(movement(layer), "3") << "no second end";
    advance(2.f);
    EXPECT_EQ(layer->getTickCounter(), ticks);
    layer->removeFromParent();
    frames(1);

    // By the clock, then the button.
    engine::UserDefault::getInstance()->setBoolForKey(LiveScene::kFinishedKey, false);
    layer = enterShow();
    ASSERT_NE(layer, nullptr);
    // 314 frames of half a second reach the clock's end without drawing the show at full frame
    // rate.
    advance(157.f, 0.5f);
    ASSERT_TRUE(layer->isShowEnded());
    next = hudNode(layer, LiveScene::kNextButton);
    EXPECT_FALSE(next->isVisible());
    // A new layer starts its light cycle afresh, so one press gives "2". The button press after it
    // reaches the handler although the button is hidden, and must neither reset the stage nor
    // store the flag.
    pressButton(layer, "light");
    press(layer, next, true);
    EXPECT_EQ(movement(layer), "2");
    EXPECT_FALSE(finishedFlag());
}

TEST_F(LiveSceneTest, MissingPartsAreLoggedAndTheShowStillStartsAndEnds) {
    struct Case {
        const char* name;
        std::function<void()> breakTree;
        const char* log;
    };
    // Lacks the clock's nodes and also four of the five buttons. The music button stays because
    // each case presses it.
    const std::string layoutWithoutClock =
        R"({"format": "bandstyle-layout", "root": {"kind": "Node", "size": [640, 960], "children": [
        {"kind": "Button", "name": "music", "size": [60, 60], "position": [120, 40]}]},
        "timeline": {"frameRate": 60, "duration": 6, "animations": [{"name": "in", "start": 0, "end": 6}], "tracks": []}})";
    // The actions capture the fixture and the layout text by reference and run inside this test,
    // while both still exist.
    const std::vector<Case> cases = {
        {"music table", [&] { std::filesystem::remove(temp.path() + "/" + LiveScene::kMusicTable); }, "no phrases"},
        {"floor bone", [&] { writeText(LiveScene::kStageExport, livetest::stageExport(false, true)); }, "no bone floor_1"},
        {"wallpaper bone", [&] { writeText(LiveScene::kStageExport, livetest::stageExport(true, false)); },
         "no bone wallpaper_1"},
        {"clock", [&] { writeText(LiveScene::kLayout, layoutWithoutClock); }, "no clock part time_bg3"},
        {"count-down layout", [&] { std::filesystem::remove(temp.path() + "/" + LiveScene::kCountDownLayout); },
         "no count-down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores what the previous case removed or replaced, so one part at a time is absent.
        writeTree();
        c.breakTree();
        // The stage armature may still be loaded from the case before. Dropping it makes the
        // changed export count.
        engine::ArmatureDataManager::destroyInstance();
        // Clears older messages, so the expected one has to come from this case.
        engine::log::clearCaptured();
        OpenLiveScene* layer = enterShow();
        ASSERT_NE(layer, nullptr) << "the show starts";
        EXPECT_TRUE(engine::log::capturedContains(c.log));
        pressButton(layer, "music");
        advance(157.f, 0.5f);
        EXPECT_TRUE(layer->isShowEnded());
        layer->removeFromParent();
        frames(1);
    }
}

}  // namespace
