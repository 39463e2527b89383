/*
 * Checks the recording backend, which notes each call and tracks the resulting state without
 * decoding sound. The fixture creates placeholder files under a temporary resource root, selects
 * the backend and empties its record. The main test walks a table of steps, each acting on the
 * state left by the one before, and compares the last recorded call and the reported state with
 * what the row expects. Further tests cover path lookup with preloading, a change of backend in
 * mid-play, and the limit on how many calls are kept.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "engine/audio/AudioBackendRecording.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// These paths are relative to the resource root. Between them they cover spaces in a name and a
// nested folder, and SetUp creates a file for each.
constexpr const char* kMusic = "sound/bg music.mp3";
constexpr const char* kClick = "sound/ui/bt_common.mp3";
constexpr const char* kLoop = "sound/loop fx.mp3";

class RecordingAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/audio_rec_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root = tmpl;
        for (const char* f : {kMusic, kClick, kLoop}) {
            fs::create_directories((root / f).parent_path());
            // The content is no MP3 data, and need not be: these tests only require that the file
            // exists.
            std::ofstream(root / f) << "not decoded here";
        }
        // A folder with a sound file's name, for the step that checks that existing is not enough
        // and that the path must name a file.
        fs::create_directories(root / "sound/folder.mp3");
        FileUtils* fu = FileUtils::getInstance();
        savedRoot = fu->getResourceRoot();
        savedPaths = fu->getSearchPaths();
        fu->setResourceRoot(root.string());
        fu->setSearchPaths({});
        log::clearCaptured();
        log::startCapture();
        SimpleAudioEngine::end();
        // The backend is chosen before the pointers below are taken, because rec points into the
        // backend in use and a later change of backend makes it stale.
        SimpleAudioEngine::useBackend(AudioBackendKind::Recording);
        audio = SimpleAudioEngine::getInstance();
        rec = audio->getRecordingBackend();
        ASSERT_NE(rec, nullptr);
        // Drops anything recorded while the engine was set up, so a test can count calls from
        // zero.
        rec->clearCalls();
    }
    void TearDown() override {
        SimpleAudioEngine::end();
        SimpleAudioEngine::useBackendFromEnvironment();
        log::stopCapture();
        log::clearCaptured();
        FileUtils::getInstance()->setResourceRoot(savedRoot);
        FileUtils::getInstance()->setSearchPaths(savedPaths);
        fs::remove_all(root);
    }
    // Gives the absolute path expected in a record. A null or empty name gives an empty string,
    // which is what calls without a path and calls whose file was not found carry as fullPath.
    std::string full(const char* name) const { return name && *name ? (root / name).string() : ""; }

    fs::path root;
    std::string savedRoot;
    std::vector<std::string> savedPaths;
    SimpleAudioEngine* audio = nullptr;
    // Borrowed from the engine, never deleted here. A test that changes the backend has to fetch
    // it again.
    AudioBackendRecording* rec = nullptr;
};

// The call a step should leave last in the record (fullPath given as the resolved name).
struct WantCall {
    // The defaults are what a record holds for values its call does not use: a StopEffect row
    // gives only the id and so also expects volume 0, pitch 1 and pan 0.
    AudioCallKind kind;
    const char* path = "";
    const char* resolved = "";
    bool loop = false;
    unsigned id = 0;
    float volume = 0.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
};

// The state the backend reports after a step.
struct WantState {
    // The path of the last music asked for. It stays after a stop, so a stopped track is told
    // apart by playing and paused both being false; a missing music file leaves it empty.
    std::string music;
    bool playing = false;
    bool paused = false;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    std::map<unsigned, bool> effects{};  // id -> paused
};

// One row of the table: an action, the value it returns, the record it adds and the whole state
// afterwards. The state is given in full, so a side effect on something the action should not
// touch also fails the row.
struct Step {
    const char* what;
    std::function<unsigned(SimpleAudioEngine*)> act;  // an effect id, or 0
    unsigned wantResult;
    std::optional<WantCall> call;  // nullopt: the step records nothing
    WantState state;
};

}  // namespace

// The rows share one engine, so their order matters: moving, adding or removing one changes the
// ids and the state that later rows expect.
TEST_F(RecordingAudioTest, CallsAgainstTheStateTheBackendReports) {
    using K = AudioCallKind;
    // Builds an action that plays an effect and returns its id. The captures are copies, since the
    // lambda runs long after these parameters are gone. The order is pitch, pan, gain, whereas
    // WantCall lists volume first: play(kLoop, true, 1.5f, -0.5f, 0.5f) expects volume 0.5, pitch
    // 1.5, pan -0.5.
    const auto play = [](const char* p, bool loop = false, float pitch = 1, float pan = 0, float gain = 1) {
        return [=](SimpleAudioEngine* a) { return a->playEffect(p, loop, pitch, pan, gain); };
    };
    // Wraps an action without a result so that it returns 0, the value such rows give as
    // wantResult.
    const auto run = [](std::function<void(SimpleAudioEngine*)> f) {
        return [f](SimpleAudioEngine* a) {
            f(a);
            return 0u;
        };
    };
    // Volumes are clamped to 0..1 before they are recorded: 1.5 becomes 1 and -0.2 becomes 0,
    // while NaN changes and records nothing. Failed plays are recorded with id 0 and use up no id,
    // so after ids 1 and 2 and two failures the next effect gets 3. Pausing all touches only the
    // effects active then, which is why effect 4, played later, starts unpaused.
    const std::vector<Step> steps = {
        {"music plays, looping", run([](auto a) { a->playBackgroundMusic(kMusic, true); }), 0,
         WantCall{K::PlayMusic, kMusic, kMusic, true}, {kMusic, true, false}},
        {"pause", run([](auto a) { a->pauseBackgroundMusic(); }), 0, WantCall{K::PauseMusic}, {kMusic, false, true}},
        {"resume", run([](auto a) { a->resumeBackgroundMusic(); }), 0, WantCall{K::ResumeMusic}, {kMusic, true}},
        {"music volume", run([](auto a) { a->setBackgroundMusicVolume(0.4f); }), 0,
         WantCall{K::SetMusicVolume, "", "", false, 0, 0.4f}, {kMusic, true, false, 0.4f}},
        {"music volume above 1", run([](auto a) { a->setBackgroundMusicVolume(1.5f); }), 0,
         WantCall{K::SetMusicVolume, "", "", false, 0, 1.0f}, {kMusic, true, false, 1.0f}},
        {"music volume below 0", run([](auto a) { a->setBackgroundMusicVolume(-0.2f); }), 0,
         WantCall{K::SetMusicVolume, "", "", false, 0, 0.0f}, {kMusic, true, false, 0.0f}},
        {"NaN volume is ignored", run([](auto a) { a->setBackgroundMusicVolume(NAN); }), 0, std::nullopt,
         {kMusic, true, false, 0.0f}},
        {"effect", play(kClick), 1, WantCall{K::PlayEffect, kClick, kClick, false, 1, 1.0f},
         {kMusic, true, false, 0.0f, 1.0f, {{1, false}}}},
        {"looping effect with pitch, pan and gain", play(kLoop, true, 1.5f, -0.5f, 0.5f), 2,
         WantCall{K::PlayEffect, kLoop, kLoop, true, 2, 0.5f, 1.5f, -0.5f},
         {kMusic, true, false, 0.0f, 1.0f, {{1, false}, {2, false}}}},
        {"missing file", play("sound/none.mp3"), 0, WantCall{K::PlayEffect, "sound/none.mp3", "", false, 0, 1.0f},
         {kMusic, true, false, 0.0f, 1.0f, {{1, false}, {2, false}}}},
        {"a folder is no sound", play("sound/folder.mp3"), 0,
         WantCall{K::PlayEffect, "sound/folder.mp3", "", false, 0, 1.0f},
         {kMusic, true, false, 0.0f, 1.0f, {{1, false}, {2, false}}}},
        {"ids go on after a failure", play(kClick), 3, WantCall{K::PlayEffect, kClick, kClick, false, 3, 1.0f},
         {kMusic, true, false, 0.0f, 1.0f, {{1, false}, {2, false}, {3, false}}}},
        {"stop by id", run([](auto a) { a->stopEffect(1); }), 0, WantCall{K::StopEffect, "", "", false, 1},
         {kMusic, true, false, 0.0f, 1.0f, {{2, false}, {3, false}}}},
        {"stop of a stopped id", run([](auto a) { a->stopEffect(1); }), 0, WantCall{K::StopEffect, "", "", false, 1},
         {kMusic, true, false, 0.0f, 1.0f, {{2, false}, {3, false}}}},
        {"stop of an unknown id", run([](auto a) { a->stopEffect(999); }), 0,
         WantCall{K::StopEffect, "", "", false, 999}, {kMusic, true, false, 0.0f, 1.0f, {{2, false}, {3, false}}}},
        {"pause all", run([](auto a) { a->pauseAllEffects(); }), 0, WantCall{K::PauseAllEffects},
         {kMusic, true, false, 0.0f, 1.0f, {{2, true}, {3, true}}}},
        {"an effect played while others are paused plays", play(kClick), 4,
         WantCall{K::PlayEffect, kClick, kClick, false, 4, 1.0f},
         {kMusic, true, false, 0.0f, 1.0f, {{2, true}, {3, true}, {4, false}}}},
        {"resume all", run([](auto a) { a->resumeAllEffects(); }), 0, WantCall{K::ResumeAllEffects},
         {kMusic, true, false, 0.0f, 1.0f, {{2, false}, {3, false}, {4, false}}}},
        {"effects volume", run([](auto a) { a->setEffectsVolume(0.25f); }), 0,
         WantCall{K::SetEffectsVolume, "", "", false, 0, 0.25f},
         {kMusic, true, false, 0.0f, 0.25f, {{2, false}, {3, false}, {4, false}}}},
        {"unload stops that file's effects", run([](auto a) { a->unloadEffect(kLoop); }), 0,
         WantCall{K::UnloadEffect, kLoop, kLoop}, {kMusic, true, false, 0.0f, 0.25f, {{3, false}, {4, false}}}},
        {"stop all", run([](auto a) { a->stopAllEffects(); }), 0, WantCall{K::StopAllEffects},
         {kMusic, true, false, 0.0f, 0.25f}},
        {"stop music", run([](auto a) { a->stopBackgroundMusic(); }), 0, WantCall{K::StopMusic},
         {kMusic, false, false, 0.0f, 0.25f}},
        {"resume after stop does not restart", run([](auto a) { a->resumeBackgroundMusic(); }), 0,
         WantCall{K::ResumeMusic}, {kMusic, false, false, 0.0f, 0.25f}},
        {"pause after stop does nothing", run([](auto a) { a->pauseBackgroundMusic(); }), 0, WantCall{K::PauseMusic},
         {kMusic, false, false, 0.0f, 0.25f}},
        {"music once", run([](auto a) { a->playBackgroundMusic(kMusic); }), 0,
         WantCall{K::PlayMusic, kMusic, kMusic, false}, {kMusic, true, false, 0.0f, 0.25f}},
        {"empty music path stops the music", run([](auto a) { a->playBackgroundMusic(""); }), 0,
         WantCall{K::StopMusic}, {kMusic, false, false, 0.0f, 0.25f}},
        {"missing music", run([](auto a) { a->playBackgroundMusic("music/none.mp3", true); }), 0,
         WantCall{K::PlayMusic, "music/none.mp3", "", true}, {"", false, false, 0.0f, 0.25f}},
        {"null effect path", play(nullptr), 0, std::nullopt, {"", false, false, 0.0f, 0.25f}},
        {"empty effect path", play(""), 0, std::nullopt, {"", false, false, 0.0f, 0.25f}},
    };

    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Taken before the action, to prove that it adds exactly one record or, for a row with
        // nullopt, none. The ASSERT also guards the back() call below against an empty record.
        const size_t before = rec->calls().size();
        EXPECT_EQ(s.act(audio), s.wantResult);
        ASSERT_EQ(rec->calls().size(), before + (s.call ? 1 : 0));
        if (s.call) {
            const AudioCall& c = rec->calls().back();
            // Compared by name so that a failure prints readable call kinds rather than enum
            // values.
            EXPECT_STREQ(audioCallKindName(c.kind), audioCallKindName(s.call->kind));
            EXPECT_EQ(c.path, s.call->path);
            EXPECT_EQ(c.fullPath, full(s.call->resolved));
            EXPECT_EQ(c.loop, s.call->loop);
            EXPECT_EQ(c.id, s.call->id);
            EXPECT_FLOAT_EQ(c.volume, s.call->volume);
            EXPECT_FLOAT_EQ(c.pitch, s.call->pitch);
            EXPECT_FLOAT_EQ(c.pan, s.call->pan);
        }
        EXPECT_EQ(rec->musicPath(), s.state.music);
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), s.state.playing);
        EXPECT_EQ(rec->isMusicPaused(), s.state.paused);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), s.state.musicVolume);
        // The volume is read from both the engine and the backend, so the two cannot drift apart
        // unnoticed.
        EXPECT_FLOAT_EQ(rec->musicVolume(), s.state.musicVolume);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), s.state.effectsVolume);
        EXPECT_FLOAT_EQ(rec->effectsVolume(), s.state.effectsVolume);
        std::map<unsigned, bool> effects;
        // Reduced to id and paused flag, so that one map comparison catches missing effects, extra
        // effects and wrong flags together.
        for (const auto& [id, e] : rec->effects()) effects[id] = e.paused;
        EXPECT_EQ(effects, s.state.effects);
        // The table hands out ids 1 to 4. Each must be active exactly when the row lists it, and a
        // paused effect counts as active.
        for (unsigned id = 1; id <= 4; ++id) EXPECT_EQ(rec->isEffectActive(id), s.state.effects.count(id) == 1);
    }
    // A missing file is logged once, however often it is asked for.
    size_t warnings = 0;
    // The comparison yields a bool, which adds 1 for each captured line that names the file.
    for (const auto& r : log::captured()) warnings += r.message.find("sound/none.mp3") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
}

// With "sound/" as a search path, "ui/bt_common.mp3" resolves to sound/ui/bt_common.mp3 under the
// root, the same file as kClick. The preload sets hold resolved paths, so the expected values go
// through full().
TEST_F(RecordingAudioTest, PathsResolveThroughSearchPathsAndPreloadKeepsTheFile) {
    FileUtils::getInstance()->addSearchPath("sound/");
    audio->preloadEffect("ui/bt_common.mp3");
    audio->preloadBackgroundMusic("bg music.mp3");
    EXPECT_EQ(rec->preloadedEffects(), std::set<std::string>{full(kClick)});
    EXPECT_EQ(rec->preloadedMusic(), std::set<std::string>{full(kMusic)});
    audio->playBackgroundMusic("bg music.mp3", true);
    audio->stopBackgroundMusic(true);  // releasing the data drops it
    EXPECT_TRUE(rec->preloadedMusic().empty());
    audio->unloadEffect("ui/bt_common.mp3");
    EXPECT_TRUE(rec->preloadedEffects().empty());
}

// A change of backend stops every sound and carries the volumes over.
TEST_F(RecordingAudioTest, ChangingTheBackendStopsSoundsAndKeepsVolumes) {
    audio->setBackgroundMusicVolume(0.3f);
    audio->setEffectsVolume(0.6f);
    audio->playBackgroundMusic(kMusic, true);
    audio->playEffect(kLoop, true);
    AudioBackendRecording* old = rec;
    // Two volume changes, one music start and one effect. Checked before the switch, while this
    // backend is still the one in use.
    EXPECT_EQ(old->calls().size(), 4u);
    SimpleAudioEngine::useBackend(AudioBackendKind::Recording);
    // Fetched again because the earlier pointer belongs to the replaced backend. The engine
    // pointer stays the same across the switch.
    rec = audio->getRecordingBackend();
    ASSERT_NE(rec, nullptr);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(rec->effects().empty());
    EXPECT_FLOAT_EQ(rec->musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(rec->effectsVolume(), 0.6f);
    // The looping effect on the first backend took id 1, so numbering continues at 2 on the new
    // one. An id held from before the switch can therefore not stop a newer sound.
    EXPECT_EQ(audio->playEffect(kClick), 2u);  // ids never repeat within a run
}

// Uses a backend on its own, without the engine or any files. Stopping an unknown id is still
// recorded, which makes it a cheap way to fill the record with numbered calls.
TEST(AudioBackendRecordingRecord, KeepsTheNewestCallsWithinItsBound) {
    AudioBackendRecording rec;
    for (size_t i = 0; i < AudioBackendRecording::kMaxCalls + 5; ++i) rec.stopEffect(static_cast<unsigned>(i + 1));
    EXPECT_EQ(rec.calls().size(), AudioBackendRecording::kMaxCalls);
    EXPECT_EQ(rec.droppedCalls(), 5u);
    // Ids run from 1 to kMaxCalls + 5 and the five oldest are dropped, so the record starts at 6
    // and ends with the last id given.
    EXPECT_EQ(rec.calls().front().id, 6u);
    EXPECT_EQ(rec.calls().back().id, AudioBackendRecording::kMaxCalls + 5);
}
