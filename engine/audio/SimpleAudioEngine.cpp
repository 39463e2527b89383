/*
 * Turns the game's audio requests into calls on one replaceable backend. A path becomes a string,
 * is resolved to a full path and is handed on even when nothing was found, so the backend sees
 * failed requests too. The engine itself keeps what must outlive a backend: the two volumes, the
 * last effect id and the names already warned about. getInstance() creates the object and installs
 * its backend before handing it out, and the other methods rely on that.
 */
#include "engine/audio/SimpleAudioEngine.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/audio/AudioBackendMixer.h"
#include "engine/audio/AudioBackendRecording.h"
#include "engine/base/Log.h"
#include "engine/platform/AssetRecord.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kTag = "audio";
constexpr unsigned kMutedId = 0xFFFFFFFFu;  // what the game's audio manager answers when muted

SimpleAudioEngine* g_instance = nullptr;
// Empty means that the environment decides. It lives outside the engine object, so a choice
// survives end().
std::optional<AudioBackendKind> g_requested;

bool equals(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }
bool set(const char* v) { return v && *v; }

AudioBackendKind setting() {
    if (g_requested) return *g_requested;
    const char* v = std::getenv("BANDSTYLE_AUDIO");
    if (!set(v) || equals(v, "automatic")) return AudioBackendKind::Automatic;
    if (equals(v, "recording")) return AudioBackendKind::Recording;
    if (equals(v, "mixer")) return AudioBackendKind::Mixer;
    ENGINE_LOG(Warn, kTag, "BANDSTYLE_AUDIO=%s is not recording, mixer or automatic; choosing automatically", v);
    return AudioBackendKind::Automatic;
}

// The video driver is checked first: "dummy" or "offscreen" means headless even when a display is
// set. A display variable that is set but empty counts as not set.
bool headless() {
    const char* video = std::getenv("SDL_VIDEODRIVER");
    if (equals(video, "offscreen") || equals(video, "dummy")) return true;
    return !set(std::getenv("DISPLAY")) && !set(std::getenv("WAYLAND_DISPLAY"));
}

// NaN needs its own test because both comparisons below are false for it and would let it through.
// Otherwise -0.2 gives 0 and 1.7 gives 1.
std::optional<float> unitVolume(float v) {
    if (std::isnan(v)) return std::nullopt;
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Building a std::string from a null pointer is undefined, so null becomes the empty name.
std::string text(const char* p) { return p ? std::string(p) : std::string(); }

}  // namespace

const char* audioBackendKindName(AudioBackendKind kind) {
    switch (kind) {
        case AudioBackendKind::Automatic: return "automatic";
        case AudioBackendKind::Recording: return "recording";
        case AudioBackendKind::Mixer: return "mixer";
    }
    return "?";
}

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    if (!g_instance) {
        g_instance = new SimpleAudioEngine();
        g_instance->install(setting());
    }
    return g_instance;
}

void SimpleAudioEngine::end() {
    delete g_instance;
    g_instance = nullptr;
}

void SimpleAudioEngine::useBackend(AudioBackendKind kind) {
    g_requested = kind;
    if (g_instance) g_instance->install(kind);
}

void SimpleAudioEngine::useBackendFromEnvironment() {
    g_requested.reset();
    if (g_instance) g_instance->install(setting());
}

SimpleAudioEngine::~SimpleAudioEngine() {
    if (_backend) {
        _backend->stopAllEffects();
        _backend->stopMusic(true);
    }
}

// Replaces the running backend, if there is one, and leaves _backend non-null whichever kind was
// asked for.
void SimpleAudioEngine::install(AudioBackendKind kind) {
    if (_backend) {
        _backend->stopAllEffects();
        _backend->stopMusic(true);
        _backend.reset();  // the mixer is one per process: close it before a new one opens
    }
    if (kind == AudioBackendKind::Automatic) kind = headless() ? AudioBackendKind::Recording : AudioBackendKind::Mixer;
    if (kind == AudioBackendKind::Mixer) {
        std::string why;
        _backend = createAudioBackendMixer(why);
        if (!_backend) ENGINE_LOG(Warn, kTag, "no audio device (%s); sounds are recorded, not played", why.c_str());
    }
    // Serves both a request for recording and a mixer that failed to open.
    if (!_backend) _backend = std::make_unique<AudioBackendRecording>();
    // A fresh backend knows nothing of earlier settings, so the stored volumes are applied before
    // any sound can play.
    _backend->setMusicVolume(_musicVolume);
    _backend->setEffectsVolume(_effectsVolume);
}

