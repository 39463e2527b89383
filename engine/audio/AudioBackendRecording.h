#pragma once
#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

enum class AudioCallKind {
    PreloadMusic,
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    SetMusicVolume,
    PreloadEffect,
    PlayEffect,
    StopEffect,
    PauseAllEffects,
    ResumeAllEffects,
    StopAllEffects,
    SetEffectsVolume,
    UnloadEffect,
};

const char* audioCallKindName(AudioCallKind kind);

// One call as the backend received it. Fields a call does not carry keep their defaults.
struct AudioCall {
    AudioCallKind kind;
    std::string path;      // the name the game gave
    std::string fullPath;  // the file it resolved to; "" when missing
    bool loop = false;     // PlayMusic, PlayEffect; StopMusic: whether the data was released
    unsigned id = 0;       // PlayEffect: the id given (0 when nothing played); StopEffect: the id asked for
    float volume = 0.0f;   // SetMusicVolume, SetEffectsVolume; PlayEffect: the gain
    float pitch = 1.0f;    // PlayEffect
    float pan = 0.0f;      // PlayEffect
};

// An effect that is playing or paused. Nothing ends by itself here: a one-shot effect stays
// until it is stopped, like music played without loop.
struct RecordedEffect {
    std::string path;
    std::string fullPath;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    bool paused = false;
};

// Plays nothing; records every call and keeps the state a real mixer would report, for tests
// and headless runs. A sound whose file is missing is recorded but does not play, as on the mixer.
class AudioBackendRecording : public AudioBackend {
public:
    // The oldest calls are dropped beyond this many, so that a long headless run stays small.
    static constexpr size_t kMaxCalls = 10000;

    AudioBackendKind kind() const override { return AudioBackendKind::Recording; }

    void preloadMusic(const std::string& name, const std::string& fullPath) override;
    bool playMusic(const std::string& name, const std::string& fullPath, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return _musicState == MusicState::Playing; }
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& name, const std::string& fullPath) override;
    bool playEffect(unsigned id, const std::string& name, const std::string& fullPath, bool loop, float pitch,
                    float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void unloadEffect(const std::string& name, const std::string& fullPath) override;
    bool isEffectActive(unsigned id) const override { return _effects.count(id) != 0; }

    // The record.
    const std::deque<AudioCall>& calls() const { return _calls; }
    size_t droppedCalls() const { return _dropped; }
    void clearCalls();

    // The state.
    // The music last played (it stays after a stop); "" before any, or when its file was missing.
    const std::string& musicPath() const { return _musicPath; }
    bool isMusicPaused() const { return _musicState == MusicState::Paused; }
    bool isMusicLooping() const { return _musicLoop; }
    float musicVolume() const { return _musicVolume; }
    float effectsVolume() const { return _effectsVolume; }
    const std::map<unsigned, RecordedEffect>& effects() const { return _effects; }  // by id
    const std::set<std::string>& preloadedMusic() const { return _preloadedMusic; }    // full paths
    const std::set<std::string>& preloadedEffects() const { return _preloadedEffects; }  // full paths

private:
    enum class MusicState { Stopped, Playing, Paused };
    AudioCall& record(AudioCallKind kind, const std::string& name = {}, const std::string& fullPath = {});

    std::deque<AudioCall> _calls;
    size_t _dropped = 0;
    std::string _musicPath;
    std::string _musicFullPath;
    MusicState _musicState = MusicState::Stopped;
    bool _musicLoop = false;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    std::map<unsigned, RecordedEffect> _effects;
    std::set<std::string> _preloadedMusic;
    std::set<std::string> _preloadedEffects;
};

}  // namespace engine
