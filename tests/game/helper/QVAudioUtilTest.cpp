/*
 * Checks QVAudioUtil, which keeps the sound switches, the volumes and the current music track,
 * against an audio backend that records calls instead of playing them. The manager takes its
 * settings from UserDefault when it is created, so a test fills the store first and then calls
 * start(). Commands go to the manager, and the results are read from the backend's call history,
 * from its playing state and from the store. The manager, engine, director and store are global,
 * so SetUp and TearDown reset the first three around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "QVAudioUtil.h"
#include "TempAssets.h"
#include "engine/2d/Director.h"
#include "engine/audio/AudioBackendRecording.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/UserDefault.h"

using engine::AudioCallKind;

namespace {

// A fresh store and the recording audio backend; the manager is made by start(), after the test
// has put what it needs into the store.
class QVAudioUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* f : {"sound/ui/bt_common.mp3", "music/home.mp3", "music/map.mp3", "sound/a.mp3", "sound/b.mp3",
                              "sound/c.mp3", "sound/voice1.mp3", "sound/voice2.mp3"})
            assets.write(f, "ID3");
        QVAudioUtil::destroyInstance();
        // The backend is chosen first and the engine then ended, so the engine that start()
        // obtains is a new one with the recording backend.
        engine::SimpleAudioEngine::useBackend(engine::AudioBackendKind::Recording);
        engine::SimpleAudioEngine::end();
        // The voice block of playModelEffect runs on director time, so a timer left by an earlier
        // test must not fire in this one.
        engine::Director::getInstance()->reset();
        engine::log::setEcho(false);
    }
    void TearDown() override {
        QVAudioUtil::destroyInstance();
        engine::SimpleAudioEngine::end();
        engine::SimpleAudioEngine::useBackendFromEnvironment();
        engine::Director::getInstance()->reset();
        engine::log::setEcho(true);
    }
    // Ending the engine invalidates the backend pointer, so it is fetched again here. Tests that
    // restart the engine halfway have to call start() again before they use rec.
    QVAudioUtil* start() {
        QVAudioUtil* a = QVAudioUtil::getInstance();
        rec = engine::SimpleAudioEngine::getInstance()->getRecordingBackend();
        EXPECT_NE(rec, nullptr);
        return a;
    }
    // An empty path counts the calls of the kind for all files. The history includes sounds that
    // have stopped since, unlike effects(), which holds what is playing.
    size_t count(AudioCallKind kind, const std::string& path = {}) const {
        size_t n = 0;
        for (const auto& c : rec->calls())
            if (c.kind == kind && (path.empty() || c.path == path)) ++n;
        return n;
    }
    // The pointer leads into the recorded list, so use it before another call is recorded or the
    // list is cleared. It is null when no call of the kind was made.
    const engine::AudioCall* last(AudioCallKind kind) const {
        for (auto it = rec->calls().rbegin(); it != rec->calls().rend(); ++it)
            if (it->kind == kind) return &*it;
        return nullptr;
    }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    TempAssets assets;
    engine::AudioBackendRecording* rec = nullptr;
};

}  // namespace

TEST_F(QVAudioUtilTest, FirstRunAndStoredSettings) {
    // A switch that is off mutes the engine but leaves the volume alone: with music off and 0.6
    // stored, the engine is set to 0 while getBgVolume still returns 0.6.
    struct Case {
        const char* name;
        bool music, effects;
        float musicVolume, effectsVolume;
        float engineMusic, engineEffects;  // what the engine is set to at start
    } cases[] = {
        {"first run", true, true, 1.f, 1.f, 1.f, 1.f},
        {"stored volumes", true, true, 0.5f, 0.25f, 0.5f, 0.25f},
        {"music off", false, true, 0.6f, 0.4f, 0.f, 0.4f},
        {"effects off", true, false, 0.6f, 0.4f, 0.6f, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager is needed for each row to read the changed store. The first-run row has to
        // stay first, because the later rows write the keys whose absence it tests.
        QVAudioUtil::destroyInstance();
        engine::SimpleAudioEngine::end();
        if (std::string(c.name) != "first run") {
            store()->setBoolForKey(KEY_BG_MUSIC, c.music);
            store()->setBoolForKey(KEY_EFFECT_MUSIC, c.effects);
            store()->setFloatForKey(KEY_BG_VOLUME, c.musicVolume);
            store()->setFloatForKey(KEY_EFFECT_VOLUME, c.effectsVolume);
        }
        QVAudioUtil* a = start();
        EXPECT_TRUE(a->getAudioState());
        EXPECT_EQ(a->getBgMusicState(), c.music);
        EXPECT_EQ(a->getEffectState(), c.effects);
        EXPECT_FLOAT_EQ(a->getBgVolume(), c.musicVolume);  // the stored volume stays as read
        EXPECT_FLOAT_EQ(rec->musicVolume(), c.engineMusic);
        EXPECT_FLOAT_EQ(rec->effectsVolume(), c.engineEffects);
    }
}

TEST_F(QVAudioUtilTest, SwitchesTurnedBackOnPlayAtTheStoredVolume) {
    store()->setBoolForKey(KEY_BG_MUSIC, false);
    store()->setBoolForKey(KEY_EFFECT_MUSIC, false);
    store()->setFloatForKey(KEY_BG_VOLUME, 0.6f);
    store()->setFloatForKey(KEY_EFFECT_VOLUME, 0.4f);
    QVAudioUtil* a = start();
    a->playBackGroundMusic("music/home.mp3", true);  // music off: only remembered
    EXPECT_EQ(count(AudioCallKind::PlayMusic), 0u);

    a->openBgMusic();
    EXPECT_FLOAT_EQ(rec->musicVolume(), 0.6f);
    EXPECT_EQ(rec->musicPath(), "music/home.mp3");
    EXPECT_TRUE(rec->isMusicLooping());
    // The default is the opposite of the expected value here and in the checks below, so a key
    // that was never written makes the test fail.
    EXPECT_TRUE(store()->getBoolForKey(KEY_BG_MUSIC, false));

    a->openAllEffect();
    EXPECT_FLOAT_EQ(rec->effectsVolume(), 0.4f);
    EXPECT_TRUE(store()->getBoolForKey(KEY_EFFECT_MUSIC, false));
    EXPECT_NE(a->playEffect("sound/a.mp3", false), QVAudioUtil::kNoSound);

    // Closing and opening again keeps the volume.
    a->closeBgMusic();
    EXPECT_FALSE(rec->isMusicPlaying());
    EXPECT_FALSE(store()->getBoolForKey(KEY_BG_MUSIC, true));
    // Reopening starts the remembered track by itself, without another play call.
    a->openBgMusic();
    EXPECT_FLOAT_EQ(rec->musicVolume(), 0.6f);
    EXPECT_TRUE(rec->isMusicPlaying());
}

TEST_F(QVAudioUtilTest, VolumesAreClampedIgnoredWhileOffAndSavedOnlyBySaving) {
    QVAudioUtil* a = start();
    // Values are limited to 0 to 1, both ends included: 1.5 becomes 1 and -0.2 becomes 0. Manager
    // and engine must agree after each call.
    struct Case {
        float in, stored;
    } cases[] = {{1.5f, 1.f}, {-0.2f, 0.f}, {0.3f, 0.3f}, {1.f, 1.f}, {0.f, 0.f}};
    for (const auto& c : cases) {
        a->setBgMusicVolume(c.in);
        EXPECT_FLOAT_EQ(a->getBgVolume(), c.stored) << c.in;
        EXPECT_FLOAT_EQ(rec->musicVolume(), c.stored) << c.in;
        a->setEffectMusicVolume(c.in);
        EXPECT_FLOAT_EQ(rec->effectsVolume(), c.stored) << c.in;
    }
    a->setBgMusicVolume(0.7f);
    a->setEffectMusicVolume(0.2f);
    // No volume can be -1, so getting this default back means that the key does not exist yet.
    EXPECT_FLOAT_EQ(store()->getFloatForKey(KEY_BG_VOLUME, -1.f), -1.f);  // not saved yet

    a->closeBgMusic();  // saves
    a->closeAllEffect();
    EXPECT_FLOAT_EQ(store()->getFloatForKey(KEY_BG_VOLUME, -1.f), 0.7f);
    EXPECT_FLOAT_EQ(store()->getFloatForKey(KEY_EFFECT_VOLUME, -1.f), 0.2f);
    // Both switches are off by now, so 0.1 and 0.9 are dropped and the earlier 0.7 and 0.2 remain.
    // The effects volume of the engine also keeps its 0.2, so closing the effects does not mute
    // it.
    a->setBgMusicVolume(0.1f);
    a->setEffectMusicVolume(0.9f);
    EXPECT_FLOAT_EQ(a->getBgVolume(), 0.7f);
    EXPECT_FLOAT_EQ(rec->effectsVolume(), 0.2f);
}

TEST_F(QVAudioUtilTest, BackgroundMusicIsRememberedAndNotRestarted) {
    QVAudioUtil* a = start();
    a->playBackGroundMusic("music/home.mp3", true);
    a->playBackGroundMusic("music/home.mp3", true);
    EXPECT_EQ(count(AudioCallKind::PlayMusic), 1u);
    a->stopBackGroundMusic();
    a->playBackGroundMusic("music/home.mp3", true);  // same path: not restarted, even when stopped
    EXPECT_EQ(count(AudioCallKind::PlayMusic), 1u);
    EXPECT_FALSE(rec->isMusicPlaying());

    // A different path replaces the remembered one and starts at once, with its own loop setting.
    a->playBackGroundMusic("music/map.mp3", false);
    EXPECT_EQ(count(AudioCallKind::PlayMusic), 2u);
    EXPECT_EQ(rec->musicPath(), "music/map.mp3");
    EXPECT_FALSE(rec->isMusicLooping());

    a->pauseBackgroundMusic();
    a->resumeBackgroundMusic();
    EXPECT_TRUE(rec->isMusicPlaying());

    a->playBackGroundMusic("", true);  // the empty path stops the music
    EXPECT_FALSE(rec->isMusicPlaying());
    EXPECT_EQ(count(AudioCallKind::PlayMusic), 2u);
    a->openBgMusic();  // nothing remembered: nothing plays
    EXPECT_EQ(count(AudioCallKind::PlayMusic), 2u);

    a->playBackGroundMusic("music/home.mp3", true);
    a->pauseBackgroundMusic();
    a->closeBgMusic();
    // Taken just before the call, so the comparison shows that no resume reached the backend at
    // all.
    size_t resumes = count(AudioCallKind::ResumeMusic);
    a->resumeBackgroundMusic();  // music switch off: stays paused
    EXPECT_EQ(count(AudioCallKind::ResumeMusic), resumes);
}

TEST_F(QVAudioUtilTest, EffectsPlayOnlyWithBothSwitchesOn) {
    QVAudioUtil* a = start();
    unsigned id = a->playEffect("sound/a.mp3", true);
    ASSERT_NE(id, QVAudioUtil::kNoSound);
    // Callers can tell a playing sound from both kNoSound and zero.
    ASSERT_NE(id, 0u);
    // This refers to an entry in the backend's table, which disappears when the sound is stopped
    // below, so it may not be read after that.
    const auto& played = rec->effects().at(id);
    EXPECT_TRUE(played.loop);
    EXPECT_FLOAT_EQ(played.pitch, 1.f);
    EXPECT_FLOAT_EQ(played.pan, 0.f);
    EXPECT_FLOAT_EQ(played.gain, 1.f);

    // The sound with the given id is stopped and the new one gets an id of its own.
    unsigned next = a->playEffectWithStop("sound/b.mp3", false, id);
    EXPECT_EQ(rec->effects().count(id), 0u);
    EXPECT_EQ(rec->effects().at(next).path, "sound/b.mp3");
    a->stopEffectBySoundId(next);
    EXPECT_TRUE(rec->effects().empty());

    a->closeAllEffect();
    EXPECT_EQ(a->playEffect("sound/a.mp3", false), QVAudioUtil::kNoSound);
    size_t stops = count(AudioCallKind::StopEffect);
    EXPECT_EQ(a->playEffectWithStop("sound/a.mp3", false, 5), QVAudioUtil::kNoSound);
    EXPECT_EQ(count(AudioCallKind::StopEffect), stops);  // stops nothing either
    a->openAllEffect();
    // The effects switch is on again here, so it is the all-audio switch alone that blocks the
    // next sound.
    a->switchAllAudio();  // all-audio off
    EXPECT_EQ(a->playEffect("sound/a.mp3", false), QVAudioUtil::kNoSound);
    // The path filter leaves out the click that switching off plays. The one call left is the very
    // first, so none of the refused attempts reached the backend.
    EXPECT_EQ(count(AudioCallKind::PlayEffect, "sound/a.mp3"), 1u);
}

TEST_F(QVAudioUtilTest, RandomEffectsAndEmptyLists) {
    QVAudioUtil* a = start();
    const std::vector<std::string> paths{"sound/a.mp3", "sound/b.mp3", "sound/c.mp3"};
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        // Seeding, drawing once and seeding again with the same number lets the manager draw the
        // value already used for the expectation. This holds as long as it takes one rand() value
        // modulo the list size and nothing else draws in between.
        engine::Random::seed(seed);
        size_t expected = static_cast<size_t>(std::rand()) % paths.size();
        engine::Random::seed(seed);
        a->playRandomEffect(paths);
        ASSERT_NE(last(AudioCallKind::PlayEffect), nullptr);
        EXPECT_EQ(last(AudioCallKind::PlayEffect)->path, paths[expected]) << seed;
        EXPECT_FALSE(last(AudioCallKind::PlayEffect)->loop);
    }
    rec->clearCalls();
    // With no paths there is nothing to take a remainder by, so the call has to return before it
    // draws an index.
    a->playRandomEffect({});
    EXPECT_EQ(count(AudioCallKind::PlayEffect), 0u);
}

TEST_F(QVAudioUtilTest, SwitchAllAudio) {
    QVAudioUtil* a = start();
    a->playBackGroundMusic("music/home.mp3", true);
    a->playEffect("sound/a.mp3", true);
    // Turns the music switch off, so that the return of the music further down can only come from
    // the all-audio switch.
    a->closeBgMusic();
    rec->clearCalls();

    a->switchAllAudio();  // off: the click sounds, then everything stops
    // The click is in the history although nothing is playing any more, which shows that it
    // started before everything was stopped.
    EXPECT_EQ(count(AudioCallKind::PlayEffect, "sound/ui/bt_common.mp3"), 1u);
    EXPECT_TRUE(rec->effects().empty());
    EXPECT_FALSE(a->getAudioState());
    EXPECT_FALSE(store()->getBoolForKey(KEY_ALL_AUDIO, true));

    rec->clearCalls();
    a->switchAllAudio();  // on: no click; the music comes back even with the music switch off
    EXPECT_EQ(count(AudioCallKind::PlayEffect), 0u);
    EXPECT_TRUE(rec->isMusicPlaying());
    EXPECT_EQ(rec->musicPath(), "music/home.mp3");
    EXPECT_TRUE(rec->isMusicLooping());
    EXPECT_TRUE(store()->getBoolForKey(KEY_ALL_AUDIO, false));

    // Never any music asked for: switching back on plays nothing.
    QVAudioUtil::destroyInstance();
    engine::SimpleAudioEngine::end();
    // The old pointer is dead after the restart. The store still has all audio on and music off,
    // but the new manager remembers no track.
    a = start();
    a->switchAllAudio();
    // Drops the calls made while switching off, so the zero counts below belong to switching on
    // alone.
    rec->clearCalls();
    a->switchAllAudio();
    EXPECT_EQ(count(AudioCallKind::PlayMusic), 0u);
    EXPECT_EQ(count(AudioCallKind::StopMusic), 0u);
}

TEST_F(QVAudioUtilTest, VoiceSwitchSetsEngineVolumesOnly) {
    store()->setFloatForKey(KEY_BG_VOLUME, 0.6f);
    store()->setFloatForKey(KEY_EFFECT_VOLUME, 0.3f);
    QVAudioUtil* a = start();
    // Mutes by setting both engine volumes to 0 and keeps the state under a key of its own. The
    // stored volumes stay untouched, which is how the music gets back to 0.6.
    a->switchAllAudioByVoice();
    EXPECT_FALSE(a->getAudioState());
    EXPECT_FLOAT_EQ(rec->musicVolume(), 0.f);
    EXPECT_FLOAT_EQ(rec->effectsVolume(), 0.f);
    EXPECT_FALSE(store()->getBoolForKey(KEY_VOICE_AUDIO, true));
    a->switchAllAudioByVoice();
    EXPECT_TRUE(a->getAudioState());
    EXPECT_FLOAT_EQ(rec->musicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(rec->effectsVolume(), 1.f);  // full, not the stored 0.3
    EXPECT_FLOAT_EQ(store()->getFloatForKey(KEY_EFFECT_VOLUME, -1.f), 0.3f);
}

TEST_F(QVAudioUtilTest, ModelVoiceIsBlockedUntilItsTimer) {
    QVAudioUtil* a = start();
    auto* director = engine::Director::getInstance();
    engine::log::startCapture();
    // An accepted voice blocks further ones for the given two seconds. The second call is dropped
    // with a log line and not queued.
    a->playModelEffect("sound/voice1.mp3", 2.f);
    a->playModelEffect("sound/voice2.mp3", 2.f);
    EXPECT_TRUE(engine::log::capturedContains("model effect is playing."));
    EXPECT_EQ(count(AudioCallKind::PlayEffect, "sound/voice2.mp3"), 0u);
    engine::log::stopCapture();

    for (int i = 0; i < 19; ++i) director->step(0.1f);  // 1.9 s
    a->playModelEffect("sound/voice2.mp3", 2.f);
    EXPECT_EQ(count(AudioCallKind::PlayEffect, "sound/voice2.mp3"), 0u);
    // Two steps are used because twenty additions of 0.1 may end just below 2 in floating point.
    // After the second one the time is clearly past the limit.
    for (int i = 0; i < 2; ++i) director->step(0.1f);  // past 2 s
    a->playModelEffect("sound/voice2.mp3", 2.f);
    EXPECT_EQ(count(AudioCallKind::PlayEffect, "sound/voice2.mp3"), 1u);

    // Cleared by hand, a new voice is accepted at once; sound off still blocks.
    a->clearModelEffectResource();
    a->closeAllEffect();
    // This call is made with the effects off, yet it starts the block: voice2 is refused right
    // after the effects are switched on, and its count stays at 1.
    a->playModelEffect("sound/voice1.mp3", 5.f);
    a->openAllEffect();
    a->playModelEffect("sound/voice2.mp3", 5.f);
    EXPECT_EQ(count(AudioCallKind::PlayEffect, "sound/voice2.mp3"), 1u);

    // The frame counter unblocks from the 240th update on.
    for (int i = 0; i < 239; ++i) a->update(1.f / 60);
    a->playModelEffect("sound/voice2.mp3", 5.f);
    EXPECT_EQ(count(AudioCallKind::PlayEffect, "sound/voice2.mp3"), 1u);
    a->update(1.f / 60);
    a->playModelEffect("sound/voice2.mp3", 5.f);
    EXPECT_EQ(count(AudioCallKind::PlayEffect, "sound/voice2.mp3"), 2u);
}

TEST_F(QVAudioUtilTest, CloseOpenAndExitSaveEverySetting) {
    QVAudioUtil* a = start();
    a->playBackGroundMusic("music/home.mp3", true);
    a->closeAllAudio();
    EXPECT_FALSE(rec->isMusicPlaying());
    // These three switches are closed and saved together, while the voice switch keeps its own
    // value and stays on.
    for (const char* key : {KEY_ALL_AUDIO, KEY_BG_MUSIC, KEY_EFFECT_MUSIC})
        EXPECT_FALSE(store()->getBoolForKey(key, true)) << key;
    EXPECT_TRUE(store()->getBoolForKey(KEY_VOICE_AUDIO, false));

    a->openAllAudio();
    EXPECT_TRUE(rec->isMusicPlaying());
    for (const char* key : {KEY_ALL_AUDIO, KEY_BG_MUSIC, KEY_EFFECT_MUSIC})
        EXPECT_TRUE(store()->getBoolForKey(key, false)) << key;

    // A looping sound does not end by itself, so an empty effect list afterwards proves that
    // exiting stopped it.
    a->playEffect("sound/a.mp3", true);
    a->setBgMusicVolume(0.25f);
    a->exitStopAndSaveConfig();
    EXPECT_FALSE(rec->isMusicPlaying());
    EXPECT_TRUE(rec->effects().empty());
    // The settings survive a restart of the store and the manager.
    QVAudioUtil::destroyInstance();
    engine::UserDefault::destroyInstance();
    EXPECT_FLOAT_EQ(QVAudioUtil::getInstance()->getBgVolume(), 0.25f);
}