AudioBackendKind SimpleAudioEngine::getBackendKind() const { return _backend->kind(); }

AudioBackendRecording* SimpleAudioEngine::getRecordingBackend() const {
    // The kind test is what makes the static_cast valid.
    return _backend->kind() == AudioBackendKind::Recording ? static_cast<AudioBackendRecording*>(_backend.get())
                                                           : nullptr;
}

// Returns the full path, or an empty string when there is no such file; callers pass either to the
// backend. The outcome is noted in AssetRecord whatever `warn` says.
std::string SimpleAudioEngine::resolve(const std::string& name, bool warn) {
    if (name.empty()) return {};
    FileUtils* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(name);
    if (!full.empty() && !fu->isFileExist(full)) full.clear();  // a folder is no sound
    // Found is all the engine knows here; the backend notes a sound it cannot decode.
    AssetRecord::note(name, "sound", full.empty() ? AssetRecord::Verdict::Missing : AssetRecord::Verdict::Ok);
    // Once per name: a missing click sound would otherwise log at every click.
    if (full.empty() && warn && _warned.insert(name).second) ENGINE_LOG(Warn, kTag, "no sound file %s", name.c_str());
    return full;
}

// Only proposes an id; playEffect() stores it once the sound has started. After 0xFFFFFFFE the
// next value is kMutedId, which is skipped, then the unsigned wrap gives 0, also skipped, so the
// answer is 1.
unsigned SimpleAudioEngine::nextId() const {
    unsigned id = _lastId + 1;
    while (id == 0 || id == kMutedId) ++id;
    return id;
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* path) {
    std::string name = text(path);
    if (!name.empty()) _backend->preloadMusic(name, resolve(name, true));
}

void SimpleAudioEngine::playBackgroundMusic(const char* path, bool loop) {
    std::string name = text(path);
    if (name.empty()) {
        _backend->stopMusic(false);
        return;
    }
    // A missing file is still passed on, since it is the backend that stops the previous music.
    _backend->playMusic(name, resolve(name, true), loop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) { _backend->stopMusic(releaseData); }
void SimpleAudioEngine::pauseBackgroundMusic() { _backend->pauseMusic(); }
void SimpleAudioEngine::resumeBackgroundMusic() { _backend->resumeMusic(); }
bool SimpleAudioEngine::isBackgroundMusicPlaying() const { return _backend->isMusicPlaying(); }

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    if (auto v = unitVolume(volume)) {
        _musicVolume = *v;
        _backend->setMusicVolume(*v);
    }
}

void SimpleAudioEngine::preloadEffect(const char* path) {
    std::string name = text(path);
    if (!name.empty()) _backend->preloadEffect(name, resolve(name, true));
}

unsigned SimpleAudioEngine::playEffect(const char* path, bool loop, float pitch, float pan, float gain) {
    std::string name = text(path);
    if (name.empty()) return 0;
    unsigned id = nextId();
    // On failure _lastId stays as it was, so the same id is offered to the next play.
    if (!_backend->playEffect(id, name, resolve(name, true), loop, pitch, pan, gain)) return 0;
    _lastId = id;
    return id;
}

void SimpleAudioEngine::stopEffect(unsigned soundId) { _backend->stopEffect(soundId); }
void SimpleAudioEngine::pauseAllEffects() { _backend->pauseAllEffects(); }
void SimpleAudioEngine::resumeAllEffects() { _backend->resumeAllEffects(); }
void SimpleAudioEngine::stopAllEffects() { _backend->stopAllEffects(); }

void SimpleAudioEngine::setEffectsVolume(float volume) {
    if (auto v = unitVolume(volume)) {
        _effectsVolume = *v;
        _backend->setEffectsVolume(*v);
    }
}

void SimpleAudioEngine::unloadEffect(const char* path) {
    std::string name = text(path);
    // No warning here: unloading an absent sound does no harm, and a warning would use up the
    // single log line kept for a later attempt to play it.
    if (!name.empty()) _backend->unloadEffect(name, resolve(name, false));
}

}  // namespace engine
