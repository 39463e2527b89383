/*
 * Runs the audio engine with its mixer backend and checks how a backend is chosen. The fixture
 * gives each test a temporary resource root and the dummy SDL driver, and puts paths and
 * environment back afterwards. The playback test encodes a tone, sends SDL's output to a file and
 * polls that file for loud samples, then goes through pausing, stopping, music and failing files.
 * The other tests drive the choice through environment variables, which have to be set before the
 * engine makes its backend.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

#include "engine/audio/AudioBackendRecording.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

extern char** environ;

// SDL reaches D-Bus (thread priorities of its audio thread) and libdbus keeps process-wide
// allocations until dbus_shutdown(), which SDL 2.26 never calls.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Relative to the resource root. Both the folder and the file name hold a space, so path handling
// that splits on spaces would fail to find it.
constexpr const char* kTone = "sound dir/a tune.mp3";

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    // A null value unsets the variable. Only the first call for a name records the old value:
    // SetUp sets SDL_AUDIODRIVER to "dummy" and a test may then set "disk", yet the value from
    // before SetUp is the one restored.
    void set(const char* name, const char* value) {
        if (!_saved.count(name)) {
            // Copied into a string, since the pointer from getenv may no longer be valid after
            // setenv. A variable that was not set is kept as nullopt, so the destructor unsets it
            // instead of leaving it empty.
            const char* old = std::getenv(name);
            _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // The guard is a member of the fixture, so this runs after TearDown, which still sees the
    // test's own values.
    ~EnvGuard() {
        for (const auto& [name, value] : _saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

// Starts a program found through PATH and waits for it. No shell is involved, so arguments with
// spaces arrive whole. Returns the exit code, or -1 when the program cannot be spawned or ends by
// a signal.
int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // posix_spawnp finds the end of the argument list by this null pointer. The other pointers
    // refer to the strings in args, which must stay unchanged until the spawn.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
        // string literal.
        char tmpl[] = "/tmp/audio_mix_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root = tmpl;
        FileUtils* fu = FileUtils::getInstance();
        savedRoot = fu->getResourceRoot();
        savedPaths = fu->getSearchPaths();
        fu->setResourceRoot(root.string());
        fu->setSearchPaths({});
        env.set("SDL_AUDIODRIVER", "dummy");
        log::clearCaptured();
        log::startCapture();
        SimpleAudioEngine::end();
    }
    void TearDown() override {
        // The engine ends before the folder is removed, so no sound is still using a file in it.
        SimpleAudioEngine::end();
        SimpleAudioEngine::useBackendFromEnvironment();
        log::stopCapture();
        log::clearCaptured();
        FileUtils::getInstance()->setResourceRoot(savedRoot);
        FileUtils::getInstance()->setSearchPaths(savedPaths);
        fs::remove_all(root);
    }

    // A 0.4 s, 440 Hz tone at half scale, encoded by lame.
    void makeTone() {
        fs::create_directories((root / kTone).parent_path());
        const fs::path raw = root / "tone.raw";
        {
            // The inner scope closes the stream, which flushes the last samples to disk before
            // lame reads the file.
            std::ofstream out(raw, std::ios::binary);
            // 44100 * 4 / 10 gives 17640 samples, which is 0.4 s at 44.1 kHz and 176 full periods
            // of the tone.
            for (int i = 0; i < 44100 * 4 / 10; ++i) {
                auto s = static_cast<int16_t>(16000 * std::sin(2 * M_PI * 440 * i / 44100.0));
                // The low byte goes first whatever the host's byte order, to match the
                // --little-endian option given to lame.
                const char b[2] = {static_cast<char>(s & 0xff), static_cast<char>((s >> 8) & 0xff)};
                out.write(b, 2);
            }
        }
        ASSERT_EQ(run({"lame", "--quiet", "-r", "-s", "44.1", "--bitwidth", "16", "--signed", "--little-endian", "-m",
                       "m", raw.string(), (root / kTone).string()}),
                  0)
            << "lame must be installed (tools/setup-deps.sh)";
    }

    fs::path root;
    std::string savedRoot;
    std::vector<std::string> savedPaths;
    EnvGuard env;
};

// Largest absolute sample (signed 16-bit, native order) in the file so far.
int peakOf(const fs::path& file) {
    // A file that does not exist yet yields no samples and the result 0, so the caller can poll
    // before the driver has written anything.
    std::ifstream in(file, std::ios::binary);
    int peak = 0;
    int16_t s = 0;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

}  // namespace

// SDL's disk driver writes what the mixer produces, so the test hears the tone. The wait below
// is a safety bound only: the verdict does not depend on timing.
TEST_F(MixerAudioTest, LoadsAndPlaysAnMp3FromAPathWithSpaces) {
    makeTone();
    const fs::path out = root / "mixed output.raw";
    env.set("SDL_AUDIODRIVER", "disk");
    env.set("SDL_DISKAUDIOFILE", out.c_str());
    SimpleAudioEngine::useBackend(AudioBackendKind::Mixer);
    SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
    ASSERT_EQ(audio->getBackendKind(), AudioBackendKind::Mixer);
    AudioBackend* backend = audio->getBackend();

    // Looped because the tone lasts only 0.4 s: the effect has to stay active through the wait and
    // the pause checks below, however long they take.
    const unsigned id = audio->playEffect(kTone, true, 1.0f, 0.3f, 1.0f);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(backend->isEffectActive(id));
    int peak = 0;
    // At most 2000 sleeps of 10 ms, about 20 s. The loop ends early at a peak of 4000, a quarter
    // of the 16000 written, which leaves room for losses from encoding and panning.
    for (int i = 0; i < 2000 && peak < 4000; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        peak = peakOf(out);
    }
    EXPECT_GE(peak, 4000) << "the tone never reached the device";

    audio->pauseAllEffects();
    EXPECT_TRUE(backend->isEffectActive(id));  // paused, not gone
    audio->resumeAllEffects();
    audio->stopEffect(id);
    EXPECT_FALSE(backend->isEffectActive(id));
    audio->stopEffect(id);     // a stopped id
    audio->stopEffect(54321);  // an id never given
    const unsigned second = audio->playEffect(kTone);
    EXPECT_GT(second, id);
    audio->stopAllEffects();
    EXPECT_FALSE(backend->isEffectActive(second));

    audio->playBackgroundMusic(kTone, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    EXPECT_EQ(audio->playEffect("sound dir/none.mp3"), 0u);
    audio->playBackgroundMusic("sound dir/none.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(log::capturedContains("no sound file sound dir/none.mp3", "audio"));

    // A file that is no MP3 fails to load, with a log line, and plays nothing.
    std::ofstream(root / "sound dir/broken.mp3") << "not audio at all";
    // This file exists, so the path resolves and the failure comes from loading; hence a different
    // log line from the missing file above.
    EXPECT_EQ(audio->playEffect("sound dir/broken.mp3"), 0u);
    EXPECT_TRUE(log::capturedContains("cannot load effect sound dir/broken.mp3", "audio"));
    audio->unloadEffect(kTone);
}

TEST_F(MixerAudioTest, NoAudioDeviceFallsBackToRecordingWithALogLine) {
    env.set("SDL_AUDIODRIVER", "no-such-driver");
    SimpleAudioEngine::useBackend(AudioBackendKind::Mixer);
    SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
    EXPECT_EQ(audio->getBackendKind(), AudioBackendKind::Recording);
    EXPECT_NE(audio->getRecordingBackend(), nullptr);
    EXPECT_TRUE(log::capturedContains("no audio device", "audio"));
}

TEST_F(MixerAudioTest, TheSettingChoosesTheBackend) {
    struct Case {
        const char* setting;  // BANDSTYLE_AUDIO
        const char* display;
        const char* video;  // SDL_VIDEODRIVER
        AudioBackendKind want;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, AudioBackendKind::Recording},  // headless
        {nullptr, ":7", nullptr, AudioBackendKind::Mixer},
        {nullptr, ":7", "offscreen", AudioBackendKind::Recording},
        {"automatic", ":7", nullptr, AudioBackendKind::Mixer},
        {"recording", ":7", nullptr, AudioBackendKind::Recording},
        {"mixer", nullptr, nullptr, AudioBackendKind::Mixer},
        {"loud", nullptr, nullptr, AudioBackendKind::Recording},  // unknown: automatic, logged
    };
    // Cleared so that a Wayland session on the machine running the test cannot sway the rows that
    // expect no display.
    env.set("WAYLAND_DISPLAY", nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting ? c.setting : "(unset)") + " display " + (c.display ? c.display : "-"));
        env.set("BANDSTYLE_AUDIO", c.setting);
        env.set("DISPLAY", c.display);
        env.set("SDL_VIDEODRIVER", c.video);
        SimpleAudioEngine::useBackendFromEnvironment();
        // The Mixer rows open the dummy driver set in SetUp. Without it, a machine with no sound
        // device would fall back to Recording and fail them.
        EXPECT_EQ(SimpleAudioEngine::getInstance()->getBackendKind(), c.want);
        // Ends the engine so that the next row's getInstance() starts from that row's environment.
        SimpleAudioEngine::end();
    }
    EXPECT_TRUE(log::capturedContains("BANDSTYLE_AUDIO=loud", "audio"));
    // An explicit choice outranks the environment.
    env.set("BANDSTYLE_AUDIO", "mixer");
    SimpleAudioEngine::useBackend(AudioBackendKind::Recording);
    EXPECT_EQ(SimpleAudioEngine::getInstance()->getBackendKind(), AudioBackendKind::Recording);
}
