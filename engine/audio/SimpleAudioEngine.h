#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioBackendRecording;

// The game's audio: one background music and any number of effects, each effect known by the
// id its play gave (never 0; 0 means nothing played). Paths resolve through FileUtils; a path
// that resolves to no file is logged once and plays nothing. Volumes are kept within 0..1
// (NaN is ignored) and carry over a change of backend. Engine thread only.
//
// The backend: the last useBackend() call, else the environment variable BANDSTYLE_AUDIO
// ("recording", "mixer" or "automatic"), else Automatic: the recording backend in headless runs
// (no DISPLAY nor WAYLAND_DISPLAY, or SDL_VIDEODRIVER "offscreen"/"dummy"), the mixer otherwise.
// A mixer that finds no audio device falls back to the recording backend with a log line.
class SimpleAudioEngine {
public:
    static SimpleAudioEngine* getInstance();
    // Stops every sound and releases the engine with its backend; getInstance() starts afresh.
    static void end();
    // Takes effect at once when the engine exists (its sounds stop), else when it is made.
    static void useBackend(AudioBackendKind kind);
    // Forgets the useBackend() choice: the environment decides again, in the same way.
    static void useBackendFromEnvironment();

    AudioBackendKind getBackendKind() const;  // Recording or Mixer: what actually runs
    AudioBackend* getBackend() const { return _backend.get(); }
    AudioBackendRecording* getRecordingBackend() const;  // null unless the recording backend runs

    void preloadBackgroundMusic(const char* path);
    // An empty path stops the music; a missing file stops it and plays nothing.
    void playBackgroundMusic(const char* path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;  // false while paused
    float getBackgroundMusicVolume() const { return _musicVolume; }
    void setBackgroundMusicVolume(float volume);

    void preloadEffect(const char* path);
    unsigned playEffect(const char* path, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned soundId);  // unknown or finished ids are ignored
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    float getEffectsVolume() const { return _effectsVolume; }
    void setEffectsVolume(float volume);
    void unloadEffect(const char* path);

    ~SimpleAudioEngine();
    SimpleAudioEngine(const SimpleAudioEngine&) = delete;
    SimpleAudioEngine& operator=(const SimpleAudioEngine&) = delete;

private:
    SimpleAudioEngine() = default;
    void install(AudioBackendKind kind);
    std::string resolve(const std::string& name, bool warn);
    unsigned nextId() const;

    std::unique_ptr<AudioBackend> _backend;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    unsigned _lastId = 0;
    std::set<std::string> _warned;
};

}  // namespace engine
