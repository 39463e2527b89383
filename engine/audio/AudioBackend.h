#pragma once
#include <string>

namespace engine {

enum class AudioBackendKind {
    Automatic,  // the recording backend in headless runs, else the mixer (recording when no device)
    Recording,  // plays nothing, records every call
    Mixer,      // SDL2_mixer on the default audio device
};

const char* audioBackendKindName(AudioBackendKind kind);

// What SimpleAudioEngine drives. Every sound arrives as the name the game gave and the file it
// resolved to ("" when there is no such file); volumes are already within 0..1 and effect ids
// are chosen by the engine (never 0). Unknown ids are ignored.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual AudioBackendKind kind() const = 0;

    virtual void preloadMusic(const std::string& name, const std::string& fullPath) = 0;
    // False when nothing plays (no file, or it cannot be decoded).
    virtual bool playMusic(const std::string& name, const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;   // only a playing music pauses
    virtual void resumeMusic() = 0;  // only a paused music resumes
    // True while music plays and is not paused.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& name, const std::string& fullPath) = 0;
    // False when nothing plays; the id is then not used.
    virtual bool playEffect(unsigned id, const std::string& name, const std::string& fullPath, bool loop, float pitch,
                            float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // Stops the effects playing that file and drops its data.
    virtual void unloadEffect(const std::string& name, const std::string& fullPath) = 0;
    // True while the effect plays or is paused.
    virtual bool isEffectActive(unsigned id) const = 0;
};

}  // namespace engine
